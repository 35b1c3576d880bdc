/*
 * Takes one new booking for a mobile batch through a modal dialog and writes it to the caller's
 * session. Init() must succeed first, because it loads `start`, whose date and template person the
 * display, the duration and the saving build on. Choosing an order fills activity and object, and
 * confirming a clock time recomputes the durations. The checks, the computing and the saving take
 * the input as one record from eingabe(), and testen() decides whether the save button is open.
 */
#include "forms/stapel/korrekturzeilemobil.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/stapelutil/stapelkorrektur.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QGroupBox>

using vz::kl::suchenfeld;

namespace {

// The label starts 2 pixels below the given y and is 18 high, which centres it beside a 22 high
// input: y 40 gives 42 to 60 against 40 to 62.
labfuehrungstext *beschriftung(QWidget *parent, const QString &text, int x, int y, int breite = 70)
{
    auto *l = new labfuehrungstext(text, parent);
    l->setGeometry(x, y + 2, breite, 18);
    return l;
}

suchenfeld *suche(const QString &klasse, const QString &name, QWidget *parent)
{
    suchenfeld *f = vz::kl::suchenErzeugen(klasse, parent);
    f->setObjectName(name);
    return f;
}

geteingabefeld *stundenfeld(QWidget *parent, const QString &name)
{
    auto *f = new getbetrag(parent);
    f->setObjectName(name);
    f->setMaske(QStringLiteral("999.99"));
    f->setWert(0.0);
    return f;
}

// A blank key has to clear the stored key as well as the text, because eingabe() reads the key and
// would otherwise still deliver the former one.
void schluesselZeigen(suchenfeld *f, const QString &schluessel)
{
    if (schluessel.trimmed().isEmpty()) {
        f->setText(QString());
        f->schluesselLeeren();
        return;
    }
    f->setSchluessel(schluessel.trimmed());
    f->Refresh();
}

} // namespace

KorrekturZeileMobil::KorrekturZeileMobil(QWidget *parent) : frmstammdatendetail(QStringLiteral("vemokomobbe"), parent)
{
    cProgrammname = QStringLiteral("vemokomobbe");
    lWebSpiegeln = false;
    setModal(true);
    setWindowTitle(QStringLiteral("Stapelkorrektur Einzeln"));
    // The form works on the session current at construction, where Init() looks for the caller's
    // batch cursors.
    datenumgebungImAufrufer(vz::db::currentSession());
    for (QWidget *w : std::initializer_list<QWidget *>{getNr, getBez, Labfuehrungstext2, Labfuehrungstext3})
        w->hide();
    // The rules are fetched here because Init() sets up the fields by them and testen() and the
    // order lookup need them later.
    regeln = vz::stap::mobilEinzelzeilenregeln(vz::installation());
    labAendernNeu->setGeometry(400, 6, 100, 20);

    beschriftung(this, QStringLiteral("Auftrag"), 10, 40);
    getAuft = suche(QStringLiteral("suchenauftragneu"), QStringLiteral("getAuft"), this);
    getAuft->setGeometry(90, 40, 200, 22);
    sayAuftText = new saytext(this);
    sayAuftText->setObjectName(QStringLiteral("sayAuftText"));
    sayAuftText->setGeometry(300, 40, 300, 22);
    beschriftung(this, QStringLiteral("Tätigkeit"), 10, 68);
    getAart = suche(QStringLiteral("suchenaart"), QStringLiteral("getAart"), this);
    getAart->setGeometry(90, 68, 510, 22);
    labObje = beschriftung(this, QStringLiteral("Objekt"), 10, 96);
    getObje = suche(QStringLiteral("suchenobjeeinzeln"), QStringLiteral("getObje"), this);
    getObje->setGeometry(90, 96, 510, 22);

    beschriftung(this, QStringLiteral("Datum"), 10, 128);
    sayDatum = new saytext(this);
    sayDatum->setObjectName(QStringLiteral("sayDatum"));
    sayDatum->setGeometry(90, 128, 100, 22);
    labVon = beschriftung(this, QStringLiteral("Von"), 200, 128, 30);
    getVon = new getzeit(this);
    getVon->setObjectName(QStringLiteral("getVon"));
    getVon->setToolTip(QStringLiteral("geplante Uhrzeit von"));
    getVon->setGeometry(235, 128, 60, 22);
    labBis = beschriftung(this, QStringLiteral("Bis"), 305, 128, 30);
    getBis = new getzeit(this);
    getBis->setObjectName(QStringLiteral("getBis"));
    getBis->setToolTip(QStringLiteral("geplante Uhrzeit bis"));
    getBis->setGeometry(340, 128, 60, 22);
    labDauer = beschriftung(this, QStringLiteral("Dauer"), 10, 156);
    getDauer = stundenfeld(this, QStringLiteral("getDauer"));
    getDauer->setGeometry(90, 156, 70, 22);
    getDauerAnz = stundenfeld(this, QStringLiteral("getDauerAnz"));
    getDauerAnz->setGeometry(170, 156, 70, 22);

    rahmenDauer = new QGroupBox(QStringLiteral(" Dauer "), this);
    rahmenDauer->setObjectName(QStringLiteral("rahmenDauer"));
    rahmenDauer->setGeometry(5, 186, 600, 130);
    // The rows are 26 pixels apart, at y 20, 46, 72 and 98, so the last one ends at 120 inside the
    // frame of 130. Confirming a vehicle's hours runs the check.
    for (int i = 0; i < 4; ++i) {
        beschriftung(rahmenDauer, QStringLiteral("%1.").arg(i + 1), 10, 20 + 26 * i, 25);
        getFuma[size_t(i)] = suche(QStringLiteral("suchenfuma"), QStringLiteral("getFuma%1").arg(i + 1), rahmenDauer);
        getFuma[size_t(i)]->setGeometry(40, 20 + 26 * i, 460, 22);
        getFumaStd[size_t(i)] = stundenfeld(rahmenDauer, QStringLiteral("getFumaStd%1").arg(i + 1));
        getFumaStd[size_t(i)]->setGeometry(510, 20 + 26 * i, 80, 22);
        connect(getFumaStd[size_t(i)], &geteingabefeld::bestaetigt, this, [this] { testen(); });
    }
    Lin3d1->setGeometry(5, 32, 600, 2);
    Lin3d2->setGeometry(5, 322, 600, 2);
    butSpeichernAbbrechen->setGeometry(395, 330, 210, 30);
    resize(610, 368);

    // The lookup's own click runs first, so that auftragGewaehlt() reads the order number it has
    // left in the field. The lookup's result is passed on unchanged.
    getAuft->eigenesKlicken = [this](int m) {
        const bool ok = getAuft->klassenKlicken(m);
        auftragGewaehlt();
        return ok;
    };
    getAuft->eigenesLostFocus = [this] { testen(); };
    getAart->eigenesLostFocus = [this] { testen(); };
    connect(getDauer, &geteingabefeld::bestaetigt, this, [this] { testen(); });
    connect(getDauerAnz, &geteingabefeld::bestaetigt, this, [this] { testen(); });
    connect(getVon, &geteingabefeld::bestaetigt, this, [this] { zeitenrechnen(); });
    // The order counts: the durations are computed first, so that the check sees the new values.
    // Confirming the start time computes without checking.
    connect(getBis, &geteingabefeld::bestaetigt, this, [this] {
        zeitenrechnen();
        testen();
    });
}

KorrekturZeileMobil::~KorrekturZeileMobil() = default;

bool KorrekturZeileMobil::Init()
{
    const auto sitzung = datensitzung();
    // Alias and fields both have to fit: a cursor named like one of the three but lacking the
    // listed field is refused, and the form does not open.
    if (!korrekturzeileAufrufer(sitzung, QString(vz::stap::kCurStapel), {QStringLiteral("disp_ts"), QStringLiteral("id")})
        || !korrekturzeileAufrufer(sitzung, QString(vz::stap::kCurPers), {QStringLiteral("id_disp")})
        || !korrekturzeileAufrufer(sitzung, QString(vz::stap::kCurFuma), {QStringLiteral("id_disp")})) {
        glMeldung(QStringLiteral("Stapelkorrektur Einzeln: Es ist kein Stapel der Korrektur PDA geöffnet."));
        return false;
    }
    auto s = vz::stap::mobilEinzelzeileOeffnen(*sitzung);
    if (!s) {
        glDatenfehler(s.error());
        return false;
    }
    // From here on `start` carries the batch's date and the template row; MaskeInit(), eingabe(),
    // zeitenrechnen() and MaskeSpeichern() rely on it.
    start = *s;
    if (!m_tabellen.oeffnen(sitzung, {QStringLiteral("auftkopf"), QStringLiteral("aart"), QStringLiteral("obje"),
                                      QStringLiteral("fuma")}))
        return false;

    // the installation's fields; with h.mm the hours.minutes duration is
    // computed, the decimal one hidden
    labObje->setVisible(regeln.objektSichtbar);
    getObje->setVisible(regeln.objektSichtbar);
    for (QWidget *w : std::initializer_list<QWidget *>{labVon, labBis, getVon, getBis})
        w->setVisible(regeln.uhrzeitenSichtbar);
    getVon->setEnabled(regeln.uhrzeitenOffen);
    getBis->setEnabled(regeln.uhrzeitenOffen);
    // Of the two durations getDauerAnz is the one that stays visible under both settings. It takes
    // typing when hours are decimal and the duration is not computed; with hours and minutes it is
    // display only.
    getDauer->setVisible(!regeln.stundenMinuten);
    getDauer->setEnabled(!regeln.stundenMinuten);
    getDauerAnz->setEnabled(!regeln.stundenMinuten && !regeln.dauerBerechnet);
    if (regeln.stundenMinuten) {
        labDauer->setCaption(QStringLiteral("HH:MM"));
        rahmenDauer->setTitle(QStringLiteral("HH:MM"));
    }
    // the only mode in use is a new booking
    ProjektUmgebung().set(QStringLiteral("StammdatenModus"), QStringLiteral("N"));
    // The base runs after the mode is set and `start` and the lookup tables are ready, since
    // filling the mask needs them.
    if (!frmstammdatendetail::Init())
        return false;
    labAendernNeu->setCaption(QStringLiteral("NEU"));
    // Closed after the base Init(), so the button stays shut until testen() opens it.
    butSpeichernAbbrechen->Command1->setEnabled(false);
    return true;
}

bool KorrekturZeileMobil::MaskeInit()
{
    // An invalid date shows as an empty field. The field is display only; eingabe() takes the date
    // from `start`.
    sayDatum->setWert(start.dispdat.isValid() ? start.dispdat.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    return true;
}

// The order is read as the text typed, activity, object and vehicles by the key held in their
// lookups.
vz::stap::Mobileinzelzeile KorrekturZeileMobil::eingabe() const
{
    vz::stap::Mobileinzelzeile z;
    z.auft_nr = getAuft->text().trimmed();
    z.auft_text = sayAuftText->text().trimmed();
    z.aart_nr = getAart->schluesselText().trimmed();
    z.obje_nr = getObje->schluesselText().trimmed();
    z.dispdat = start.dispdat;
    z.dispvonuhr = getVon->text();
    z.dispbisuhr = getBis->text();
    z.dispanzstd = getDauer->wert().toDouble();
    z.dispanzstdanz = getDauerAnz->wert().toDouble();
    // A lookup without a kind field gives an empty kind. The vehicle's name stays empty here and
    // is filled in by MaskeSpeichern().
    for (size_t i = 0; i < getFuma.size(); ++i)
        z.fahrzeuge[i] = {getFuma[i]->artfeld() ? getFuma[i]->artfeld()->text().trimmed() : QString(),
                          getFuma[i]->schluesselText().trimmed(), QString(), getFumaStd[i]->wert().toDouble()};
    return z;
}

// Writes back the vehicles' hours too, so the record passed in must hold the present input of all
// four rows, not just the computed values.
void KorrekturZeileMobil::dauerZeigen(const vz::stap::Mobileinzelzeile &z)
{
    getDauer->setWert(z.dispanzstd);
    getDauerAnz->setWert(z.dispanzstdanz);
    for (size_t i = 0; i < getFumaStd.size(); ++i)
        getFumaStd[i]->setWert(z.fahrzeuge[i].stunden);
}

void KorrekturZeileMobil::zeitenrechnen()
{
    // The sources are built at the first use and then kept; a source set from outside beforehand
    // is left in place. The context is a member because the sources are made from it and are used
    // again on later calls.
    if (!quellen) {
        m_kontext = std::make_shared<vz::mt::Kontext>(*datensitzung());
        quellen = vz::stap::dauerquellen(*m_kontext);
    }
    const QString person = start.vorlage.value(QStringLiteral("pers_nr")).toString();
    const auto d = vz::stap::mobilEinzelzeileDauer(*quellen, person, start.dispdat, getVon->text(), getBis->text());
    // When no duration can be given, the values already entered stay as they are.
    if (!d)
        return;
    // The whole input is read first, so that fields the duration does not touch return to the form
    // with the values they had.
    vz::stap::Mobileinzelzeile z = eingabe();
    vz::stap::mobilDauerUebernehmen(z, *d, regeln.stundenMinuten);
    dauerZeigen(z);
}

bool KorrekturZeileMobil::testen()
{
    const vz::stap::Einzelpruefung p = vz::stap::mobilEinzelzeilePruefen(regeln, eingabe());
    // The messages are shown one after another, not just the first.
    for (const QString &f : p.fehler)
        glFehler(f);
    // Saving needs a passed check and nStatus at 2. With another status the method can return true
    // while the button stays closed.
    butSpeichernAbbrechen->Command1->setEnabled(p.ok && nStatus == 2);
    return p.ok;
}

void KorrekturZeileMobil::auftragGewaehlt()
{
    // the scanner line's order step for a new line, without directory and AOK
    auto a = vz::stap::einzelzeileAuftrag(*datensitzung(), regeln, vz::stap::Einzelmodus::Neu, getAuft->text());
    if (!a) {
        glDatenfehler(a.error());
        return;
    }
    // The text is set before the test for a found order, so the text of the order chosen before
    // does not stay beside an unknown number.
    sayAuftText->setWert(a->auft_text);
    if (!a->gefunden)
        return;
    // A missing key leaves the field as it is, while a key that is present but blank clears it.
    if (a->aart_nr)
        schluesselZeigen(getAart, *a->aart_nr);
    if (a->obje_nr)
        schluesselZeigen(getObje, *a->obje_nr);
}

bool KorrekturZeileMobil::MaskeSpeichern()
{
    vz::stap::Mobileinzelzeile z = eingabe();
    std::array<std::pair<QString, QString>, 4> fahrzeuge;
    for (size_t i = 0; i < fahrzeuge.size(); ++i)
        fahrzeuge[i] = {z.fahrzeuge[i].satzart, z.fahrzeuge[i].fuma_nr};
    // The names are fetched by key at saving time, not taken from the captions on the form. The
    // vehicles come back in the order handed over, so index i is the same row on both sides.
    auto namen = vz::stap::einzelzeileNamen(*datensitzung(), z.aart_nr, z.obje_nr, fahrzeuge);
    if (!namen) {
        glDatenfehler(namen.error());
        return false;
    }
    z.aart_bez = namen->aart_bez;
    z.obje_bez = namen->obje_bez;
    for (size_t i = 0; i < fahrzeuge.size(); ++i)
        z.fahrzeuge[i].fuma_bez = namen->fahrzeuge[i];
    // The clock goes in as a function result so that a fixed time can be set. After a failure the
    // method returns before lGeaendert is cleared, and the input still counts as changed.
    if (const vz::db::Status st = vz::stap::mobilEinzelzeileSpeichern(
            *datensitzung(), regeln, start, z, jetzt(), ProjektUmgebung().text(QStringLiteral("user_nr")));
        !st) {
        glDatenfehler(st.error());
        return false;
    }
    lGeaendert = false;
    return true;
}
