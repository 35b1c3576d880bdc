/*
 * Builds the dialog that collects search criteria for work orders and passes them on as one
 * criteria struct. The constructor creates the controls and wires the buttons, and Init then fills
 * the lists that come from settings and tables, so Init has to succeed before the form is used.
 * From then on the controls are the only store of the criteria: kriterien reads them afresh for a
 * search, and nothing is cached in members. zusammenstellen runs the search, has the working
 * cursors made and opens the result form, all on one session.
 */
#include "forms/berichte/torech.h"

#include "forms/berichte/torechgr.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/auftragutil/auftragrecherche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QGroupBox>

using vz::kl::suchenfeld;

namespace {

// Gives an empty string both for a null field and for a field without a key. The null case lets
// kriterien pass the result of eingebettet straight in. Only trailing blanks are cut, so leading
// blanks stay part of the key.
QString schluessel(const suchenfeld *f)
{
    return f && !f->schluesselLeer() ? vz::db::trimRight(f->schluesselText()) : QString();
}

QString comboText(const getcombobox *c)
{
    return c->wert().toString().trimmed();
}

// A code combo's letter ("A" when none is chosen).
QChar ersterBuchstabe(const getcombobox *c)
{
    const QString t = comboText(c);
    // front() must not be called on an empty QString, hence the test first. The fallback equals
    // the letter of the "Alle" row in the combos read this way.
    return t.isEmpty() ? QChar(u'A') : t.front();
}

// QString::toInt returns 0 for empty or non-numeric text, so a combo without a choice and one with
// code 0 give the same result.
int comboZahl(const getcombobox *c)
{
    return c->wert().toString().trimmed().toInt();
}

// The bound column is counted from 1: with the row {"Alle", "A"} and `gebunden` 2, wert() gives
// "A". A width of 0 in `breiten` keeps that column out of sight, so "140,0" shows the text and
// hides the letter.
void auswahlCombo(getcombobox *c, const QString &breiten, const QList<QList<QVariant>> &zeilen, int gebunden,
                  bool leer)
{
    c->setSpaltenbreiten(breiten);
    c->setGebundeneSpalte(gebunden);
    c->setZeilen(zeilen);
    c->darfleersein = leer;
}

// Only the text ".T." counts as on, in either case and with blanks around it. Other text, an empty
// setting included, gives false.
bool einzeln(const char *einstellung)
{
    return ProjektUmgebung().text(QString::fromLatin1(einstellung)).trimmed().toLower() == u".t.";
}

} // namespace

// The position arguments are only stored here and take effect in Init. Child widgets get a parent
// on creation, so Qt deletes them with the form.
torech::torech(const QVariant &pnTop, const QVariant &pnLeft, QWidget *parent)
    : frmbasisform(QStringLiteral("torech"), parent), m_top(pnTop), m_left(pnLeft)
{
    setObjectName(QStringLiteral("torech"));
    setWindowTitle(QStringLiteral("Recherche"));
    setModal(true);
    auto &cursors = DataEnvironment().cursors();
    // Each row holds the alias, then the two names handed to tabellenObjekt. The alias differs
    // from the table name only for "stra" and "orts"; strasse and ortsteil are entered a second
    // time under their own names.
    const char *const tabellen[][3] = {{"auftkopf", "auftkopf", "auftkopf_1"}, {"kund", "kund", "kund_1"},
                                       {"abam", "abam", "abam_1"},             {"hhst", "hhst", "hhst_1"},
                                       {"aart", "aart", "aart_1"},             {"obje", "obje", "obje_1"},
                                       {"stra", "strasse", "strasse_1"},       {"orts", "ortsteil", "ortsteil_1"},
                                       {"kost", "kost", "kost_1"},             {"strasse", "strasse", "strasse_1"},
                                       {"ortsteil", "ortsteil", "ortsteil_1"}, {"auftdisp", "auftdisp", "auftdisp_2"}};
    int n = 1;
    for (const auto &t : tabellen) {
        // The names run from Cursor1 to Cursor12 by position, so a row inserted in the middle
        // renames the cursors after it. Append new rows at the end if a name must stay the same.
        const QByteArray name = "Cursor" + QByteArray::number(n++);
        vz::db::CursorObject c = vz::kl::tabellenObjekt(name.constData(), t[1], t[2], true);
        c.alias = QString::fromLatin1(t[0]);
        cursors.append(c);
    }
    // Has to match an alias from the table above; it is that of the first row.
    InitialSelectedAlias = QStringLiteral("auftkopf");

    // Callers pass the same y for a label and its field. The offset of 2 centres the 18 pixel
    // label beside a 22 pixel combo: at y 80 the label covers 82 to 100 and the combo 80 to 102.
    const auto beschriftung = [](QWidget *eltern, const QString &text, int x, int y, int b = 60) {
        auto *l = new labfuehrungstext(text, eltern);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    // Controls placed in a frame use coordinates relative to it: a field at 45, 24 in a frame at
    // 10, 10 appears at 55, 34 of the form.
    const auto rahmen = [this](const char *name, const QString &titel, int x, int y, int b, int h) {
        auto *g = new QGroupBox(titel, this);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(x, y, b, h);
        return g;
    };
    // `klasse` must name a lookup class that suchenErzeugen can build, because the result is used
    // at once.
    const auto lookup = [](const char *klasse, const char *name, QWidget *eltern, int x, int y, int b) {
        suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), eltern);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(x, y, b, 24);
        return f;
    };
    const auto combo = [](const char *name, QWidget *eltern, int x, int y, int b) {
        auto *c = new getcombobox(eltern);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, b, 22);
        return c;
    };
    const auto alle = [](const char *name, QWidget *eltern, int x, int y) {
        auto *k = new cmdbutton(eltern);
        k->setObjectName(QString::fromLatin1(name));
        k->setCaption(QStringLiteral("Alle"));
        k->setGeometry(x, y, 84, 26);
        return k;
    };

    resize(820, 640);
    // ---- order header
    fraAuftraege = rahmen("fraAuftraege", QStringLiteral(" Aufträge "), 10, 10, 800, 60);
    beschriftung(fraAuftraege, QStringLiteral("Von"), 10, 24, 30);
    getVonAuft_Nr = lookup("suchenauftragneu", "getVonAuft_Nr", fraAuftraege, 45, 24, 300);
    beschriftung(fraAuftraege, QStringLiteral("Bis"), 360, 24, 30);
    getBisAuft_Nr = lookup("suchenauftragneu", "getBisAuft_Nr", fraAuftraege, 395, 24, 300);
    butAlleAuftkopf = alle("butAlleAuftkopf", fraAuftraege, 706, 23);

    beschriftung(this, QStringLiteral("Dauer/Einzel"), 20, 80, 90);
    getcboKz = combo("getcboKz", this, 110, 80, 140);
    // The letters are what kriterien reads, so they must stay in step with the search. The same
    // letter means different things per combo: "E" is a single order here, external in getcboTyp
    // and urgent only in getcboEilauftrag.
    auswahlCombo(getcboKz, QStringLiteral("140,0"),
                 {{QStringLiteral("Alle"), QStringLiteral("A")},
                  {QStringLiteral("Daueraufträge"), QStringLiteral("D")},
                  {QStringLiteral("Einzelaufträge"), QStringLiteral("E")}},
                 2, false);
    beschriftung(this, QStringLiteral("Status"), 270, 80, 50);
    // Stays without rows until Init reads them from the settings.
    getcboAuftstatus = combo("getcboAuftstatus", this, 320, 80, 140);
    beschriftung(this, QStringLiteral("In-/Extern"), 480, 80, 70);
    getcboTyp = combo("getcboTyp", this, 550, 80, 100);
    auswahlCombo(getcboTyp, QStringLiteral("100,0"),
                 {{QStringLiteral("Alle"), QStringLiteral("A")},
                  {QStringLiteral("Intern"), QStringLiteral("I")},
                  {QStringLiteral("Extern"), QStringLiteral("E")}},
                 2, false);
    beschriftung(this, QStringLiteral("Eilauftrag"), 20, 110, 90);
    getcboEilauftrag = combo("getcboEilauftrag", this, 110, 110, 140);
    auswahlCombo(getcboEilauftrag, QStringLiteral("140,0"),
                 {{QStringLiteral("Alle"), QStringLiteral("A")}, {QStringLiteral("nur Eilaufträge"), QStringLiteral("E")}},
                 2, false);

    QGroupBox *fraKunde = rahmen("fraKunde", QStringLiteral(" Kunde "), 10, 140, 800, 55);
    getKund_Nr = lookup("suchenkund", "getKund_Nr", fraKunde, 45, 22, 400);

    QGroupBox *fraAbam = rahmen("fraAbam", QStringLiteral(" Ämter / Abteilungen "), 10, 200, 800, 55);
    beschriftung(fraAbam, QStringLiteral("Von"), 10, 22, 30);
    getVonAbam_Nr = lookup("suchenabam", "getVonAbam_Nr", fraAbam, 45, 22, 300);
    beschriftung(fraAbam, QStringLiteral("Bis"), 360, 22, 30);
    getBisAbam_Nr = lookup("suchenabam", "getBisAbam_Nr", fraAbam, 395, 22, 300);
    butAlleAbam = alle("butAlleAbam", fraAbam, 706, 21);

    QGroupBox *fraHhst = rahmen("fraHhst", QStringLiteral(" Unterabschnitte "), 10, 260, 800, 55);
    beschriftung(fraHhst, QStringLiteral("Von"), 10, 22, 30);
    getVonHhst_Nr = lookup("suchenhhst", "getVonHhst_Nr", fraHhst, 45, 22, 300);
    beschriftung(fraHhst, QStringLiteral("Bis"), 360, 22, 30);
    getBisHhst_Nr = lookup("suchenhhst", "getBisHhst_Nr", fraHhst, 395, 22, 300);
    // Both ends of the range get the same type, so they choose from the same kind of entry;
    // kriterien hands them on as vonUhstNr and bisUhstNr.
    for (suchenfeld *f : {getVonHhst_Nr, getBisHhst_Nr})
        f->setEigenschaft(QStringLiteral("typ"), QStringLiteral("U"));
    butAlleHhst = alle("butAlleHhst", fraHhst, 706, 21);

    // ---- dispositions
    QGroupBox *fraZeitraum = rahmen("fraZeitraum", QStringLiteral(" Zeitraum "), 10, 320, 400, 55);
    beschriftung(fraZeitraum, QStringLiteral("von"), 10, 22, 30);
    getVonDatum = new getdatumkalender(fraZeitraum);
    getVonDatum->setObjectName(QStringLiteral("getVonDatum"));
    getVonDatum->setGeometry(45, 20, 140, 26);
    beschriftung(fraZeitraum, QStringLiteral("bis"), 200, 22, 30);
    getBisDatum = new getdatumkalender(fraZeitraum);
    getBisDatum->setObjectName(QStringLiteral("getBisDatum"));
    getBisDatum->setGeometry(235, 20, 140, 26);

    QGroupBox *fraDispstatus = rahmen("fraDispstatus", QStringLiteral(" Dispositionsstatus"), 420, 320, 390, 55);
    Getcbodispstatus1 = new getcbodispstatus(fraDispstatus);
    Getcbodispstatus1->setObjectName(QStringLiteral("Getcbodispstatus1"));
    Getcbodispstatus1->setGeometry(10, 22, 200, 22);

    QGroupBox *fraAart = rahmen("fraAart", QStringLiteral(" Tätigkeit "), 10, 380, 400, 55);
    getAart_Nr = lookup("suchenaart", "getAart_Nr", fraAart, 10, 22, 380);
    beschriftung(this, QStringLiteral("Betrieb"), 430, 400, 60);
    getcboFirm_Nr = combo("getcboFirm_Nr", this, 490, 400, 300);

    QGroupBox *fraObje = rahmen("fraObje", QStringLiteral(" Objekt "), 10, 440, 800, 80);
    getObje = lookup("suchenobje", "getObje", fraObje, 10, 20, 780);
    // Replaces the usual height of 24, since this lookup has further ones embedded (getStra,
    // getOrts, getKost), which kriterien reads. It ends at 74 within the frame's 80.
    getObje->setFixedHeight(54);

    QGroupBox *fraPers = rahmen("fraPers", QStringLiteral(" Personen "), 10, 525, 400, 55);
    getcboTepe_nr = combo("getcboTepe_nr", fraPers, 10, 22, 280);
    chkPersEinzeln = new getkontroll(fraPers);
    chkPersEinzeln->setObjectName(QStringLiteral("chkPersEinzeln"));
    chkPersEinzeln->setCaption(QStringLiteral("Einzeln"));
    chkPersEinzeln->setGeometry(300, 22, 90, 22);
    QGroupBox *fraFuma = rahmen("fraFuma", QStringLiteral(" Fuhrpark/Maschinen "), 420, 525, 390, 55);
    getcboTefm_nr = combo("getcboTefm_nr", fraFuma, 10, 22, 270);
    chkFumaeinzeln = new getkontroll(fraFuma);
    chkFumaeinzeln->setObjectName(QStringLiteral("chkFumaeinzeln"));
    chkFumaeinzeln->setCaption(QStringLiteral("Einzeln"));
    chkFumaeinzeln->setGeometry(290, 22, 90, 22);

    Butweiterabbrechen = new butweiterabbrechen(this);
    Butweiterabbrechen->setObjectName(QStringLiteral("Butweiterabbrechen"));
    Butweiterabbrechen->setGeometry(600, 592, 210, 36);
    // The result can be dropped: on success zusammenstellen leaves the form itself, and on false
    // the form stays open for another try.
    Butweiterabbrechen->Command1->setClick([this](bool) { zusammenstellen(); });

    butAlleAuftkopf->setClick([this](bool) { alleAuftraege(); });
    butAlleAbam->setClick([this](bool) { alleAemter(); });
    butAlleHhst->setClick([this](bool) { alleUnterabschnitte(); });
    // toggled also fires when code changes the box, not just on a click, which is why Init blocks
    // signals while it sets the starting state.
    connect(chkPersEinzeln, &QCheckBox::toggled, this, [this] { personenListe(); });
    connect(chkFumaeinzeln, &QCheckBox::toggled, this, [this] { fumaListe(); });
}

torech::~torech() = default;

// Returns false when the base class fails or the firm list cannot be read. A failure in one of the
// two lists loaded at the end is reported but does not stop the form.
bool torech::Init()
{
    if (!frmbasisform::Init())
        return false;
    // move takes x before y, the reverse of the constructor's order: pnTop 50 and pnLeft 200 give
    // move(200, 50). With just one of them given, the position is left alone.
    if (m_top.isValid() && m_left.isValid())
        move(m_left.toInt(), m_top.toInt());
    // An invalid QDate clears the field, so the period starts without limits entered.
    getVonDatum->getDatum->setDatum(QDate());
    getBisDatum->getDatum->setDatum(QDate());
    getcboKz->setWert(QStringLiteral("A"));
    getcboTyp->setWert(QStringLiteral("A"));
    getcboEilauftrag->setWert(QStringLiteral("A"));
    getcboAuftstatus->setSpaltenbreiten(QStringLiteral("140,0"));
    getcboAuftstatus->setGebundeneSpalte(2);
    getcboAuftstatus->setWerteliste(ProjektUmgebung().text(QStringLiteral("kopfstati")));
    // With no status chosen, comboZahl turns the empty value into 0 for the criteria.
    getcboAuftstatus->setWert(QString());
    auto werke = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\", \"firm_nr\" FROM {firm} ORDER BY \"firm_nr\"")));
    if (!werke) {
        glDatenfehler(werke.error());
        return false;
    }
    // The column order of the SELECT matters here: "bez" is shown, and the hidden second column
    // "firm_nr" is the bound value. The firm may stay empty.
    auswahlCombo(getcboFirm_Nr, QStringLiteral("300,0"), werke->rows, 2, true);
    getcboFirm_Nr->setWert(QString());
    {
        // Without the blockers, a box that changes state would load its list here and again below.
        // The inner block ends their life before the lists are loaded, so later clicks signal
        // normally.
        const QSignalBlocker a(chkPersEinzeln), b(chkFumaeinzeln);
        chkPersEinzeln->setWert(einzeln("Einzelpers"));
        chkFumaeinzeln->setWert(einzeln("Einzelfuma"));
    }
    // Called explicitly because toggled is not emitted when a box already has the wanted state.
    // Both calls read their box, so they must follow the setting above.
    personenListe();
    fumaListe();
    return true;
}

// Single rows join both name parts into one shown column and bind the number in the second: name1
// "Ab  " and name2 "Cd" show as "Ab Cd".
void torech::personenListe()
{
    auswahlListe(getcboTepe_nr, chkPersEinzeln->wert().toBool(),
                 QStringLiteral("SELECT \"name1\", \"name2\", \"pers_nr\" FROM {pers} ORDER BY \"name1\", \"name2\""),
                 QStringLiteral("tepekopf"), QStringLiteral("280,0"), 2, [](const QList<QVariant> &z) {
                     return QList<QVariant>{QVariant(vz::ohneRandBlanks(z.value(0).toString()) + u' '
                                                     + vz::ohneRandBlanks(z.value(1).toString())),
                                            z.value(2)};
                 });
}

// The bound key of a single row has a fixed width of 21: one character of satzart, then fuma_nr
// padded or cut to 20. "F" and "12" give "F12" followed by 18 blanks. kriterien relies on this
// layout and keeps the blanks.
void torech::fumaListe()
{
    auswahlListe(getcboTefm_nr, chkFumaeinzeln->wert().toBool(),
                 QStringLiteral("SELECT \"bez1\", \"bez2\", \"satzart\", \"fuma_nr\" FROM {fuma} ORDER BY \"bez1\", \"bez2\""),
                 QStringLiteral("tefmkopf"), QStringLiteral("140,140,0"), 3, [](const QList<QVariant> &z) {
                     return QList<QVariant>{z.value(0), z.value(1),
                                            z.value(2).toString().leftJustified(1, u' ', true)
                                                + z.value(3).toString().leftJustified(20, u' ', true)};
                 });
}

// `teamTabelle` goes into the SQL text as it stands, so it must be a fixed table name, as both
// callers pass. `einzelZeile` must return as many columns as `einzelBreiten` lists, with the key
// at `einzelGebunden`. When the query fails, the combo is not touched.
void torech::auswahlListe(getcombobox *c, bool einzeln, const QString &einzelSql, const QString &teamTabelle,
                          const QString &einzelBreiten, int einzelGebunden,
                          const std::function<QList<QVariant>(const QList<QVariant> &)> &einzelZeile)
{
    // a team list shows its name and number and is bound to the number
    const QString sql = einzeln ? einzelSql
                                : QStringLiteral("SELECT \"bez\", \"team_nr\" FROM {%1} ORDER BY \"bez\", \"team_nr\"")
                                      .arg(teamTabelle);
    auto r = datensitzung()->query(vz::db::Query(sql));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // A team row carries its number twice, once to be seen and once as the hidden bound column:
    // "Nord" with number 12 becomes {"Nord", 12, 12}, with widths 200, 80 and 0.
    QList<QList<QVariant>> zeilen;
    zeilen.reserve(r->rows.size());
    for (const auto &z : r->rows)
        zeilen.append(einzeln ? einzelZeile(z) : QList<QVariant>{z.value(0), z.value(1), z.value(1)});
    if (einzeln)
        auswahlCombo(c, einzelBreiten, zeilen, einzelGebunden, true);
    else
        auswahlCombo(c, QStringLiteral("200,80,0"), zeilen, 3, true);
    // A choice from the previous list would be a key of the other kind, a team number among single
    // rows or the reverse, so it is dropped.
    c->setWert(QString());
}

// Only reads the controls. The ends of a range are passed on as entered, without being compared or
// swapped.
vz::auftrag::Recherchekriterien torech::kriterien() const
{
    vz::auftrag::Recherchekriterien k;
    k.vonAuftNr = schluessel(getVonAuft_Nr);
    k.bisAuftNr = schluessel(getBisAuft_Nr);
    k.kz = ersterBuchstabe(getcboKz);
    k.status = comboZahl(getcboAuftstatus);
    k.typ = ersterBuchstabe(getcboTyp);
    k.nurEilauftraege = comboText(getcboEilauftrag) == u"E";
    k.kundNr = schluessel(getKund_Nr);
    k.vonAbamNr = schluessel(getVonAbam_Nr);
    k.bisAbamNr = schluessel(getBisAbam_Nr);
    k.vonUhstNr = schluessel(getVonHhst_Nr);
    k.bisUhstNr = schluessel(getBisHhst_Nr);
    k.vonDatum = getVonDatum->getDatum->datum();
    k.bisDatum = getBisDatum->getDatum->datum();
    k.dispstatus = comboZahl(Getcbodispstatus1);
    k.aartNr = schluessel(getAart_Nr);
    k.firmNr = comboText(getcboFirm_Nr);
    k.objeNr = schluessel(getObje);
    // The embedded lookups are found by object name; schluessel turns a missing one into an empty
    // key.
    k.straNr = schluessel(getObje->eingebettet(QStringLiteral("getStra")));
    // This key is numeric, unlike its neighbours. It is assigned only when one is entered,
    // otherwise ortsNr keeps the value the struct starts with; converting an empty key would give
    // 0.
    if (const suchenfeld *o = getObje->eingebettet(QStringLiteral("getOrts")); o && !o->schluesselLeer())
        k.ortsNr = o->schluessel().toDouble();
    k.kostNr = schluessel(getObje->eingebettet(QStringLiteral("getKost")));
    k.persEinzeln = chkPersEinzeln->wert().toBool();
    k.personen = vz::db::trimRight(getcboTepe_nr->wert().toString());
    k.fumaEinzeln = chkFumaeinzeln->wert().toBool();
    // For a single row the trailing blanks belong to the 21 character key from fumaListe and must
    // survive; a team number is trimmed.
    k.fuma = k.fumaEinzeln ? getcboTefm_nr->wert().toString() : vz::db::trimRight(getcboTefm_nr->wert().toString());
    // A key of nothing but blanks counts as no choice, so the search sees a truly empty string.
    if (vz::db::trimRight(k.fuma).isEmpty())
        k.fuma.clear();
    return k;
}

bool torech::zusammenstellen()
{
    // Holding the pointer for the whole run keeps the session alive and makes the search, the
    // working cursors and the result form use the same one.
    const std::shared_ptr<vz::db::Session> s = datensitzung();
    auto e = vz::auftrag::rechercheLesen(*s, kriterien());
    if (!e) {
        glDatenfehler(e.error());
        return false;
    }
    // Tested before the cursors are made, so a search without hits creates none.
    if (e->auftraege.isEmpty()) {
        glMeldung(vz::auftrag::keineAuftraegeText());
        return false;
    }
    if (const vz::db::Status st = vz::auftrag::rechercheCursorAnlegen(*s, *e); !st) {
        glDatenfehler(st.error());
        return false;
    }
    // The cursors must exist by now, because the result form works in the session they were made
    // in.
    torechgrOeffnen(s, e->bereich());
    Verlassen();
    return true;
}

void torech::alleAuftraege()
{
    auto b = vz::auftrag::auftragsbereich(*datensitzung());
    if (!b) {
        glDatenfehler(b.error());
        return;
    }
    // The text is trimmed for display while the key keeps its value as read; kriterien trims it
    // later. If the range cannot be read, both fields keep their contents.
    getVonAuft_Nr->textUndSchluessel(vz::db::trimRight(b->von), b->von);
    getBisAuft_Nr->textUndSchluessel(vz::db::trimRight(b->bis), b->bis);
}

void torech::alleAemter()
{
    auto b = vz::auftrag::aemterbereich(*datensitzung());
    if (!b) {
        glDatenfehler(b.error());
        return;
    }
    // Both keys are set first and the fields refreshed afterwards, so the refresh works with the
    // new values. A failed read returns earlier and leaves the old range.
    getVonAbam_Nr->setSchluessel(b->von);
    getBisAbam_Nr->setSchluessel(b->bis);
    getVonAbam_Nr->Refresh();
    getBisAbam_Nr->Refresh();
}

void torech::alleUnterabschnitte()
{
    auto b = vz::auftrag::unterabschnittsbereich(*datensitzung());
    if (!b) {
        glDatenfehler(b.error());
        return;
    }
    // Same order as in alleAemter: keys first, then the refresh.
    getVonHhst_Nr->setSchluessel(b->von);
    getBisHhst_Nr->setSchluessel(b->bis);
    getVonHhst_Nr->Refresh();
    getBisHhst_Nr->Refresh();
}

void torechAnmelden()
{
    // Each call builds a new form on the stack, which lives until runModal returns, so no criteria
    // carry over to the next call. QList::value gives an invalid QVariant for a missing argument,
    // and Init then leaves the position alone.
    vz::kl::formAnmelden(QStringLiteral("torech"), [](const QVariantList &a) {
        torech form(a.value(0), a.value(1));
        vz::ui::formRunner().runModal(form);
    });
    torechgrAnmelden();
}
