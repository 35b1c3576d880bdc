/*
 * Builds the two-page card of a day model and checks that its times, lengths and references fit
 * together before it is stored. The constructor creates the controls page by page and binds them
 * to `ztag` columns through quelle; listenFuellen later supplies the combos with rows. testen
 * combines two sources: the spans are read from the time controls, the lengths and references from
 * the cursor that kartenregeln hands in. Speichern and Loeschen let the base form act and pass the
 * refilling of the lists on as the follow-up step.
 */
#include "forms/stamm/stztag.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/getzeit.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

namespace {
const QString kTabelle = QStringLiteral("ztag");
const QString kNummer = QStringLiteral("ztag_nr");

// Builds a control source from a column name: quelle("bez") gives "ztag.bez".
QString quelle(const char *feld)
{
    return kTabelle + QLatin1Char('.') + QLatin1String(feld);
}
} // namespace

stztag::stztag(QWidget *parent) : frmstammdatenkartei(QStringLiteral("stztag"), parent)
{
    setObjectName(QStringLiteral("stztag"));
    cProgrammname = QStringLiteral("stztag");
    setWindowTitle(QStringLiteral("Tagesmodelle"));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("ztag_1"), QStringLiteral("Cursor1")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    InitialSelectedAlias = kTabelle;
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    Pageframe1->setTabText(0, QStringLiteral("Sollzeiten"));
    Pageframe1->setTabText(1, QStringLiteral("Regeln"));

    // ---- page 1: target spans, core time, band
    getZtag_nr = new getnummer(Seite1);
    getZtag_nr->setObjectName(QStringLiteral("getZtag_nr"));
    getZtag_nr->setControlSource(quelle("ztag_nr"));
    getBez = new gettext50(Seite1);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(quelle("bez"));
    getKbez = new gettext20(Seite1);
    getKbez->setObjectName(QStringLiteral("getKbez"));
    getKbez->setControlSource(quelle("kbez"));
    // a span: its start and end with their flag fields, and its length
    auto spanne = [this](const char *von, const char *vonfv, const char *bis, const char *bisfv, const char *dauer,
                      projekt::getzeit *&v, projekt::getzeit *&b, zeitstamm::getminuten *&d) {
        // v, b and d are references to the member pointers, so these assignments set the members
        // themselves. A start or end control works on two columns, the time and its flag.
        v = zeitstamm::zeitfeld(Seite1, kTabelle, QLatin1String(von), QLatin1String(vonfv));
        b = zeitstamm::zeitfeld(Seite1, kTabelle, QLatin1String(bis), QLatin1String(bisfv));
        d = new zeitstamm::getminuten(quelle(dauer), Seite1);
        d->setObjectName(QStringLiteral("get_") + QLatin1String(dauer));
    };
    // The argument order is start, its flag, end, its flag, length, and then the three members to
    // set in the same sequence. The column names are plain texts, so a swapped pair would still
    // compile.
    spanne("vonsoll1", "vonsollfv1", "bissoll1", "bissollfv1", "sollzeit1", getVonsoll1, getBissoll1, getSollzeit1);
    spanne("vonsoll2", "vonsollfv2", "bissoll2", "bissollfv2", "sollzeit2", getVonsoll2, getBissoll2, getSollzeit2);
    spanne("vonkern", "vonkernfv", "biskern", "biskernfv", "kernzeit", getVonkern, getBiskern, getKernzeit);
    spanne("vonband", "vonbandfv", "bisband", "bisbandfv", "bandzeit", getVonband, getBisband, getBandzeit);
    auto *r1 = new QGridLayout(Seite1);
    zeitstamm::zeile(r1, 0, QStringLiteral("Nummer"), getZtag_nr);
    zeitstamm::zeile(r1, 1, QStringLiteral("Bezeichnung"), getBez, 0, 5);
    zeitstamm::zeile(r1, 2, QStringLiteral("Kurzbezeichnung"), getKbez, 0, 3);
    // The table copies the pointers as they are now. The four spanne calls have to come before it,
    // or it would hold null pointers.
    const struct {
        const char *titel;
        projekt::getzeit *von, *bis;
        zeitstamm::getminuten *dauer;
    } spannen[] = {{"Sollzeit 1 von", getVonsoll1, getBissoll1, getSollzeit1},
        {"Sollzeit 2 von", getVonsoll2, getBissoll2, getSollzeit2},
        {"Kernzeit von", getVonkern, getBiskern, getKernzeit}, {"Rahmenzeit von", getVonband, getBisband, getBandzeit}};
    // Rows 0 to 2 hold number, name and short name. The four spans take rows 3 to 6.
    int zeile = 3;
    for (const auto &s : spannen) {
        zeitstamm::zeile(r1, zeile, QString::fromUtf8(s.titel), s.von);
        zeitstamm::zeile(r1, zeile, QStringLiteral("bis"), s.bis, 2);
        zeitstamm::zeile(r1, zeile, QStringLiteral("Std."), s.dauer, 4);
        ++zeile;
    }
    // The loop leaves zeile at 7, the first empty row, which takes the spare height.
    r1->setRowStretch(zeile, 1);

    // ---- page 2: rules, marks, colour
    getZpau1 = zeitstamm::verweiscombo(Seite2, quelle("zpau_nr1"));
    getZpau1->setObjectName(QStringLiteral("getZpau1"));
    getZpau2 = zeitstamm::verweiscombo(Seite2, quelle("zpau_nr2"));
    getZpau2->setObjectName(QStringLiteral("getZpau2"));
    getZras = zeitstamm::verweiscombo(Seite2, quelle("zras_nr"));
    getZras->setObjectName(QStringLiteral("getZras"));
    getRbzras = zeitstamm::verweiscombo(Seite2, quelle("rbzras_nr"));
    getRbzras->setObjectName(QStringLiteral("getRbzras"));
    getZkar = zeitstamm::verweiscombo(Seite2, quelle("zkar_nr"));
    getZkar->setObjectName(QStringLiteral("getZkar"));
    auto *r2 = new QGridLayout(Seite2);
    zeitstamm::zeile(r2, 0, QStringLiteral("Pausenmodell 1"), getZpau1, 0, 2);
    zeitstamm::zeile(r2, 1, QStringLiteral("Pausenmodell 2"), getZpau2, 0, 2);
    zeitstamm::zeile(r2, 2, QStringLiteral("Zeitraster"), getZras, 0, 2);
    zeitstamm::zeile(r2, 3, QStringLiteral("Raster Rufbereitschaft"), getRbzras, 0, 2);
    zeitstamm::zeile(r2, 4, QStringLiteral("Stempelregel"), getZkar, 0, 2);
    r2->addWidget(zeitstamm::schalter(Seite2, QStringLiteral("Soll wie gebucht"), quelle("wiegebucht")), 5, 1);
    r2->addWidget(zeitstamm::schalter(Seite2, QStringLiteral("Mehrarbeit auf Soll"), quelle("mehransoll")), 6, 1);
    r2->addWidget(zeitstamm::schalter(Seite2, QStringLiteral("Soll an Feiertagen"), quelle("sollfeiert")), 7, 1);
    zeitstamm::zeile(r2, 8, QStringLiteral("Farbe"), zeitstamm::farbfeld(Seite2, quelle("color")), 0, 2);
    r2->setRowStretch(9, 1);

    // The navigation line lies in the form's own grid above the page frame, so it stays in view
    // whichever page is open.
    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1);
    raster->addWidget(labAendernNeu, 0, 2, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 3);
    raster->addWidget(Pageframe1, 2, 0, 1, 3);
}

stztag::~stztag() = default;

// Two combos on the same table are filled one by one, as each keeps its own rows. The function
// runs at Init and is handed over as follow-up by Speichern and Loeschen.
void stztag::listenFuellen()
{
    zeitstamm::navigationFuellen(this, kTabelle, kNummer);
    // Without a session the navigation has still been handled, but the five combos keep what they
    // hold.
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    zeitstamm::verweisFuellen(getZpau1, *sitzung, QStringLiteral("zpau"), QStringLiteral("zpau_nr"));
    zeitstamm::verweisFuellen(getZpau2, *sitzung, QStringLiteral("zpau"), QStringLiteral("zpau_nr"));
    zeitstamm::verweisFuellen(getZras, *sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"));
    zeitstamm::verweisFuellen(getRbzras, *sitzung, QStringLiteral("zras"), QStringLiteral("zras_nr"));
    zeitstamm::verweisFuellen(getZkar, *sitzung, QStringLiteral("zkar"), QStringLiteral("zkar_nr"));
}

// The base form has to start successfully before the lists are filled, and Refresh comes last so
// that the navigation is placed on a filled list.
bool stztag::Init()
{
    if (!frmstammdatenkartei::Init())
        return false;
    listenFuellen();
    Refresh();
    return true;
}

// The base form refreshes first; after that the navigation is set to the number of the current
// record.
void stztag::Refresh()
{
    frmstammdatenkartei::Refresh();
    zeitstamm::navigationStellen(this, kNummer);
}

// "ztag_1" is the order name the main cursor was declared with. The choice is handled before the
// base form's own handler runs.
void stztag::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, QStringLiteral("ztag_1"));
    frmstammdatenkartei::getcboSuchValid();
}

// Runs the base form's test first and the card's rules only if it passes. The rules go from the
// spans to the lengths, then to the references and the colour, and stop at the first failure.
bool stztag::testen()
{
    return frmstammdatenkartei::testen()
        && zeitstamm::kartenregeln(this, kTabelle, kNummer, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
               using zeitstamm::zeittext;
               // The || chain ends at the first span that is not valid, so the later ones are not
               // tested in that attempt. The title passed along is the name of the span concerned.
               if (!zeitstamm::spanneGueltig(zeittext(getVonsoll1), zeittext(getBissoll1), QStringLiteral("Sollzeit 1"))
                   || !zeitstamm::spanneGueltig(
                       zeittext(getVonsoll2), zeittext(getBissoll2), QStringLiteral("Sollzeit 2"))
                   || !zeitstamm::spanneGueltig(zeittext(getVonkern), zeittext(getBiskern), QStringLiteral("Kernzeit"))
                   || !zeitstamm::spanneGueltig(
                       zeittext(getVonband), zeittext(getBisband), QStringLiteral("Rahmenzeit")))
                   return false;
               const struct {
                   const char *feld;
                   const char *was;
               } dauern[] = {{"sollzeit1", "Sollzeit 1"}, {"sollzeit2", "Sollzeit 2"}, {"kernzeit", "Kernzeit"},
                   {"bandzeit", "Rahmenzeit"}};
               // The lengths are checked one by one before the sum below, so the sum is formed
               // from values that have passed.
               for (const auto &d : dauern)
                   if (!zeitstamm::minutenGueltig(c.value(QLatin1String(d.feld)).toInt(), QString::fromUtf8(d.was)))
                       return false;
               // The two target lengths may each be fine and still be too much together: 800 and
               // 700 minutes make 1500 and are refused, 480 and 960 make exactly 1440 and pass.
               // Core time and band do not enter the sum.
               if (c.value(QStringLiteral("sollzeit1")).toInt() + c.value(QStringLiteral("sollzeit2")).toInt() > 1440) {
                   glFehler(QStringLiteral("Die Sollzeit des Tages liegt über 24 Stunden."));
                   return false;
               }
               // feld is the column in `ztag`, schluessel the key column in the table referred to.
               // They differ where a day model refers twice to one table: zpau_nr1 and zpau_nr2
               // are both looked up as zpau_nr in `zpau`.
               const struct {
                   const char *feld;
                   const char *tabelle;
                   const char *schluessel;
                   const char *was;
               } verweise[] = {{"zpau_nr1", "zpau", "zpau_nr", "Das Pausenmodell"},
                   {"zpau_nr2", "zpau", "zpau_nr", "Das Pausenmodell"},
                   {"zras_nr", "zras", "zras_nr", "Das Zeitraster"}, {"rbzras_nr", "zras", "zras_nr", "Das Zeitraster"},
                   {"zkar_nr", "zkar", "zkar_nr", "Die Stempelregel"}};
               for (const auto &v : verweise)
                   if (!zeitstamm::verweisVorhanden(sitzung, QLatin1String(v.tabelle), QLatin1String(v.schluessel),
                           c.value(QLatin1String(v.feld)).toString(), QString::fromUtf8(v.was)))
                       return false;
               return zeitstamm::farbeGueltig(c.value(QStringLiteral("color")).toString());
           });
}

// Time models, day plans and clock days each name a day model by ztag_nr. A new table that refers
// to `ztag` needs its own entry here to block the deletion too.
bool stztag::LoeschenTesten()
{
    return zeitstamm::kartenschutz(this, QStringLiteral("Tagesmodell"), kNummer,
        {zeitstamm::inTabelle(QStringLiteral("Zeitmodelle"), QStringLiteral("zmodtage"), {QStringLiteral("ztag_nr")}),
            zeitstamm::inTabelle(QStringLiteral("Tagesplanung"), QStringLiteral("zpla"), {QStringLiteral("ztag_nr")}),
            zeitstamm::inTabelle(
                QStringLiteral("Zeiterfassung"), QStringLiteral("zeit"), {QStringLiteral("ztag_nr")})});
}

// The base form's save has ended before danach is called, so the lists can be refilled from the
// state after it.
bool stztag::Speichern()
{
    return zeitstamm::danach(this, frmstammdatenkartei::Speichern(), [this] { listenFuellen(); });
}

bool stztag::Loeschen()
{
    return zeitstamm::danach(this, frmstammdatenkartei::Loeschen(), [this] { listenFuellen(); });
}
