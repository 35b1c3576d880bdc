/*
 * Runs the modal form that creates a new order, and the short menu that leads to it. Init() takes
 * an order number from the pool and sets the defaults of the order kind; callbacks of the lookups
 * then fill or clear dependent fields; weiter() gathers the inputs, has them checked, stores the
 * order and closes. m_gehalten holds the numbers taken from the pool, and saving as well as
 * cancelling has to hand back those no order uses. The environment value `toawkey` is a shared
 * slot through which opened forms answer, so it is emptied around its uses.
 */
#include "forms/planung/stauftplan.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/maskensteuerung.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/appnummern.h"
#include "programs/bhutil46/bhnummern.h"
#include "programs/glutil/glmaskensteuerung.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QFrame>

namespace {

const QString kAuftkopf = QStringLiteral("auftkopf");
const QColor kBlau(0, 0, 255);
const QColor kSchwarz(0, 0, 0);

// Describes one table for the data environment, with table buffering. Without an alias the cursor
// carries the table's name; with one, as for `strasse` under `stra`, name and alias differ from
// the source table.
vz::db::CursorObject tabelle(const QString &name, bool nurLesen, const QString &ordnung = {}, const QString &alias = {})
{
    vz::db::CursorObject c;
    c.name = alias.isEmpty() ? name : alias;
    c.alias = alias.isEmpty() ? name : alias;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = name;
    c.order = ordnung;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// Names a control and hands it back, so that creating, naming and storing fit in one expression.
// The names matter later: aufbauen() disables some controls by name, and maskeEinstellen() passes
// names to the mask.
template <class T>
T *benannt(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Gives an empty string for an unset lookup and otherwise the key without padding, so callers need
// just one test for "nothing chosen".
QString schluessel(const vz::kl::suchenfeld *s)
{
    return s->schluesselLeer() ? QString() : s->schluesselText().trimmed();
}

// Changes a copy of the label's font, which keeps family and size. Both states are set outright,
// so a label can be switched back.
void hervorheben(labfuehrungstext *l, bool ja)
{
    l->setForeColor(ja ? kBlau : kSchwarz);
    QFont f = l->font();
    f.setBold(ja);
    l->setFont(f);
}

// The date of a date field, or no value while its text is no date.
std::optional<QDate> datumIn(const getdatum *d)
{
    // There are three outcomes: a real date, an invalid QDate for an empty field, and no value for
    // text that is no date. weiter() relies on the difference: it refuses the last and lets an
    // empty date through to the check.
    const QVariant w = d->wert();
    if (w.typeId() == QMetaType::QDate)
        return w.toDate();
    if (w.toString().trimmed().remove(u'.').isEmpty())
        return QDate();
    return std::nullopt;
}

} // namespace

stauftplan::stauftplan(const QString &art, QWidget *parent) : frmstammdatenlisteneu(QStringLiteral("stauftplan"), parent)
{
    setObjectName(QStringLiteral("stauftplan"));
    setWindowTitle(QStringLiteral("Auftragsplanung"));
    // modal, without close box, minimise and maximise buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The rules have to be read first, as the search for the order kind takes them, and so does
    // aufbauen() for the length of the number field.
    m_regeln = vz::plan::Anlageregeln::ausEinstellungen();
    // An unknown kind is just remembered here, since a constructor has no way to refuse; Init()
    // reports it and keeps the form from opening.
    if (const auto a = vz::plan::anlageart(art, m_regeln)) {
        m_art = *a;
        m_artBekannt = true;
    }
    auto &cursors = DataEnvironment().cursors();
    // The order header is the one cursor opened for writing; the other tables serve lookups and
    // lists and are read-only.
    cursors.append(tabelle(kAuftkopf, false, QStringLiteral("auftkopf_1")));
    cursors.append(tabelle(QStringLiteral("info"), true));
    cursors.append(tabelle(QStringLiteral("gluser"), true, QStringLiteral("user_1")));
    // Here the index name follows from the table name, "firm" giving "firm_1". `gluser`, `strasse`
    // and `ortsteil` stand apart because their index or alias does not follow this pattern.
    for (const char *t : {"firm", "zkal", "textauft", "hhst", "abam", "kost", "obje", "aart", "grup", "kund", "lief",
                          "fuma"})
        cursors.append(tabelle(QLatin1String(t), true, QLatin1String(t) + QStringLiteral("_1")));
    // under the aliases their lookups seek in
    cursors.append(tabelle(QStringLiteral("strasse"), true, QStringLiteral("strasse_1"), QStringLiteral("stra")));
    cursors.append(tabelle(QStringLiteral("ortsteil"), true, QStringLiteral("ortsteil_1"), QStringLiteral("orts")));
    InitialSelectedAlias = kAuftkopf;
    // F10 and the first button both lead to weiter(), so the keyboard gets the same checks as the
    // mouse.
    F10 = [this] { weiter(); };
    aufbauen();
}

stauftplan::~stauftplan() = default;

// ------------------------------------------------------------ the controls

void stauftplan::aufbauen()
{
    // of the list form only the window, the keys and the toolbar have a use here
    for (QWidget *w : std::initializer_list<QWidget *>{oleListbox, getSuchfeld, Box3d1, Box3d2, Labrahmentext1,
                                                       Labrahmentext2, getBez, labAendernNeu, Labfuehrungstext2})
        w->hide();
    Labfuehrungstext1->setCaption(QStringLiteral("Gilt ab"));
    Labfuehrungstext1->hide();
    getNr->hide();
    resize(760, 640);

    // The helpers make each control a child of the form, which owns and deletes it. Some of the
    // label names contain umlauts, hence fromUtf8 here where the lookups do with Latin-1.
    auto label = [this](const char *name, const QString &caption, int x, int y, int b = 110) {
        auto *l = benannt(new labfuehrungstext(caption, this), QString::fromUtf8(name));
        l->setGeometry(x, y, b, 20);
        return l;
    };
    // A length of 0 sets no limit, which also covers rules that give no length for the order
    // number.
    auto text = [this](const char *name, int laenge, int x, int y, int b) {
        auto *t = benannt(new geteingabefeld(this), QString::fromUtf8(name));
        if (laenge > 0)
            t->setMaxLaenge(laenge);
        t->setGeometry(x, y, b, 22);
        return t;
    };
    // The class is chosen by its name at run time, so a misspelt name is not noticed when
    // compiling.
    auto lookup = [this](const char *klasse, const char *name, int x, int y, int b = 300) {
        vz::kl::suchenfeld *s = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), this);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(x, y, b, 22);
        return s;
    };
    auto memo = [this](const char *name, int x, int y, int b, int h) {
        auto *m = benannt(new getmemo(this), QString::fromLatin1(name));
        m->setGeometry(x, y, b, h);
        return m;
    };
    auto datum = [this](const char *name, int x, int y) {
        auto *d = benannt(new getdatumkalenderwtag(this), QString::fromLatin1(name));
        d->setTagkurz(true);
        d->setGeometry(x, y, 150, 22);
        return d;
    };

    auto linie = [this](const char *name, QFrame::Shape form, const QRect &ort) {
        auto *l = benannt(new QFrame(this), QString::fromLatin1(name));
        l->setFrameShape(form);
        l->setFrameShadow(QFrame::Sunken);
        l->setGeometry(ort);
    };
    // Left edges of the two columns: labels at 10 and 450, their fields at 130 and 560. Rows
    // mostly lie 28 pixels apart, as with 12, 40 and 68 in the head.
    const int lx = 10, fx = 130, rx = 450, rfx = 560;
    // ---- the head
    label("Labführungstext11", QStringLiteral("Auftrag"), lx, 12);
    getAuft_Nr = text("getAuft_Nr", m_regeln.nummerLaenge, fx, 12, 120);
    getAuft_Nr->setFormat(QStringLiteral("!"));
    // Keeps the number as it was before typing. nummerVerlassen() compares against it to see a
    // change and goes back to it when the new number is refused.
    getAuft_Nr->zusatzWhen = [this] {
        m_vorigeNummer = getAuft_Nr->text().trimmed();
        return true;
    };
    connect(getAuft_Nr, &geteingabefeld::bestaetigt, this, [this] { nummerVerlassen(); });
    label("labDatumKalender", QStringLiteral("Datum"), 270, 12, 50);
    getAuftDat = benannt(new getdatumkalender(this), QStringLiteral("getAuftDat"));
    getAuftDat->setGeometry(320, 12, 120, 22);
    // The tab key passes over the order date, which Init() sets to today; a click into the inner
    // field still allows changing it.
    getAuftDat->setFocusPolicy(Qt::NoFocus);
    getAuftDat->getDatum->setFocusPolicy(Qt::ClickFocus);
    label("Labführungstext8", QStringLiteral("Benutzer"), rx, 12);
    txtcboUser_nr = benannt(new getcbouser(this), QStringLiteral("txtcboUser_nr"));
    txtcboUser_nr->setGeometry(rfx, 12, 190, 22);
    label("Labführungstext7", QStringLiteral("Betrieb"), lx, 40);
    txtcboFirm_nr = benannt(new getcbobetrieb(this), QStringLiteral("txtcboFirm_nr"));
    txtcboFirm_nr->setGeometry(fx, 40, 190, 22);
    // Runs after the choice was confirmed, so it cannot undo it: it reports the empty choice and
    // puts the focus back.
    connect(txtcboFirm_nr, &getcombobox::bestaetigt, this, [this] {
        if (txtcboFirm_nr->wert().toString().trimmed().isEmpty()) {
            glFehler(QStringLiteral("Es muß ein Betrieb ausgewählt werden!"));
            txtcboFirm_nr->setFocus(Qt::OtherFocusReason);
        }
    });
    label("Labführungstext10", QStringLiteral("Preisgruppe"), rx, 40);
    getcboWieSatz = benannt(new getcbowiesatz(this), QStringLiteral("getcboWieSatz"));
    getcboWieSatz->setGeometry(rfx, 40, 190, 22);
    label("Labführungstext12", QStringLiteral("Formular"), rx, 68);
    getcboRgart = benannt(new getcborgart(this), QStringLiteral("getcboRgart"));
    getcboRgart->setControlSource(QString()); // unbound, like every input here
    getcboRgart->setGeometry(rfx, 68, 190, 22);
    linie("linOben", QFrame::HLine, QRect(5, 96, 750, 2));

    // ---- who orders, who pays
    labhhst = benannt(new labehst(this), QStringLiteral("labhhst"));
    labhhst->setGeometry(lx, 104, 110, 20);
    getHhst = lookup("suchenhhst", "getHhst", fx, 104);
    // The same lookup class serves twice and `typ` tells the uses apart: "E" here, read by
    // eingaben() as ehstNr, and "U" below, read as uhstNr.
    getHhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("E"));
    getHhst->pflichtfeld = true;
    vz::kl::nachWahl(getHhst, [this](const QString &post) { postenGewaehlt(post); });
    labAbam = benannt(new lababam(this), QStringLiteral("labAbam"));
    labAbam->setGeometry(lx, 132, 110, 20);
    getAbam = lookup("suchenabam", "getAbam", fx, 132);
    getAbam->pflichtfeld = true;
    vz::kl::nachWahl(getAbam, [this](const QString &abam) { amtGewaehlt(abam); });
    labUhhst = benannt(new labuhst(this), QStringLiteral("labUhhst"));
    labUhhst->setGeometry(lx, 160, 110, 20);
    getUhhst = lookup("suchenhhst", "getUhhst", fx, 160);
    getUhhst->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    vz::kl::nachWahl(getUhhst, [this](const QString &post) { postenGewaehlt(post); });
    {
        // before each lookup the expense posts are the office's
        vz::kl::suchenfeld *u = getUhhst;
        // The handler already installed is copied before it is replaced; the new one sets the
        // office and then calls the copy. Setting it at the click matters because kundeGewaehlt()
        // empties the office lookup directly, so the value left by amtGewaehlt() may be out of
        // date.
        auto gewaehlt = u->eigenesKlicken;
        u->eigenesKlicken = [this, gewaehlt](int modus) {
            getUhhst->setEigenschaft(QStringLiteral("abam_nr"), schluessel(getAbam));
            return gewaehlt(modus);
        };
    }
    labKost = benannt(new labkost(this), QStringLiteral("labKost"));
    labKost->setGeometry(lx, 188, 110, 20);
    getKost = lookup("suchenkost", "getKost", fx, 188);
    labKund = benannt(new labkund(this), QStringLiteral("labKund"));
    labKund->setGeometry(lx, 216, 110, 20);
    getKund = lookup("suchenkund", "getKund", fx, 216);
    getKund->setEigenschaft(QStringLiteral("MitNeu"), true);
    // Sends the button through kundeNeu(), so that a customer just created fills address and
    // contact like a chosen one. The test covers a lookup that has no such button.
    if (cmdneu *neu = getKund->neuKnopf())
        neu->setClick([this](bool) { kundeNeu(); });
    vz::kl::nachWahl(getKund, [this](const QString &kund) { kundeGewaehlt(kund); });
    getKundAdrs = memo("getKundAdrs", fx, 244, 300, 60);
    // The address is for display: kundeGewaehlt() writes it and eingaben() does not read it, the
    // order gets the customer's number.
    getKundAdrs->setEnabled(false);
    getKundAdrs->setFocusPolicy(Qt::NoFocus);
    label("labAnsprech", QStringLiteral("Ansprechpartner"), rx, 104);
    getAnsprech = text("getAnsprech", 50, rfx, 104, 190);
    label("labAkz", QStringLiteral("AKZ."), rx, 132);
    getAkz = text("getAkz", 20, rfx, 132, 190);
    getctrlMwst = benannt(new getkontroll(this), QStringLiteral("getctrlMwst"));
    getctrlMwst->setCaption(QStringLiteral(" MwSt"));
    getctrlMwst->setFocusPolicy(Qt::ClickFocus);
    getctrlMwst->setGeometry(rfx, 160, 100, 22);
    label("Labführungstext5", QStringLiteral("Anfrage vom"), rx, 188);
    // From here to the vehicle the controls are kept without a member pointer. They are switched
    // off below and eingaben() does not read them.
    benannt(new geteingabefeld(this), QStringLiteral("getUserAnfrage"))->setGeometry(rfx, 188, 90, 22);
    benannt(new getdatumkalender(this), QStringLiteral("Getdatumkalender2"))->setGeometry(655, 188, 100, 22);
    label("Labführungstext6", QStringLiteral("Angebot"), rx, 216);
    benannt(new geteingabefeld(this), QStringLiteral("getUserAngebot"))->setGeometry(rfx, 216, 90, 22);
    benannt(new getdatumkalender(this), QStringLiteral("Getdatumkalender3"))->setGeometry(655, 216, 100, 22);
    label("Labführungstext9", QStringLiteral("Auftragsgruppe"), rx, 244);
    benannt(new getcombobox(this), QStringLiteral("getcboAuftGrup"))->setGeometry(rfx, 244, 190, 22);
    benannt(new getcombobox(this), QStringLiteral("Getcombobox4"))->setGeometry(rfx, 272, 90, 22);
    benannt(new getcombobox(this), QStringLiteral("Getcombobox5"))->setGeometry(660, 272, 90, 22);
    label("Labkund2", QStringLiteral("Fahrzeug"), rx, 300);
    vz::kl::suchenfeld *fahrzeug = lookup("suchenfuma", "Suchenfuma1", rfx, 300, 190);
    linie("linSenkrecht", QFrame::VLine, QRect(445, 100, 2, 230));
    linie("linUnten", QFrame::HLine, QRect(5, 334, 750, 2));
    // Finds the controls by name, among direct children only; their inner parts go off with them,
    // as Qt disables the children of a disabled widget. The prefixes are case-sensitive, so
    // "getcboRgart" stays on, but a new control named "Getcombobox6" and created above this loop
    // would be disabled too.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (const QString n = w->objectName(); n == QLatin1String("getUserAnfrage") || n == QLatin1String("getUserAngebot")
                                                || n.startsWith(QLatin1String("Getdatumkalender"))
                                                || n.startsWith(QLatin1String("Getcombobox")))
            w->setEnabled(false);
    // Its name matches none of the patterns in the loop, so it is disabled on its own.
    fahrzeug->setEnabled(false);

    // ---- where and what
    label("labObje", QStringLiteral("Objekt"), lx, 342);
    getObjekt = lookup("suchenobjeeinzeln", "getObjekt", fx, 342);
    getObjekt->setEigenschaft(QStringLiteral("MitNeu"), false);
    vz::kl::nachWahl(getObjekt, [this](const QString &obje) { objektGewaehlt(obje); });
    label("labStrasse", QStringLiteral("Strasse"), lx, 370);
    getStrasse = lookup("suchenstra", "getStrasse", fx, 370);
    vz::kl::nachWahl(getStrasse, [this](const QString &stra) { strasseGewaehlt(stra); });
    label("labOrt", QStringLiteral("Ort"), lx, 398);
    getOrt = lookup("suchenorts", "getOrt", fx, 398);
    label("labEinsatzort", QStringLiteral("Einsatzort"), lx, 426);
    getEinsatzort = memo("getEinsatzort", fx, 426, 270, 40);
    getEinsatzort->setToolTip(QStringLiteral("Rechte Maustaste = Auswahl Textbausteine"));
    getEinsatzort->rechtsklick = [this] { textbausteinAnhaengen(getEinsatzort); };
    butEinsatzort = benannt(new cmdbutton(this), QStringLiteral("butEinsatzort"));
    butEinsatzort->setCaption(QStringLiteral("..."));
    butEinsatzort->setToolTip(QStringLiteral("Einsatzort generieren"));
    butEinsatzort->setFocusPolicy(Qt::ClickFocus);
    butEinsatzort->setGeometry(405, 426, 25, 22);
    butEinsatzort->setClick([this](bool) { einsatzortBilden(); });
    label("labAart", QStringLiteral("Tätigkeit"), rx, 342);
    getAart = lookup("suchenaart", "getAart", rfx, 342, 190);
    getAart->setEigenschaft(QStringLiteral("MitNeu"), false);
    label("labGrup", QStringLiteral("Tätigkeitsgruppen"), rx, 370);
    getGrup = lookup("suchengrup", "getGrup", rfx, 370, 190);
    getGrup->setEigenschaft(QStringLiteral("typ"), QStringLiteral("T"));
    label("labLief", QStringLiteral("Lieferant"), rx, 398);
    getLief = lookup("suchenlief", "getLief", rfx, 398, 190);

    // ---- when
    label("labDatumFertigBis", QStringLiteral("Fertig von "), lx, 474);
    getVonPlanDat = datum("getVonPlanDat", fx, 474);
    getVonPlanDat->feiertage = true;
    // Both from-date fields share one check and pass themselves in, because the to-date is treated
    // differently for each.
    getVonPlanDat->getDatum->zusatzValid = [this] { return vonDatumPruefen(getVonPlanDat); };
    label("labZeitraumBis", QStringLiteral("bis"), 290, 474, 30);
    getBisPlanDat = datum("getBisPlanDat", 320, 474);
    getBisPlanDat->getDatum->zusatzValid = [this] { return bisDatumPruefen(); };
    getVonPlanDat1 = datum("getVonPlanDat1", rfx, 474);
    getVonPlanDat1->getDatum->zusatzValid = [this] { return vonDatumPruefen(getVonPlanDat1); };
    chkEilauftrag = benannt(new getkontroll(this), QStringLiteral("chkEilauftrag"));
    chkEilauftrag->setCaption(QStringLiteral(" Eilauftrag "));
    chkEilauftrag->setFocusPolicy(Qt::ClickFocus);
    chkEilauftrag->setGeometry(rx, 502, 120, 22);

    // ---- the text
    label("labAufttext", QStringLiteral("Auftragstext"), lx, 502);
    getAuftText = memo("getAuftText", fx, 502, 300, 80);
    getAuftText->setToolTip(QStringLiteral("Rechte Maustaste = Auswahl Textbausteine"));
    getAuftText->rechtsklick = [this] { textbausteinAnhaengen(getAuftText); };

    benannt(new labfuehrungstext(QString(), this), QStringLiteral("labUsername"))->setGeometry(rx, 530, 200, 20);
    Butweiterabbrechen1 = benannt(new butweiterabbrechen(this), QStringLiteral("Butweiterabbrechen1"));
    Butweiterabbrechen1->setGeometry(520, 595, 230, 32);
    // The result is dropped here: when weiter() returns false it has already said why, and the
    // form simply stays open.
    Butweiterabbrechen1->Command1->setClick([this](bool) { weiter(); });
    Butweiterabbrechen1->Command2->setClick([this](bool) { abbrechen(); });
}

// ------------------------------------------------------------ opening

bool stauftplan::Init()
{
    // Tested before anything else, so that no number is taken from the pool for a form that will
    // not open.
    if (!m_artBekannt) {
        glFehler(QStringLiteral("Die Auftragsart „%1“ gibt es nicht!").arg(m_art.art));
        return false;
    }
    // the list form's list and search have no use here: the base form's Init
    if (!frmbasisform::Init())
        return false;
    // The lists must be filled before vorgabenSetzen(), which reads the first row of the firms and
    // selects it.
    txtcboUser_nr->listeLesen();
    txtcboFirm_nr->listeLesen();
    getAuftDat->getDatum->setDatum(vz::Clock::today());

    // a number of the kind from the pool, held while the form is open
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("toawkey"), QString());
    QString nr;
    {
        // The number functions get no session argument. This scope makes the form's session the
        // current one for the call and ends with the block.
        vz::db::CurrentSessionScope eigene(datensitzung());
        nr = NeueAuftragsnummer(m_art.art).trimmed();
    }
    env.set(QStringLiteral("toawkey"), QString());
    // When the pool gives no number the form still opens, with an empty number field; nothing is
    // noted as held, so nothing empty is handed back later.
    if (!nr.isEmpty())
        m_gehalten.append(nr);
    getAuft_Nr->setWert(nr);
    m_vorigeNummer = nr;

    // every record button off
    lNavButton = lNeuButton = lSpeichernButton = lVerwerfenButton = lLoeschenButton = lKopierenButton =
        lDruckenButton = false;
    lKopierenButtonEnabled = lDruckenButtonEnabled = false;

    // The order counts: where both calls set the same property of a control, the mask, applied
    // second, has the last word.
    vorgabenSetzen();
    maskeEinstellen();
    // In this installation the cursor starts in the customer for an external order and in the
    // office for kind "E". Other kinds, and other installations, keep the usual starting field.
    if (vz::istInstallation(vz::Installation::DmsD3)) {
        if (m_art.extern_())
            getKund->textfeld()->setFocus(Qt::OtherFocusReason);
        else if (m_art.art == QLatin1String("E"))
            getAbam->textfeld()->setFocus(Qt::OtherFocusReason);
    }
    Refresh();
    return true;
}

void stauftplan::vorgabenSetzen()
{
    // List rows and columns count from 1, so this passes the third column of the first firm.
    // Without any firm an empty string goes in, and no firm is selected below.
    const vz::plan::Anlagevorgaben v =
        vz::plan::anlagevorgaben(m_art, m_regeln, txtcboFirm_nr->zeilenzahl() > 0 ? txtcboFirm_nr->liste(1, 3) : QString());
    getcboRgart->setWert(v.rgart);
    getcboWieSatz->setWert(v.wiesatz);
    getKund->setEnabled(v.kundeAn);
    getAbam->setEnabled(v.amtUndAusgabeAn);
    getUhhst->setEnabled(v.amtUndAusgabeAn);
    // Office and customer are highlighted in opposition: when the kind stresses the customer, its
    // label turns blue and bold and the office label goes back to plain black.
    hervorheben(labAbam, !v.kundeHervorgehoben);
    if (!v.kundeHervorgehoben)
        hervorheben(labUhhst, true);
    hervorheben(labKund, v.kundeHervorgehoben);
    txtcboUser_nr->setWert(ProjektUmgebung().text(QStringLiteral("user_nr")).trimmed());
    if (txtcboFirm_nr->zeilenzahl() > 0)
        txtcboFirm_nr->setListIndex(1);
    getHhst->setSchluessel(v.einnahmeposten);
    // over the class's own rule, which keeps the box off for `Kost` "1" too
    getKost->setEnabled(v.kostenstelleAn);
    getKost->SetAll(QStringLiteral("Enabled"), v.kostenstelleAn);
}

void stauftplan::maskeEinstellen()
{
    int variante = 0;
    // The call also sets `variante`, which is passed on below as the mask number; the options must
    // therefore be filled after it.
    const auto mini = glMastMini(*datensitzung(), m_art.mastNr, std::nullopt, &variante);
    if (!mini) {
        glDatenfehler(mini.error());
        return;
    }
    // No error, but no mask stored for this kind either: the layout from aufbauen() stays as it
    // is.
    if (!mini->has_value())
        return;
    vz::kl::MaskenOptionen o;
    o.mastNr = m_art.mastNr;
    o.maskNr = variante;
    // A missing or negative setting falls back to a memo width of 255.
    o.memobreite = int(ProjektUmgebung().number(QStringLiteral("setmemowidth")));
    if (o.memobreite <= 0)
        o.memobreite = 255;
    o.defaultNamen = {QStringLiteral("getKost"), QStringLiteral("getHhst")};
    o.pflichtAnwenden = false;
    // The first star opens the result, the second the optional inside it; both were tested above.
    vz::kl::maskeAnwenden(*this, **mini, o);
}

// ------------------------------------------------------------ numbers

void stauftplan::nummerVerlassen()
{
    // Swaps the held number for a typed one. With "100" held and "200" typed, "200" is asked of
    // the pool. If refused, the field shows "100" again. If granted, "200" is held too, and "100"
    // goes back once the read shows that no order header has "200" yet. An empty or unchanged
    // number asks nothing.
    const QString neu = getAuft_Nr->wert().toString().trimmed();
    const QString vorher = m_vorigeNummer.trimmed();
    if (!neu.isEmpty() && neu != vorher) {
        projektumgebung &env = ProjektUmgebung();
        QString antwort;
        {
            vz::db::CurrentSessionScope eigene(datensitzung());
            env.set(QStringLiteral("toawkey"), QString());
            antwort = NeueAuftragsnummer(m_art.art, neu);
            env.set(QStringLiteral("toawkey"), QString());
        }
        // The pool refuses by answering with this text instead of a number, so the comparison is
        // the only sign of a refusal.
        if (antwort.trimmed() == bhTextAuftragsnummerVorhanden()) {
            // refused (the pool said so): back to the number held
            getAuft_Nr->setWert(vorher);
        } else {
            m_gehalten.append(neu);
            // If this read fails, or an order already has the number, the earlier number stays
            // held as well and is returned on closing. removeOne() also makes sure that only a
            // number this form really holds is given back here.
            const auto r = datensitzung()->query(vz::db::Query(
                QStringLiteral("SELECT 1 FROM {auftkopf} WHERE \"auft_nr\" = ? LIMIT 1"), {neu}));
            if (!r)
                glDatenfehler(r.error());
            else if (r->rows.isEmpty() && m_gehalten.removeOne(vorher)) {
                // the typed one is secured: the one held before goes back
                vz::db::CurrentSessionScope eigene(datensitzung());
                NeueAuftragsnummerVerwerfen(m_art.art, vorher);
            }
        }
        // Read from the field and not from `neu`, because after a refusal the field shows the
        // earlier number again.
        m_vorigeNummer = getAuft_Nr->wert().toString().trimmed();
    }
    if (!getAuft_Nr->wert().toString().trimmed().isEmpty())
        ProjektUmgebung().set(QStringLiteral("Auft_Nr"), getAuft_Nr->wert().toString().trimmed());
}

void stauftplan::nummernZurueckgeben()
{
    // Works on a copy and empties the list first, so a second call finds nothing and no number is
    // handed back twice.
    const QStringList nummern = m_gehalten;
    m_gehalten.clear();
    vz::db::CurrentSessionScope eigene(datensitzung());
    for (const QString &nr : nummern)
        NeueAuftragsnummerVerwerfen(m_art.art, nr);
}

// ------------------------------------------------------------ field interplay

void stauftplan::amtGewaehlt(const QString &abam)
{
    // Set before the read, so the expense posts follow the new office even when the read fails or
    // finds no row.
    getUhhst->setEigenschaft(QStringLiteral("abam_nr"), abam);
    const auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"ansprech\", \"mwst\" FROM {abam} WHERE \"abam_nr\" = ?"), {abam}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    const QString ansprech = r->rows.front().value(0).toString().trimmed();
    // A contact already entered is kept and only an empty field is filled, whereas the VAT mark
    // always follows the office.
    if (getAnsprech->text().trimmed().isEmpty() && !ansprech.isEmpty())
        getAnsprech->setWert(ansprech);
    getctrlMwst->setWert(r->rows.front().value(1).toBool());
}

void stauftplan::postenGewaehlt(const QString &post)
{
    // With these two rule values the choice of cost centres depends on the post. The key is padded
    // to 20 characters: "4711" gets 16 blanks behind it.
    if (m_regeln.kost == QLatin1String("3") || m_regeln.kost == QLatin1String("4"))
        getKost->setEigenschaft(QStringLiteral("uhst_nr"), post.leftJustified(20, u' '));
    // A post and a customer exclude each other: choosing a post of either type empties the
    // customer, and kundeGewaehlt() empties office and expense post in turn.
    getKund->schluesselLeeren();
    getKund->Refresh();
}

void stauftplan::kundeGewaehlt(const QString &kund)
{
    // Done before the read, so office and expense post are gone even if the customer's data cannot
    // be read.
    getAbam->schluesselLeeren();
    getUhhst->schluesselLeeren();
    getAbam->Refresh();
    getUhhst->Refresh();
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"name1\", \"name2\", \"strasse\", \"plz\", \"ort\", \"ansprech1\", \"ansprech2\" "
                       "FROM {kund} WHERE \"kund_nr\" = ?"),
        {kund}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    const QList<QVariant> &k = r->rows.front();
    // Gives three lines, or four when there is a second name; an empty second name leaves no blank
    // line.
    QStringList zeilen{k.value(0).toString().trimmed()};
    if (const QString name2 = k.value(1).toString().trimmed(); !name2.isEmpty())
        zeilen << name2;
    zeilen << k.value(2).toString().trimmed();
    zeilen << QString::number(k.value(3).toLongLong()) + u' ' + k.value(4).toString().trimmed();
    getKundAdrs->setWert(zeilen.join(QStringLiteral("\r\n")));
    const QString eins = k.value(5).toString().trimmed();
    // The first contact wins and the second steps in when it is empty. Unlike amtGewaehlt(), this
    // replaces what was in the field.
    getAnsprech->setWert(eins.isEmpty() ? k.value(6).toString().trimmed() : eins);
}

void stauftplan::kundeNeu()
{
    // An empty answer means that no customer was created, and the mask stays as it is. The slot is
    // cleared in both cases, so that no later reader takes the answer for its own.
    const QString neu = getKund->neuAnlegen().trimmed();
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    if (!neu.isEmpty())
        kundeGewaehlt(neu);
}

void stauftplan::objektGewaehlt(const QString &obje)
{
    const auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"stra_nr\", \"orts_nr\", \"kost_nr\" FROM {obje} WHERE \"obje_nr\" = ?"), {obje}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    const QList<QVariant> &o = r->rows.front();
    // Street and place are replaced by those of the object, but a cost centre already chosen is
    // kept. An object that is not found changes nothing.
    getStrasse->setSchluessel(o.value(0).toString().trimmed());
    getOrt->setSchluessel(o.value(1).toInt());
    if (getKost->schluesselLeer())
        getKost->setSchluessel(o.value(2).toString().trimmed());
    Refresh();
}

void stauftplan::strasseGewaehlt(const QString &stra)
{
    const auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"orts_nr\" FROM {strasse} WHERE \"stra_nr\" = ?"), {stra}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    // The place follows from the street and replaces an earlier choice; for an unknown street it
    // stays as it was.
    getOrt->setSchluessel(r->rows.front().value(0).toInt());
    getOrt->Refresh();
}

void stauftplan::einsatzortBilden()
{
    // Runs a query with one bound value and gives its first field, trimmed. A read error is
    // reported and then counts as an empty name, so the caller needs no error path.
    auto name = [this](const char *sql, const QVariant &wert) {
        const auto r = datensitzung()->query(vz::db::Query(QString::fromLatin1(sql), {wert}));
        if (!r) {
            glDatenfehler(r.error());
            return QString();
        }
        return r->rows.isEmpty() ? QString() : r->rows.front().value(0).toString().trimmed();
    };
    const QString ort = name("SELECT \"bez\" FROM {ortsteil} WHERE \"orts_nr\" = ?", getOrt->schluessel().toInt());
    const QString stra = schluessel(getStrasse);
    // Replaces the whole field, typed text included. Place "Nord" and street "Lindenweg" give
    // "Nord, Lindenweg"; without a street just the place is written.
    getEinsatzort->setWert(stra.isEmpty() ? ort
                                          : ort + QStringLiteral(", ")
                                                + name("SELECT \"bez\" FROM {strasse} WHERE \"stra_nr\" = ?", stra));
}

void stauftplan::textbausteinAnhaengen(getmemo *feld)
{
    if (feld->isReadOnly())
        return;
    projektumgebung &env = ProjektUmgebung();
    // The selection form answers through this slot. Emptied beforehand, it stays empty when
    // nothing is chosen, and an old answer cannot pass for a choice.
    env.set(QStringLiteral("toawkey"), QString());
    vz::kl::oeffneForm(QStringLiteral("totextauftaw"), {2, QStringLiteral("*")});
    const QString wahl = env.text(QStringLiteral("toawkey")).trimmed();
    env.set(QStringLiteral("toawkey"), QString());
    if (wahl.isEmpty())
        return;
    const auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"text\" FROM {textauft} WHERE \"text_nr\" = ?"), {wahl}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // The block is put straight behind the trimmed text, so a blank or line break between them has
    // to come from the block itself.
    if (!r->rows.isEmpty())
        feld->setWert(feld->wert().toString().trimmed() + r->rows.front().value(0).toString());
}

// ------------------------------------------------------------ dates

bool stauftplan::vonDatumPruefen(getdatumkalenderwtag *feld)
{
    const std::optional<QDate> d = datumIn(feld->getDatum);
    if (!d)
        return true; // the field's own check has refused it
    // An empty date is not asked about. If the user declines a past date the field is emptied; if
    // the user accepts it, the to-date is set to the same day, whichever from-field was used.
    if (d->isValid() && *d < vz::Clock::today()) {
        if (!glFrageJN(QStringLiteral("Das Datum liegt in der Vergangenheit. Möchten Sie es trotzdem übernehmen?"))) {
            feld->getDatum->setDatum(QDate());
            if (feld == getVonPlanDat1)
                getBisPlanDat->getDatum->setDatum(QDate());
            return true;
        }
        getBisPlanDat->getDatum->setDatum(*d);
    } else if (feld == getVonPlanDat1) {
        // The date may be empty here, so clearing getVonPlanDat1 clears the to-date as well. A
        // current or future date in getVonPlanDat leaves the to-date alone.
        getBisPlanDat->getDatum->setDatum(*d);
    }
    getBisPlanDat->Refresh();
    return true;
}

bool stauftplan::bisDatumPruefen()
{
    const std::optional<QDate> bis = datumIn(getBisPlanDat->getDatum);
    const std::optional<QDate> von = datumIn(getVonPlanDat->getDatum);
    // Nothing can be compared while one of the texts is no date or the from-date is empty.
    // Otherwise the same day passes, and a to-date one day earlier is refused and emptied.
    if (!bis || !von || !von->isValid())
        return true;
    // an empty to-date counts as before any from-date
    if (!bis->isValid() || *bis < *von) {
        glMeldung(QStringLiteral("Das Datum liegt vor dem Beginndatum!"));
        getBisPlanDat->getDatum->setDatum(QDate());
        return false;
    }
    return true;
}

// ------------------------------------------------------------ checks and save

vz::plan::Anlageeingaben stauftplan::eingaben() const
{
    // Takes a snapshot of the mask without changing it. Keys and numbers are trimmed, free texts
    // go in as typed. Text that is no date would silently become an empty date here, which is why
    // weiter() tests the date fields first.
    vz::plan::Anlageeingaben e;
    e.auftNr = getAuft_Nr->wert().toString().trimmed();
    e.datum = datumIn(getAuftDat->getDatum).value_or(QDate());
    e.userNr = txtcboUser_nr->wert().toString().trimmed();
    e.firmNr = txtcboFirm_nr->wert().toString().trimmed();
    e.wiesatz = getcboWieSatz->wert().toInt();
    e.ehstNr = schluessel(getHhst);
    e.abamNr = schluessel(getAbam);
    e.uhstNr = schluessel(getUhhst);
    e.kostNr = schluessel(getKost);
    e.kundNr = schluessel(getKund);
    e.liefNr = schluessel(getLief);
    e.mwst = getctrlMwst->wert().toBool();
    e.akz = getAkz->text();
    e.ansprech = getAnsprech->text();
    e.objeNr = schluessel(getObjekt);
    e.straNr = schluessel(getStrasse);
    e.ortsNr = getOrt->schluessel().toInt();
    e.aartNr = schluessel(getAart);
    e.tgrupNr = schluessel(getGrup);
    e.vonplandat = datumIn(getVonPlanDat->getDatum).value_or(QDate());
    e.bisplandat = datumIn(getBisPlanDat->getDatum).value_or(QDate());
    e.auftText = getAuftText->wert().toString();
    e.eilauftrag = chkEilauftrag->wert().toBool();
    e.einsatzort = getEinsatzort->wert().toString();
    return e;
}

QWidget *stauftplan::feldZu(vz::plan::Anlagefeld feld) const
{
    using F = vz::plan::Anlagefeld;
    // Lookups answer with their inner text field, the part that takes the cursor. There is no
    // default branch, so a compiler can warn when a field is added to the enum and has no case.
    switch (feld) {
    case F::Nummer: return getAuft_Nr;
    case F::Benutzer: return txtcboUser_nr;
    case F::Betrieb: return txtcboFirm_nr;
    case F::Einnahmeposten: return getHhst->textfeld();
    case F::Amt: return getAbam->textfeld();
    case F::Ausgabeposten: return getUhhst->textfeld();
    case F::Kostenstelle: return getKost->textfeld();
    case F::Kunde: return getKund->textfeld();
    case F::Text: return getAuftText;
    case F::Keins: break;
    }
    return nullptr;
}

bool stauftplan::weiter()
{
    // Has to stay first, since the date test and eingaben() read the controls right after it.
    feldspeichern();
    // a date typed wrong is said, never saved as empty
    for (getdatum *d : {getAuftDat->getDatum, getVonPlanDat->getDatum, getBisPlanDat->getDatum})
        if (!datumIn(d)) {
            glMeldung(QStringLiteral("„%1“ ist kein gültiges Datum!").arg(d->text().trimmed()));
            d->setFocus(Qt::OtherFocusReason);
            return false;
        }
    const vz::plan::Anlageeingaben e = eingaben();
    const vz::plan::Anlagepruefung p = vz::plan::anlagePruefen(*datensitzung(), m_art, e, m_regeln);
    if (!p.ok) {
        // A refusal is shown in one of three ways: as a database error, an error box or a plain
        // notice. Nothing has been stored then, the numbers stay held, and the form remains open
        // with the cursor in the field concerned, if there is one.
        if (p.fehler)
            glDatenfehler(*p.fehler);
        else if (p.fehlerbox)
            glFehler(p.meldung);
        else
            glMeldung(p.meldung);
        if (QWidget *w = feldZu(p.feld))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const auto nr = vz::plan::anlageSpeichern(*datensitzung(), vz::plan::anlagekopf(m_art, e, vz::Clock::today()));
    if (!nr) {
        glSpeicherfehlerMelden(nr.error());
        return false;
    }
    // the number is the order's now
    m_gehalten.removeAll(*nr);
    // The number stored and the number entered must both leave the list before the rest is
    // returned. Otherwise the number of an existing order would go back to the pool.
    m_gehalten.removeAll(e.auftNr);
    nummernZurueckgeben();
    // The base version is named outright, because this class's own Verlassen() would run
    // abbrechen().
    frmstammdatenlisteneu::Verlassen();
    return true;
}

void stauftplan::abbrechen()
{
    // Hands back the numbers still held, then clears the answer slot, so that an opener reading it
    // finds no leftover, and closes last.
    nummernZurueckgeben();
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    frmstammdatenlisteneu::Verlassen();
}

bool stauftplan::Verlassen()
{
    // Leaving by this route counts as cancelling, so the held numbers are returned here too. It
    // does not loop, as abbrechen() calls the base version. The result tells whether the form
    // really closed.
    abbrechen();
    return isClosed();
}

void stauftplan::escape()
{
    abbrechen();
}

// ------------------------------------------------------------ the table of forms

QList<vz::kl::KurzmenueBalken> auftragplanBalken()
{
    // The numbers are the answers that auftragplan() tests and branches on, so a new entry needs a
    // case and a wider range there.
    return {{QStringLiteral("\\<Einzelauftrag"), 1},
            {QStringLiteral("\\<Dauerauftrag"), 2, false, true},
            {QStringLiteral("E\\<xterner Auftrag"), 3},
            {QStringLiteral("\\<Vazidoauftrag"), 4, false, true}};
}

void auftragplan(QWidget *eltern)
{
    const int wahl = vz::kl::kurzmenue(eltern, auftragplanBalken());
    // Leaving the menu without a choice ends here, before the environment is touched.
    if (wahl < 1 || wahl > 4)
        return;
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
    // With "0" set, choices 1 and 3 open the order cards `stdaauft` and `stexauft`; with any other
    // value they open this form with kind "E" or "X". Choices 2 and 4 ignore the setting.
    const bool karten = env.text(QStringLiteral("auftragindiv")).trimmed() == QLatin1String("0");
    switch (wahl) {
    case 1:
        if (karten)
            vz::kl::oeffneForm(QStringLiteral("stdaauft"), {QStringLiteral("E"), false, true});
        else
            vz::kl::oeffneForm(QStringLiteral("stauftplan"), {QStringLiteral("E")});
        break;
    case 3:
        if (karten)
            vz::kl::oeffneForm(QStringLiteral("stexauft"), {false, true});
        else
            vz::kl::oeffneForm(QStringLiteral("stauftplan"), {QStringLiteral("X")});
        break;
    default:
        // Only 2 and 4 can arrive here, as the range was tested above: 2 gives kind "D", 4 gives
        // kind "B".
        vz::kl::oeffneForm(QStringLiteral("stauftplan"), {wahl == 2 ? QStringLiteral("D") : QStringLiteral("B")});
        break;
    }
}

void stauftplanAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("auftragplan"), [](const QVariantList &) {
        // The menu hangs on the active form, or on the application's active window when there is
        // none.
        QWidget *eltern = vz::kl::aktiveForm() ? vz::kl::aktiveForm() : QApplication::activeWindow();
        auftragplan(eltern);
    });
    vz::kl::formAnmelden(QStringLiteral("stauftplan"), [](const QVariantList &args) {
        // The form lives on the stack and is destroyed once the modal run returns. A missing
        // argument gives an empty kind and no invalid access, as value() tolerates an index out of
        // range.
        stauftplan form(args.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
