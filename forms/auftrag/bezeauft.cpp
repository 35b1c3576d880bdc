/*
 * Shows a modal dialog for one order line and edits that line directly in the caller's working
 * cursor, whose row number is kept so that each read and write lands on the same row. The
 * constructor builds and wires the controls, Init loads the row or appends a new header and line
 * under a reserved number, and the handlers write entries back as fields are left. "Weiter" checks
 * the entries, saves a new header, completes the line and books surcharge values for the team;
 * "Abbrechen" and closing a new order undo what Init added. The cursors have to exist in the
 * caller's session before Init runs, and the flags for leaving and for being finished decide which
 * checks and clean-up steps still apply.
 */
#include "forms/auftrag/bezeauft.h"

#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/bloecke.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/listenleser.h"
#include "klassen/projekt/projektlabels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/textbausteine.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/farbtext.h"
#include "programs/bhutil46/appnummern.h"
#include "programs/bhutil46/bhbudget.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// These names have to equal the literals in bezeauftArbeitscursorAnlegen, because Init and
// zeitwerteSchreiben find the cursors by name in the session.
const QString kAuft = QStringLiteral("curTempAuft");
const QString kTePers = QStringLiteral("curTempTePers");
const QString kZeitwert = QStringLiteral("curTempZeitwert");
// Setting through which the vehicle form returns its choice; Weiter empties it before and after
// use, so that one selection cannot leak into the next.
const QString kToAwKey = QStringLiteral("toawkey");

// The form becomes the parent and so deletes the field. A length of 0 leaves the limit of
// QLineEdit as it is. The name is copied into a QString, so the text passed in need not outlive
// the call.
QLineEdit *textfeld(QWidget *form, const char *name, int x, int y, int breite, int laenge = 0)
{
    auto *f = new QLineEdit(form);
    f->setObjectName(QString::fromLatin1(name));
    if (laenge > 0)
        f->setMaxLength(laenge);
    f->setGeometry(x, y, breite, 22);
    return f;
}

// Placed 3 pixels lower than the field it belongs to, so that the caption lines up with the text
// inside a field 22 pixels high. The form owns the label, and no pointer to it is kept.
void beschriftung(QWidget *form, const QString &text, int x, int y, int breite = 90)
{
    auto *l = new labfuehrungstext(text, form);
    l->setGeometry(x, y + 3, breite, 18);
}

// Writes a decimal comma and no thousands separator: 2.5 with 4 places becomes "2,5000", and
// 1234.5 with the default 2 places becomes "1234,50".
QString zahlText(double wert, int stellen = 2)
{
    return QString::number(wert, 'f', stellen).replace(u'.', u',');
}

// Makes values from fixed-width columns comparable and usable as keys. An invalid value, such as
// the one feld returns without a row, becomes an empty string, so callers need only one test for
// "nothing there".
QString trimmed(const QVariant &v)
{
    return v.toString().trimmed();
}

} // namespace

// Creates the three working cursors in the given session, one after the other, and answers false
// at the first that fails. Init refuses to open without the order cursor, while zeitwerteSchreiben
// simply does nothing when one of the other two is absent.
bool bezeauftArbeitscursorAnlegen(vz::db::Session &s)
{
    auto a = s.createCursor(
        QStringLiteral("curTempAuft"),
        QStringLiteral("AUFT_NR C (20),KZ L,TYP L,STATUS N (1,0),DISPSTATUS N (1,0),DATUM D,DISPDATUM D,"
                       "DISP_NR N (6,0),VON C (5),VONFV C (1),BIS C (5),BISFV C (1),ANZSTD N (8,2),TEXT1 M,"
                       "AUFT_TEXT M,EINSATZORT M,DFIRM_NR C (10),DAART_NR C (10),DOBJE_NR C (20),"
                       "DSTRA_NR C (10),DORTS_NR N (10,0),DKOST_NR C (20),ABAM_NR C (10),UHST_NR C (20),"
                       "UHST_NRMAT C (20),EHST_NR C (20),KUND_NR C (10),AKZ C (20),ANSPRECH C (50),"
                       "USER_NR C (10),USER_NAME C (30),KARB_NR C (10),MENGE N (15,4),EINHEIT N (3,0),"
                       "ZKTO_NR1 C (10),ZKTO_NR2 C (10),ZKTO_NR3 C (10),ZKTO_NR4 C (10),ZKTO_NR5 C (10),"
                       "ZS1 N (8,2),ZS2 N (8,2),ZS3 N (8,2),ZS4 N (8,2),ZS5 N (8,2),ZSBG1 N (10,2),"
                       "ZSBG2 N (10,2),ZSBG3 N (10,2),ZSBG4 N (10,2),ZSBG5 N (10,2),TOUR_NR C (10),"
                       "ANZEIGE C (1),LKOPFNEU L,LDISPNEU L,ERLEDIGT L,AUFT M,VONBIS C (13),GEAENDERT L,"
                       "FUMABUCH L,SATZART C (1),FUMA_NR C (20),RGART C (1),WIESATZ N (1,0)"));
    if (!a)
        return false;
    auto t = s.createCursor(QStringLiteral("curTempTePers"), QStringLiteral("PERS_NR C (10),BUCHEN L"));
    if (!t)
        return false;
    // The widths here are part of the search key. With curAuze_2 a key is 10 + 10 + 20 + 6 = 46
    // characters long, and zeitwerteSchreiben pads its parts to exactly these widths; changing a
    // column here means changing the padding there as well.
    auto z = s.createCursor(QStringLiteral("curTempZeitwert"),
                            QStringLiteral("PERS_NR C (10),AUFT_NR C (20),DISP_NR N (6,0),ZKTO_NR C (10),"
                                           "WERT N (10,2),STATUS N (1,0),SCHUTZ N (1,0),ZKTOTYP N (2,0),"
                                           "LOBETYP N (1,0)"),
                            {{QStringLiteral("curAuze_1"), QStringLiteral("pers_nr+zkto_nr")},
                             {QStringLiteral("curAuze_2"),
                              QStringLiteral("pers_nr+zkto_nr+auft_nr+STR(disp_nr,6)")}});
    return bool(z);
}

// Builds and connects the controls but reads no order data; that is left to Init, which can fail
// and answer false. The number of arguments is passed along because Init chooses the heading by
// it.
EingabeAuftrag::EingabeAuftrag(QObject *poHaupt, bool plNeu, const QDate &pdDatum, bool plNeuedisp, bool plAendern,
                               int argumente, QWidget *parent)
    : frmbasisform(QStringLiteral("bezeauft"), parent), m_haupt(poHaupt), m_neu(plNeu), m_datum(pdDatum),
      m_neuedisp(plNeuedisp), m_aendern(plAendern), m_argumente(argumente)
{
    setWindowTitle(QStringLiteral("Eingabe Auftrag"));
    setModal(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    cProgrammname = QStringLiteral("bezeauft");
    // The dialog has to work in the caller's session, because the cursors that Init looks up live
    // there. The current session is taken only when the caller is no glFormDaten or has no session
    // to offer.
    std::shared_ptr<vz::db::Session> sitzung;
    if (auto *daten = dynamic_cast<glFormDaten *>(poHaupt))
        sitzung = daten->datensitzung();
    datenumgebungImAufrufer(sitzung ? sitzung : vz::db::currentSession());

    // the time and the surcharge area in the colours of the booking forms
    auto flaeche = [this](const char *name, const char *einstellung, const char *standard, const QRect &r) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        // A setting that cannot be read as a colour falls back to the standard text. That fallback
        // is dereferenced without a test, so each literal passed in has to be a colour that
        // farbeAusText can read.
        const auto farbe = vz::ui::farbeAusText(ProjektUmgebung().text(QString::fromLatin1(einstellung)));
        QPalette p = w->palette();
        p.setColor(QPalette::Window, farbe ? *farbe : *vz::ui::farbeAusText(QString::fromLatin1(standard)));
        w->setPalette(p);
        w->setAutoFillBackground(true);
        w->setGeometry(r);
        return w;
    };
    // The coloured areas are created before the fields they lie behind. Qt stacks later siblings
    // on top of earlier ones, so creating them afterwards would cover the fields.
    shpZeiten = flaeche("shpZeiten", "veauftpeColorZeiten", "253,232,217", QRect(5, 60, 530, 60));
    shpZeitkonten = flaeche("shpZeitkonten", "veauftpeColorZeitkonten", "250,170,112", QRect(5, 348, 530, 142));

    labdispneu = new QLabel(this);
    labdispneu->setObjectName(QStringLiteral("labdispneu"));
    labdispneu->setGeometry(10, 8, 200, 20);
    beschriftung(this, QStringLiteral("Auftrag"), 10, 34);
    txtAuft_nr = textfeld(this, "txtAuft_nr", 100, 34, 150, 20);
    txtAuft_nr->setEnabled(false);
    Getdatumwtag1 = new getdatumwtag(this);
    Getdatumwtag1->setObjectName(QStringLiteral("Getdatumwtag1"));
    Getdatumwtag1->setGeometry(255, 34, 180, 22);
    Getdatumwtag1->Getdatum->setEnabled(false);
    chkTyp = new QCheckBox(QStringLiteral("Auftrag-Extern"), this);
    chkTyp->setObjectName(QStringLiteral("chkTyp"));
    chkTyp->setGeometry(438, 34, 120, 22);

    beschriftung(this, QStringLiteral("Zeit"), 10, 64);
    beschriftung(this, QStringLiteral("Beginn"), 100, 64, 60);
    Getzeit1 = new getzeit(this);
    Getzeit1->setObjectName(QStringLiteral("Getzeit1"));
    Getzeit1->setGeometry(160, 64, 60, 22);
    beschriftung(this, QStringLiteral("Ende"), 230, 64, 50);
    Getzeit2 = new getzeit(this);
    Getzeit2->setObjectName(QStringLiteral("Getzeit2"));
    Getzeit2->setGeometry(280, 64, 60, 22);
    txtBisfv = textfeld(this, "txtBisfv", 345, 64, 25, 1);
    txtBisfv->setEnabled(false);
    txtIst1 = textfeld(this, "txtIst1", 380, 64, 70);
    // Click focus keeps the gross hours out of the Tab order. The value normally follows from the
    // two times, but it can still be typed for a line without times, and pauseVerlassen then
    // calculates from it.
    txtIst1->setFocusPolicy(Qt::ClickFocus);
    beschriftung(this, QStringLiteral("Pause"), 100, 94, 60);
    txtPause = textfeld(this, "txtPause", 160, 94, 70);
    beschriftung(this, QStringLiteral("Ist"), 240, 94, 40);
    getIst = textfeld(this, "getIst", 280, 94, 80);

    // activity (deactivated ones neither typed nor listed), quantity, unit
    beschriftung(this, QStringLiteral(" Tätigkeit "), 10, 124);
    getAart = vz::kl::suchenErzeugen(QStringLiteral("suchenaart"), this);
    getAart->setObjectName(QStringLiteral("getAart"));
    getAart->setEigenschaft(QStringLiteral("deaktiv"), true);
    getAart->setGeometry(100, 124, 260, 22);
    beschriftung(this, QStringLiteral("Menge"), 370, 124, 50);
    getMenge = textfeld(this, "getMenge", 420, 124, 110, 15);
    // The signal comes from Return or from leaving the field, not from setText. Code that changes
    // the shown quantity therefore has to write "menge" itself, as aartGefunden and objeaart do.
    connect(getMenge, &QLineEdit::editingFinished, this, [this] { setze("menge", glListVal(getMenge->text())); });
    beschriftung(this, QStringLiteral("Leistungsverz."), 10, 150);
    getKarb_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenkarb"), this);
    getKarb_Nr->setObjectName(QStringLiteral("getKarb_Nr"));
    // Restricts the lookup through its "lv" property; Init adds the order number as a second
    // property before it sets the key.
    getKarb_Nr->setEigenschaft(QStringLiteral("lv"), QStringLiteral("L"));
    getKarb_Nr->setGeometry(100, 150, 260, 22);
    beschriftung(this, QStringLiteral("Einheit"), 370, 150, 50);
    getcboEinheit = new getcboeinheit(this);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    getcboEinheit->setEnabled(false);
    getcboEinheit->setGeometry(420, 150, 110, 22);

    // the object with street, district and cost centre
    getObjekt = vz::kl::suchenErzeugen(QStringLiteral("suchenobje"), this);
    getObjekt->setObjectName(QStringLiteral("getObjekt"));
    getObjekt->setGeometry(10, 178, 520, 72);
    // The cost centre field is embedded in the object lookup and is not created here; the pointer
    // is kept because Init, objektUebernehmen and Weiter use it directly.
    getKost = getObjekt->eingebettet(QStringLiteral("getKost"));
    if (auto *l = qobject_cast<vz::kl::Beschriftung *>(getObjekt->member(QStringLiteral("labObje"))))
        l->setCaption(QStringLiteral(" ") + vz::kl::installationsWort("labObje", "Objekt") + QStringLiteral(" "));
    // With this setting at "1" the district is skipped by Tab but can still be reached with the
    // mouse; the street follows the same rule with its own setting.
    if (ProjektUmgebung().text(QStringLiteral("tabort")).trimmed() == u"1")
        getObjekt->eingebettet(QStringLiteral("getOrts"))->textfeld()->setFocusPolicy(Qt::ClickFocus);
    if (ProjektUmgebung().text(QStringLiteral("tabstrasse")).trimmed() == u"1")
        getObjekt->eingebettet(QStringLiteral("getStra"))->textfeld()->setFocusPolicy(Qt::ClickFocus);

    beschriftung(this, QStringLiteral(" Text "), 10, 256);
    txtAuft_text = new QPlainTextEdit(this);
    txtAuft_text->setObjectName(QStringLiteral("txtAuft_text"));
    txtAuft_text->setGeometry(100, 256, 430, 60);
    beschriftung(this, QStringLiteral(" Einsatzort "), 10, 322);
    getEinsatzort = textfeld(this, "getEinsatzort", 100, 322, 400);
    Cmdneu2 = new cmdbutton(this);
    Cmdneu2->setObjectName(QStringLiteral("Cmdneu2"));
    Cmdneu2->setCaption(QStringLiteral("+"));
    Cmdneu2->setToolTip(QStringLiteral("Neuen Datensatz anlegen"));
    Cmdneu2->setFocusPolicy(Qt::NoFocus);
    Cmdneu2->setClick([this](bool) { einsatzortAusStrasse(); });
    Cmdneu2->setGeometry(505, 322, 25, 22);
    vz::kl::textbausteineAnbieten(txtAuft_text, [this] { textbausteine(); });

    beschriftung(this, QStringLiteral("Zuschläge"), 10, 352);
    // The index runs from 0, while the control names and the row's fields count from 1, hence the
    // i + 1 throughout. The last line starts at 352 + 28 * 4 = 464 and ends at 486, just inside
    // the coloured area that ends at 348 + 142 = 490.
    for (int i = 0; i < 5; ++i) {
        const int y = 352 + 28 * i;
        getZkto[i] = vz::kl::suchenErzeugen(QStringLiteral("suchenzkto"), this);
        getZkto[i]->setObjectName(QStringLiteral("getZkto_ZS%1").arg(i + 1));
        getZkto[i]->setEigenschaft(QStringLiteral("typ"), 4);
        getZkto[i]->setGeometry(100, y, 200, 22);
        // The class's own click step has to run first, because it settles the key that
        // zuschlagskontoGewaehlt then reads. The follow-up also runs when nothing was found, so
        // that an emptied account clears its value in the row.
        getZkto[i]->eigenesKlicken = [this, i](int modus) {
            const bool gefunden = getZkto[i]->klassenKlicken(modus);
            zuschlagskontoGewaehlt(i);
            return gefunden;
        };
        getZkto[i]->eigenesLostFocus = [this, i] { zuschlagskontoGewaehlt(i); };
        // the account number alone
        getZkto[i]->eigenesRefresh = [this, i] { getZkto[i]->setText(getZkto[i]->schluesselText().trimmed()); };
        // The temporary string lives until the end of this statement, which is long enough because
        // textfeld copies the name.
        getZS[i] = textfeld(this, ("getZS" + std::to_string(i + 1)).c_str(), 305, y, 80);
        connect(getZS[i], &QLineEdit::editingFinished, this, [this, i] { zuschlagVerlassen(i); });
        sayZSBetrag[i] = new geteuro(this);
        sayZSBetrag[i]->setObjectName(QStringLiteral("sayZS%1Betrag").arg(i + 1));
        sayZSBetrag[i]->setMaske(QStringLiteral("#,###.## €"));
        sayZSBetrag[i]->setReadOnly(true);
        sayZSBetrag[i]->setFocusPolicy(Qt::NoFocus);
        sayZSBetrag[i]->setGeometry(390, y, 140, 22);
    }

    getctrlErledigt = new QCheckBox(QStringLiteral("Auftrag erledigt"), this);
    getctrlErledigt->setObjectName(QStringLiteral("getctrlErledigt"));
    getctrlErledigt->setToolTip(QStringLiteral("Den aktuellen Auftrag als erledigt kennzeichnen"));
    getctrlErledigt->setFocusPolicy(Qt::ClickFocus);
    getctrlErledigt->setGeometry(100, 498, 200, 22);
    GetPlanungErledigt = new QCheckBox(QStringLiteral("Planung erledigt"), this);
    GetPlanungErledigt->setObjectName(QStringLiteral("GetPlanungErledigt"));
    GetPlanungErledigt->setFocusPolicy(Qt::ClickFocus);
    GetPlanungErledigt->setGeometry(305, 498, 200, 22);

    // the order's own data: editable only for a new order
    const int rx = 560, fx = 670, fb = 240;
    beschriftung(this, QStringLiteral(" Auftrag-Intern"), rx, 8, 200);
    // a field of the right column, named, beside its caption
    auto rechts = [&]<class T>(T *feld, const char *name, QWidget *label, int y) {
        feld->setObjectName(QString::fromLatin1(name));
        label->setGeometry(rx, y + 3, fx - rx - 4, 18);
        feld->setGeometry(fx, y, fb, 22);
        return feld;
    };
    auto text = [this](const char *caption) { return new labfuehrungstext(QString::fromUtf8(caption), this); };
    cboFirm_nr = rechts(new getcbobetrieb(this), "cboFirm_nr", text("Betrieb"), 34);
    cboFirm_nr->setFocusPolicy(Qt::ClickFocus);
    txtAuftDatum = rechts(new getdatum(this), "txtAuftDatum", text("Datum"), 60);
    txtAuftDatum->setFocusPolicy(Qt::ClickFocus);
    // Overrides the full width given by the helper, so that the status combo fits beside the date:
    // it starts at 670 + 105 = 775, is 135 wide and ends at 910 like the other fields of the
    // column.
    txtAuftDatum->setGeometry(fx, 60, 100, 22);
    getcbokopfstatus1 = new getcbokopfstatus(this);
    getcbokopfstatus1->setObjectName(QStringLiteral("getcbokopfstatus1"));
    getcbokopfstatus1->setEnabled(false);
    getcbokopfstatus1->setGeometry(fx + 105, 60, fb - 105, 22);
    auto paar = [this] {
        auto *p = new getcbocbo(this);
        // Both halves report to the form's eventFilter, which checks the entry when the focus
        // leaves; without the filter the checks on leaving would not run.
        p->getKey_nr->setMaximumWidth(90);
        for (getcombobox *c : {p->getKey_nr, p->getBez})
            c->installEventFilter(this);
        return p;
    };
    getcbocbo1 = rechts(paar(), "getcbocbo1", new lababam(this), 86);
    getcbocbo1->getKey_nr->setSpaltenbreiten(QStringLiteral("80,250"));
    getcbocbo1->getBez->setSpaltenbreiten(QStringLiteral("250,80"));
    // The name combo lists the name before the number, so its second column is the bound one. Both
    // halves thus deliver the same key and can share the field "abam_nr".
    getcbocbo1->getBez->setGebundeneSpalte(2);
    getcbocbo3 = rechts(paar(), "getcbocbo3", new labuhst(this), 112);
    // The third column has width 0 and carries "hhst_nr", the key that is stored, while the user
    // sees "khhst" and the name. Binding column 3 in both combos keeps their values
    // interchangeable, and uhstListe has to keep that key in third place.
    getcbocbo3->getKey_nr->setSpaltenbreiten(QStringLiteral("80,250,0"));
    getcbocbo3->getBez->setSpaltenbreiten(QStringLiteral("250,80,0"));
    for (getcombobox *c : {getcbocbo3->getKey_nr, getcbocbo3->getBez})
        c->setGebundeneSpalte(3);
    cboEhst_nr = rechts(new getcombobox(this), "cboEhst_nr", new labehst(this), 138);
    cboEhst_nr->setSpaltenbreiten(QStringLiteral("250,80"));
    cboEhst_nr->setGebundeneSpalte(2);
    cboKund_Nr = rechts(new getcombobox(this), "cboKund_Nr", new labkund(this), 164);
    // The list has the joined name first and the customer key second; width 0 hides the key, and
    // column 2 is bound so that the key is what reaches the row.
    cboKund_Nr->setSpaltenbreiten(QStringLiteral("250,0"));
    cboKund_Nr->setGebundeneSpalte(2);
    cboKund_Nr->darfleersein = false;
    txtAkz = rechts(new gettext20(this), "txtAkz", text("Az."), 190);
    txtAnsprech = rechts(new gettext30(this), "txtAnsprech", text("Ansprechpartner"), 216);
    getcboRgart = rechts(new getcborgart(this), "getcboRgart", text("Rechnungsart"), 242);
    getcboRgart->setWerteliste(QStringLiteral("Sammelrechnung,S,Einzelrechnung,E"));
    getcboWiesatz = rechts(new getcbowiesatz(this), "getcboWiesatz", text("Satzart"), 268);
    cboUser_nr = rechts(new getcbouser(this), "cboUser_nr", text("Benutzer"), 294);
    cboUser_nr->setFocusPolicy(Qt::ClickFocus);
    cboDispstatus = rechts(new getcbodispstatus(this), "cboDispstatus", text("Dispo-Status"), 320);
    cboDispstatus->setEnabled(false);
    for (getcombobox *c : {static_cast<getcombobox *>(cboFirm_nr), cboKund_Nr})
        c->installEventFilter(this);

    // budget and rest in the money picture, never focused
    const QString geld = ProjektUmgebung().text(QStringLiteral("Pictwährung"));
    txtKstbudget = rechts(new geteuro(this), "txtKstbudget", text("Budget"), 352);
    getRest = rechts(new geteuro(this), "getRest", text("Rest"), 378);
    for (geteingabefeld *f : {txtKstbudget, getRest}) {
        // The mask from the settings is used as it stands; only a blank setting brings in the
        // default mask.
        f->setMaske(geld.trimmed().isEmpty() ? QStringLiteral("##,###,###.## €") : geld);
        f->setReadOnly(true);
        f->setFocusPolicy(Qt::NoFocus);
    }
    beschriftung(this, QStringLiteral("gebucht von:"), rx, 410);
    labUser_Name = new QLabel(this);
    labUser_Name->setObjectName(QStringLiteral("labUser_Name"));
    labUser_Name->setGeometry(fx, 413, fb, 18);

    // bound to the working row's fields
    const std::pair<vz::kl::GebundenesFeld *, const char *> bindungen[] = {
        {getcbocbo1->getKey_nr, "abam_nr"}, {getcbocbo1->getBez, "abam_nr"}, {getcbocbo3->getKey_nr, "uhst_nr"},
        {getcbocbo3->getBez, "uhst_nr"},    {cboEhst_nr, "ehst_nr"},         {cboKund_Nr, "kund_nr"},
        {cboFirm_nr, "dfirm_nr"},           {cboUser_nr, "user_nr"},         {getcboRgart, "rgart"},
        {getcboWiesatz, "wiesatz"},         {getcbokopfstatus1, "status"},   {cboDispstatus, "dispstatus"},
        {getcboEinheit, "einheit"},         {txtAkz, "akz"},                 {txtAnsprech, "ansprech"},
        {txtAuftDatum, "datum"}};
    // Each entry ties a control to a field of the working cursor, for instance "abam_nr" to
    // "curTempAuft.abam_nr". The source is set through the concrete class, so a control of a third
    // kind added to the table would be passed over silently. Controls not in the table, such as
    // the times, the text and the surcharges, are loaded by Init and written by their own
    // handlers.
    for (const auto &[f, feldname] : bindungen) {
        const QString quelle = kAuft + u'.' + QString::fromLatin1(feldname);
        if (auto *c = dynamic_cast<getcombobox *>(f))
            c->setControlSource(quelle);
        else if (auto *e = dynamic_cast<geteingabefeld *>(f))
            e->setControlSource(quelle);
    }

    butWeiter = new cmdbutton(this);
    butWeiter->setObjectName(QStringLiteral("butWeiter"));
    butWeiter->setCaption(QStringLiteral("\\<Weiter"));
    butWeiter->setClick([this](bool) { Weiter(); });
    butWeiter->setGeometry(700, 540, 100, 28);
    butWeiter->installEventFilter(this);
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("\\<Abbrechen"));
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    butAbbrechen->setGeometry(810, 540, 100, 28);
    resize(920, 580);

    connect(Getzeit1, &QLineEdit::editingFinished, this, [this] { zeitVerlassen(Getzeit1); });
    connect(Getzeit2, &QLineEdit::editingFinished, this, [this] { zeitVerlassen(Getzeit2); });
    connect(txtPause, &QLineEdit::editingFinished, this, [this] { pauseVerlassen(); });
    connect(getIst, &QLineEdit::editingFinished, this, [this] { istVerlassen(); });
    // The key goes into the row even when nothing was found, so that an emptied field empties the
    // row too. The order of the last two calls matters: aartGefunden sets unit and quantity for
    // the activity, and objeaart may then replace them with the values planned for this object.
    getAart->eigenesKlicken = [this](int modus) {
        const bool gefunden = getAart->klassenKlicken(modus);
        setze("dAart_nr", getAart->schluesselText().trimmed());
        if (gefunden && !getAart->schluesselLeer()) {
            aartGefunden();
            objeaart();
        }
        return gefunden;
    };
    getAart->eigenesLostFocus = [this] { setze("dAart_nr", getAart->schluesselText().trimmed()); };
    // The keys have to be in the row before objeaart runs, because it reads object and activity
    // from there and not from the controls. The place of work is taken from the object only when
    // the field is still blank, so typed text survives a change of object.
    getObjekt->eigenesKlicken = [this](int modus) {
        const bool gefunden = getObjekt->klassenKlicken(modus);
        objektUebernehmen();
        if (gefunden && !getObjekt->schluesselLeer()) {
            if (getEinsatzort->text().trimmed().isEmpty())
                if (const vz::db::Cursor *o = getObjekt->cursor(getObjekt->suchAlias()))
                    getEinsatzort->setText(vz::db::trimRight(o->value(QStringLiteral("einsatzort")).toString()));
            objeaart();
        }
        return gefunden;
    };
    getObjekt->eigenesLostFocus = [this] { objektUebernehmen(); };
    // the embedded lookups' own steps run first, then the line takes the keys
    for (const char *name : {"getStra", "getOrts", "getKost"}) {
        vz::kl::suchenfeld *e = getObjekt->eingebettet(QString::fromLatin1(name));
        auto vorher = e->eigenesKlicken;
        // The handler already installed on the embedded lookup is copied into the lambda and
        // called first; if there was none, the class's own step takes its place. Replacing it
        // outright would cut the lookup off from its own behaviour.
        e->eigenesKlicken = [this, e, vorher](int modus) {
            const bool gefunden = vorher ? vorher(modus) : e->klassenKlicken(modus);
            objektUebernehmen();
            return gefunden;
        };
        e->eigenesLostFocus = [this] { objektUebernehmen(); };
    }
    getKarb_Nr->eigenesKlicken = [this](int modus) {
        // The result of the class step is returned unchanged; karbGewaehlt only carries the
        // choice, or its removal, over to the line.
        const bool ergebnis = getKarb_Nr->klassenKlicken(modus);
        karbGewaehlt();
        return ergebnis;
    };
    // The clicked signal is used because setChecked does not raise it, so typGeaendert can put the
    // tick back without calling itself again. Moving the focus onto this box had silenced the
    // checks; after the click they are switched on again.
    connect(chkTyp, &QCheckBox::clicked, this, [this](bool an) {
        typGeaendert(an);
        abbrechen = false;
    });
    chkTyp->installEventFilter(this);
    butAbbrechen->installEventFilter(this);
    // the office pair: one office in both; the name combo's check
    connect(getcbocbo1->getKey_nr, &getcombobox::bestaetigt, this,
            [this] { getcbocbo1->getBez->setWert(getcbocbo1->getKey_nr->wert()); });
    // Checking here means that the list of expense posts already matches the office when the user
    // moves on. The number combo has no such call and is checked in eventFilter when it loses the
    // focus.
    connect(getcbocbo1->getBez, &getcombobox::bestaetigt, this, [this] {
        getcbocbo1->getKey_nr->setWert(getcbocbo1->getBez->wert());
        abamPruefen();
    });
    // the expense-post pair: one post in both
    connect(getcbocbo3->getKey_nr, &getcombobox::bestaetigt, this,
            [this] { getcbocbo3->getBez->setWert(getcbocbo3->getKey_nr->wert()); });
    connect(getcbocbo3->getBez, &getcombobox::bestaetigt, this,
            [this] { getcbocbo3->getKey_nr->setWert(getcbocbo3->getBez->wert()); });
}

EingabeAuftrag::~EingabeAuftrag() = default;

// ------------------------------------------------------------ the working row

vz::db::Cursor *EingabeAuftrag::zeile()
{
    if (!m_auft)
        return nullptr;
    // Other code may have moved the shared cursor, so it is brought back to the dialog's row
    // before each use. A kept row number of 0 means that there is no fixed row, and the cursor
    // stays where it is. If the row can no longer be reached the answer is null.
    if (m_auft->recno() != m_zeile && m_zeile != 0 && !m_auft->go(m_zeile))
        return nullptr;
    return m_auft;
}

// Without a row the result is an invalid value, which converts to an empty text, 0 or false.
// Callers rely on this and convert directly, without testing for a row first.
QVariant EingabeAuftrag::feld(const char *name)
{
    vz::db::Cursor *c = zeile();
    return c ? c->value(QString::fromLatin1(name)) : QVariant();
}

// Does nothing when there is no row. A refused write is reported to the user but not returned, so
// callers carry on as if it had succeeded and must not depend on the new value being there.
void EingabeAuftrag::setze(const char *name, const QVariant &wert)
{
    if (vz::db::Cursor *c = zeile()) {
        const auto r = c->replace(QString::fromLatin1(name), wert);
        if (!r)
            glDatenfehler(r.error());
    }
}

// The picture of an hours field: gross hours and pause "##.## Std", net
// hours "###.## Std".
QString EingabeAuftrag::stundenbild(const QLineEdit *f) const
{
    // Decided by comparing pointers: only the net field has room for three digits before the
    // point, and any other field passed in gets the two-digit picture.
    return f == getIst ? QStringLiteral("###.## Std") : QStringLiteral("##.## Std");
}

// Reads the text with the same picture that zeigeStunden writes, so the two are a pair. Text that
// cannot be read counts as 0 hours.
double EingabeAuftrag::stunden(const QLineEdit *f) const
{
    return vz::kl::zahlLesen(f->text(), vz::kl::zahlenbild(stundenbild(f)), vz::kl::Zahlzeichen{}).value_or(0);
}

// Changes only the display. Callers that calculate net hours store "anzstd" separately.
void EingabeAuftrag::zeigeStunden(QLineEdit *f, double wert)
{
    f->setText(vz::kl::zahlText(wert, vz::kl::zahlenbild(stundenbild(f)), vz::kl::Zahlzeichen{}).trimmed());
}

// An unfilled time may still contain its colon. With the colon and the blanks taken away nothing
// is left, and the result is empty, so callers can test a time with isEmpty; a filled one comes
// back with its colon.
QString EingabeAuftrag::zeitText(const getzeit *f) const
{
    QString t = f->wert().toString().trimmed();
    return t.remove(u':').trimmed().isEmpty() ? QString() : f->wert().toString().trimmed();
}

// Init takes its comparison text through this same function, so a difference found in Weiter is a
// real change of the text and not merely a different line ending.
QString EingabeAuftrag::buchungstext() const
{
    // stored with carriage return and line feed between the lines
    return txtAuft_text->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

// Reads a property of the calling form by its name. A missing caller or an unknown property gives
// an empty text; zeitenrechnen fetches the two pause keys this way.
QString EingabeAuftrag::hauptText(const char *name) const
{
    return m_haupt ? m_haupt->property(name).toString() : QString();
}

// ------------------------------------------------------------ opening

bool EingabeAuftrag::Init()
{
    if (!frmbasisform::Init())
        return false;
    auto s = datensitzung();
    // Both cursors belong to the caller and are only borrowed here; the dialog cannot work without
    // either of them, so it does not open.
    m_auft = s ? s->cursor(kAuft) : nullptr;
    m_kopf = s ? s->cursor(QStringLiteral("auftkopf")) : nullptr;
    if (!m_auft || !m_kopf) {
        glMeldung(QStringLiteral("Die Arbeitstabellen des Aufrufers fehlen (curTempAuft, auftkopf)."));
        return false;
    }
    (void)s->select(kAuft);
    // Fixes the row that feld and setze work on from now on. For a new order it is replaced below,
    // once the new row exists.
    m_zeile = m_auft->recno();

    // Callers passing fewer than five arguments get the plain heading. Otherwise it is red and
    // depends on m_neuedisp; the kind of order is added further down, giving for example "Neu
    // Einzel".
    if (m_argumente < 5) {
        labdispneu->setText(QStringLiteral("Ändern"));
    } else {
        labdispneu->setText(m_neuedisp ? QStringLiteral("Neu") : QStringLiteral("Ändern"));
        labdispneu->setStyleSheet(QStringLiteral("color: red"));
    }
    Getdatumwtag1->Getdatum->setDatum(m_datum);
    Getdatumwtag1->wochentagZeigen();
    // The lists are filled before the bound combos read their keys from the row further down.
    listenLesen();

    // read from the row current at opening: for a new order the row before it
    labUser_Name->setText(trimmed(feld("user_name")));
    getKarb_Nr->setEnabled(feld("wiesatz").toInt() == 3);
    // When m_aendern is set the surcharges are locked and not loaded. zeitwerteSchreiben tests the
    // same flag, so that accounts which were not loaded are not taken for removed ones; the two
    // places have to stay in step.
    const bool mitKonten = !m_aendern;
    const bool dauer = feld("kz").toBool();
    for (int i = 0; i < 5; ++i) {
        getZkto[i]->setEnabled(mitKonten);
        getZS[i]->setEnabled(mitKonten);
    }
    getctrlErledigt->setEnabled(false);
    GetPlanungErledigt->setEnabled(false);
    GetPlanungErledigt->setChecked(false);
    if (mitKonten) {
        // A line with "kz" set cannot be marked as done here; for the others it depends on the
        // user's rights. Weiter later asks whether the box is enabled, so this line also decides
        // whether "erledigt" is written.
        if (!dauer)
            getctrlErledigt->setEnabled(glFunktionenRechte(10, false));
        // Only a caller that names a plan number gets this box. It starts ticked when the setting
        // is empty or "1", and unticked for any other value; a tick makes Weiter report the
        // planned job back to the caller.
        if (m_haupt && m_haupt->property("nPlan_nr").toDouble() != 0) {
            GetPlanungErledigt->setEnabled(true);
            const QString vorgabe = ProjektUmgebung().value(QStringLiteral("PlanErledigen")).toString().trimmed();
            GetPlanungErledigt->setChecked(vorgabe.isEmpty() || vorgabe == QLatin1String("1"));
        }
    }
    // The quantity is open only where the activity has a unit. A new line starts with it locked,
    // and aartGefunden opens it once a suitable activity is chosen.
    const bool mengeMitEinheit = !m_neu && aartEinheit(trimmed(feld("dAart_nr"))) > 0;

    if (m_neu) {
        // From here on a number is reserved, and each failing exit has to give it back. After a
        // failed header the number alone is returned; once the header row exists, neuVerwerfen
        // undoes header and number together.
        m_nummer = NeueAuftragsnummer(QStringLiteral("E"));
        if (m_nummer.trimmed().isEmpty()) {
            glMeldung(QStringLiteral("Es ist keine freie Auftragsnummer vorhanden!"));
            return false;
        }
        const auto k = m_kopf->append({{QStringLiteral("auft_nr"), m_nummer},
                                       {QStringLiteral("status"), 4},
                                       {QStringLiteral("datum"), m_datum},
                                       {QStringLiteral("anzeige"), QStringLiteral("1")}});
        if (!k) {
            glDatenfehler(k.error());
            NeueAuftragsnummerVerwerfen(QStringLiteral("E"), m_nummer);
            return false;
        }
        // A value other than 0 marks a header that is appended but not yet saved. kopfSpeichern,
        // uhstVerlassen and neuVerwerfen all go by this mark.
        m_kopfzeile = m_kopf->recno();
        const QString vondisp = ProjektUmgebung().value(QStringLiteral("vondisp_nr")).toString().trimmed();
        const QString rgart = ProjektUmgebung().value(QStringLiteral("einzelauftrag")).toString().trimmed();
        // The two new-row flags tell later steps that neither header nor disposition existed
        // before; Weiter uses "lKopfneu" when it updates the order text. Empty settings lead to
        // disposition number 1 and billing kind "E".
        const auto w = m_auft->append({{QStringLiteral("auft_nr"), m_nummer},
                                       {QStringLiteral("status"), 4},
                                       {QStringLiteral("dispstatus"), 1},
                                       {QStringLiteral("datum"), m_datum},
                                       {QStringLiteral("anzeige"), QStringLiteral("1")},
                                       {QStringLiteral("disp_nr"), vondisp.isEmpty() ? 1 : vondisp.toInt()},
                                       {QStringLiteral("dispdatum"), m_datum},
                                       {QStringLiteral("lKopfneu"), true},
                                       {QStringLiteral("lDispneu"), true},
                                       {QStringLiteral("kz"), false},
                                       {QStringLiteral("rgart"), rgart.isEmpty() ? QStringLiteral("E") : rgart},
                                       {QStringLiteral("wiesatz"), 1}});
        if (!w) {
            glDatenfehler(w.error());
            neuVerwerfen();
            return false;
        }
        // The old row number has to be saved before m_zeile moves to the new row, because
        // neuVerwerfen returns to it after deleting the new one.
        m_vorherZeile = m_zeile;
        m_zeile = m_neueZeile = m_auft->recno();
        // the first works with its income post, the logged-in user
        if (cboFirm_nr->zeilenzahl() > 0) {
            // The works is written to the row explicitly, together with its income post, so that
            // the bound controls find both when they read the row below.
            cboFirm_nr->setListIndex(1);
            setze("dfirm_nr", cboFirm_nr->wert());
            setze("ehst_nr", cboFirm_nr->einnahmeposten());
        }
        setze("user_nr", ProjektUmgebung().text(QStringLiteral("User_nr")).trimmed());
    }
    kopfsteuerung(m_neu);

    // From here the controls are filled from the row, which for a new order is the one just
    // appended. These fields are not bound, so each has to be loaded by hand.
    txtAuft_nr->setText(trimmed(feld("auft_nr")));
    chkTyp->setChecked(feld("typ").toBool());
    Getzeit1->setText(trimmed(feld("von")));
    Getzeit2->setText(trimmed(feld("bis")));
    txtBisfv->setText(trimmed(feld("bisfv")));
    getAart->setSchluessel(trimmed(feld("dAart_nr")));
    getAart->Refresh();
    getObjekt->setSchluessel(trimmed(feld("dobje_nr")));
    getObjekt->eingebettet(QStringLiteral("getStra"))->setSchluessel(trimmed(feld("dstra_nr")));
    // The district key is numeric in the row, unlike the other keys, and is therefore passed on as
    // a number and not as trimmed text.
    getObjekt->eingebettet(QStringLiteral("getOrts"))->setSchluessel(feld("dorts_nr").toDouble());
    getKost->setSchluessel(trimmed(feld("dkost_nr")));
    getObjekt->Refresh();
    for (const char *name : {"getStra", "getOrts", "getKost"})
        getObjekt->eingebettet(QString::fromLatin1(name))->Refresh();
    // The order number is set before the key, so that the lookup knows its order when it
    // refreshes.
    getKarb_Nr->setEigenschaft(QStringLiteral("auft_nr"), trimmed(feld("auft_nr")));
    getKarb_Nr->setSchluessel(trimmed(feld("karb_nr")));
    getKarb_Nr->Refresh();
    // The editor works with plain line feeds, the row with carriage return and line feed;
    // buchungstext makes the change back. A new order starts with an empty text.
    txtAuft_text->setPlainText(
        m_neu ? QString() : vz::db::trimRight(feld("text1").toString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    getEinsatzort->setText(m_neu ? QString() : vz::db::trimRight(feld("einsatzort").toString()));
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        if (mitKonten) {
            getZkto[i]->setSchluessel(trimmed(feld(("zkto_nr" + n).c_str())));
            getZkto[i]->Refresh();
            // Remembers the accounts the line had at opening. zeitwerteSchreiben compares this set
            // with the final choice to find the values that have to go.
            if (!getZkto[i]->schluesselLeer())
                m_konten.insert(getZkto[i]->schluesselText().trimmed());
            else if (feld(("zs" + n).c_str()).toDouble() != 0)
                setze(("zs" + n).c_str(), 0); // a row without account has no value
            zuschlagsbild(i);
        }
        sayZSBetrag[i]->setWert(feld(("zsbg" + n).c_str()).toDouble());
    }
    // The bound controls are read only now, after a new row has received its defaults; reading
    // earlier would show the previous row.
    for (vz::kl::GebundenesFeld *f : vz::kl::gebundeneFelder(this))
        f->ausFeldLesen();
    const double netto = feld("anzstd").toDouble();
    zeigeStunden(getIst, netto);
    if (m_neu) {
        zeigeStunden(txtIst1, 0);
        zeigeStunden(txtPause, 0);
    } else {
        // The pause is not stored in the row but worked out as gross minus net: times giving 8
        // hours and a net of 7.5 show a pause of 0.5. Without times the gross is taken to be the
        // net, so the pause is 0 and not a negative number.
        double brutto = bruttoAusZeiten();
        if (brutto == 0)
            brutto = netto;
        zeigeStunden(txtIst1, brutto);
        zeigeStunden(txtPause, glTimeExact(brutto - netto));
        // the office's posts only; an internal order without office is told
        abamPruefen();
    }

    // Snapshot of the line at opening. Abbrechen writes the first seven values back, and m_text1
    // lets Weiter see whether the text was changed. It has to be taken after the fields are loaded
    // and before the user can edit.
    m_auft_nr = feld("auft_nr").toString();
    m_orts_nr = feld("dorts_nr");
    m_stra_nr = feld("dstra_nr").toString();
    m_obje_nr = feld("dobje_nr").toString();
    m_von = feld("von").toString();
    m_bis = feld("bis").toString();
    m_anzstd = netto;
    m_text1 = buchungstext();
    m_auft_text = feld("auft_text").toString();

    // Shows budget and rest for an existing post. Passing false means "not the name combo", which
    // keeps the request to choose a post from appearing while the dialog opens.
    if (!trimmed(feld("uhst_nr")).isEmpty())
        uhstVerlassen(false);
    // Focus moves during opening may have changed the flag, so it is cleared here and the checks
    // on leaving a combo apply from the start.
    abbrechen = false;
    // Appended to the heading chosen above, so it has to follow it; a changed line with "kz" set
    // reads "Ändern Dauer".
    labdispneu->setText(labdispneu->text() + (dauer ? QStringLiteral(" Dauer") : QStringLiteral(" Einzel")));
    getctrlErledigt->setChecked(feld("status").toInt() == 3);
    if (!trimmed(feld("tour_nr")).isEmpty())
        glMeldung(QStringLiteral("Diese Disposition ist Bestandteil einer Tourbuchung ! Tour: ") +
                  trimmed(feld("tour_nr")));
    // "1" takes both times and the pause out of the Tab order but leaves them editable by mouse;
    // "2" locks the pause only. Other values leave the fields as they were built.
    const QString team = ProjektUmgebung().value(QStringLiteral("EingabeZeitTeam")).toString().trimmed();
    if (team == QLatin1String("1")) {
        for (QWidget *w : {static_cast<QWidget *>(Getzeit1), static_cast<QWidget *>(Getzeit2),
                           static_cast<QWidget *>(txtPause)})
            w->setFocusPolicy(Qt::ClickFocus);
    } else if (team == QLatin1String("2")) {
        txtPause->setEnabled(false);
    }
    // Shown with four places, as the row keeps them: 2.5 appears as "2,5000".
    getMenge->setText(zahlText(feld("menge").toDouble(), 4));
    getMenge->setEnabled(mengeMitEinheit);
    // The same condition that Weiter tests first, so the button is not offered when pressing it
    // would have no effect.
    butWeiter->setEnabled(nStatus == 2);
    (void)s->select(kAuft);
    // A new order starts at the office. The focus is set before the Tabs below are sent, so that
    // they count from this control.
    if (m_neu)
        getcbocbo1->getKey_nr->setFocus(Qt::OtherFocusReason);
    // the Tabs of the booking text: one with setting tabText "0", else three
    const int tabs = ProjektUmgebung().value(QStringLiteral("tabText")).toString().trimmed() == u"0" ? 1 : 3;
    for (int i = 0; i < tabs; ++i)
        vz::kl::keyboard(QKeyCombination(Qt::Key_Tab));
    return true;
}

// The pick lists, read in the caller's session when the dialog opens.
void EingabeAuftrag::listenLesen()
{
    auto s = datensitzung();
    // Turns each cell into trimmed text, so that keys in the lists match the trimmed keys taken
    // from the row. A failed read gives an empty list and does not stop the dialog from opening.
    auto liste = [&s](const QString &sql) {
        QList<QList<QVariant>> zeilen;
        if (const auto r = vz::kl::zeilenLesen(s, vz::db::Query(sql)))
            for (const auto &z : *r) {
                QList<QVariant> t;
                for (const QVariant &v : z)
                    t.append(v.toString().trimmed());
                zeilen.append(t);
            }
        return zeilen;
    };
    // The same offices are read twice, sorted by number for one half and by name for the other,
    // with the columns in the order that the bound columns set in the constructor expect.
    getcbocbo1->getKey_nr->setZeilen(
        liste(QStringLiteral("SELECT \"abam_nr\", \"bez\" FROM {abam} ORDER BY \"abam_nr\"")));
    getcbocbo1->getBez->setZeilen(
        liste(QStringLiteral("SELECT \"bez\", \"abam_nr\" FROM {abam} ORDER BY \"bez\", \"abam_nr\"")));
    uhstListe(QString());
    cboEhst_nr->setZeilen(liste(
        QStringLiteral("SELECT \"bez\", \"hhst_nr\" FROM {hhst} WHERE \"typ\" = 'E' ORDER BY \"bez\", \"hhst_nr\"")));
    // The two name parts are joined into one visible column, and trimming removes the separating
    // blank when the second part is empty. The key moves to second place, where the combo is
    // bound.
    QList<QList<QVariant>> kunden;
    for (const QList<QVariant> &z : liste(QStringLiteral(
             "SELECT \"name1\", \"name2\", \"kund_nr\" FROM {kund} ORDER BY \"name1\", \"name2\", \"kund_nr\"")))
        kunden.append({(z.value(0).toString() + u' ' + z.value(1).toString()).trimmed(), z.value(2)});
    cboKund_Nr->setZeilen(kunden);
}

// The expense posts (type "U") of both combos: of the office, or all.
void EingabeAuftrag::uhstListe(const QString &abam)
{
    // An empty office removes the condition, so that the posts of all offices are listed. The
    // parameter list is then empty as well, because the number of values has to match the number
    // of placeholders.
    auto s = datensitzung();
    auto liste = [&s, &abam](const char *ordnung) {
        QList<QList<QVariant>> zeilen;
        const QString filter = abam.isEmpty() ? QString() : QStringLiteral(" AND \"abam_nr\" = ?");
        const vz::db::Query q(QStringLiteral("SELECT \"khhst\", \"bez\", \"hhst_nr\" FROM {hhst} WHERE \"typ\" = 'U'%1 "
                                             "ORDER BY %2, \"hhst_nr\"")
                                  .arg(filter, QString::fromLatin1(ordnung)),
                              abam.isEmpty() ? QVariantList{} : QVariantList{abam});
        if (const auto r = vz::kl::zeilenLesen(s, q))
            for (const auto &z : *r)
                zeilen.append({z.value(0).toString().trimmed(), z.value(1).toString().trimmed(),
                               z.value(2).toString().trimmed()});
        return zeilen;
    };
    getcbocbo3->getKey_nr->setZeilen(liste("\"khhst\""));
    // The first two columns change places so that the name comes first, while "hhst_nr" stays
    // third because both combos are bound to column 3.
    QList<QList<QVariant>> nachName;
    for (const QList<QVariant> &z : liste("\"bez\""))
        nachName.append({z.value(1), z.value(0), z.value(2)});
    getcbocbo3->getBez->setZeilen(nachName);
    // After their rows have been replaced, the combos read their key from the working row again,
    // so that the display follows the row and not the old list.
    for (getcombobox *c : {getcbocbo3->getKey_nr, getcbocbo3->getBez})
        c->ausFeldLesen();
}

// What can be edited: the order's own data only for a new order.
void EingabeAuftrag::kopfsteuerung(bool neu)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtAuftDatum, chkTyp, getcbocbo1, cboEhst_nr, getcbocbo3,
                                                       txtAnsprech, getcboRgart, getcboWiesatz})
        w->setEnabled(neu);
    // Off even for a new order, which starts as an internal one; typGeaendert opens both fields
    // when the order becomes an external one.
    cboKund_Nr->setEnabled(false);
    txtAkz->setEnabled(false);
}

// The result is 0 for an empty key, an unknown activity or one without a unit. Callers treat all
// three alike, as "no quantity to enter".
int EingabeAuftrag::aartEinheit(const QString &aart)
{
    return aart.isEmpty() ? 0 : stammWert("aart", "einheit", "aart_nr", aart).toInt();
}

// Opens or locks the quantity according to the chosen activity. Without a unit, quantity and unit
// are set to 0 in the row and in the display, so that a quantity from the previous activity does
// not remain on the line.
void EingabeAuftrag::aartGefunden()
{
    const int einheit = aartEinheit(getAart->schluesselText().trimmed());
    getMenge->setEnabled(einheit != 0);
    if (einheit != 0) {
        setze("einheit", einheit);
    } else {
        setze("menge", 0);
        setze("einheit", 0);
        getMenge->setText(zahlText(0, 4));
    }
}

// Fills the line from the plan for this object and activity. Hours and quantity are taken only
// where the row still has 0, whereas the unit is replaced each time. A line with 2 hours and
// quantity 0 meeting a plan of 3 hours and quantity 10 keeps its 2 hours and takes the 10. Without
// either key, or without a plan, the line stays as it is.
void EingabeAuftrag::objeaart()
{
    const QString obje = trimmed(feld("dobje_nr"));
    const QString aart = trimmed(feld("dAart_nr"));
    auto s = datensitzung();
    if (!s || obje.isEmpty() || aart.isEmpty())
        return;
    // Several plans may exist for one pair of keys; the sort order together with the limit makes
    // the choice the same on each call.
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"persstd\", \"menge\", \"einheit\" FROM {objeaart} WHERE "
                                                   "\"obje_nr\" = ? AND \"aart_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
                                    {obje, aart}));
    if (!r || r->rows.isEmpty())
        return;
    const auto &plan = r->rows.first();
    if (feld("anzstd").toDouble() == 0) {
        setze("anzstd", plan.value(0).toDouble());
        zeigeStunden(getIst, plan.value(0).toDouble());
    }
    if (feld("menge").toDouble() == 0) {
        setze("menge", plan.value(1).toDouble());
        getMenge->setText(zahlText(plan.value(1).toDouble(), 4));
    }
    setze("einheit", plan.value(2).toInt());
}

// Keeps the two kinds of order apart. The change to external is refused while an office is
// entered, the change back while a customer or file reference is, and the tick returns to its
// former state. Only an accepted change reaches the row, sets billing kind "E" for external orders
// and switches the fields that belong to one kind only.
void EingabeAuftrag::typGeaendert(bool an)
{
    if (an && !trimmed(feld("abam_nr")).isEmpty()) {
        chkTyp->setChecked(false);
        return;
    }
    if (!an && (!trimmed(feld("kund_nr")).isEmpty() || !trimmed(feld("akz")).isEmpty())) {
        chkTyp->setChecked(true);
        return;
    }
    setze("typ", an);
    if (an) {
        setze("rgart", QStringLiteral("E"));
        getcboRgart->ausFeldLesen();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{getcbocbo1, getcbocbo3, txtKstbudget, getRest})
        w->setEnabled(!an);
    cboKund_Nr->setEnabled(an);
    txtAkz->setEnabled(an);
}

// External orders have no office, so the check ends at once for them. Otherwise the post lists are
// narrowed to the office; an empty office brings back the full lists and the request to choose
// one. Nothing holds the focus here, the message is only a reminder.
void EingabeAuftrag::abamPruefen()
{
    if (chkTyp->isChecked())
        return;
    const QString abam = trimmed(feld("abam_nr"));
    uhstListe(abam);
    if (abam.isEmpty())
        glMeldung(QStringLiteral("Es muß ein/e Amt/Abteilung ausgewählt werden!"));
}

// The parameter tells which half of the pair was left; the other half is read again from the row
// so that both agree. With a post chosen, the object comparison runs if the setting asks for it,
// and the budget is refreshed.
void EingabeAuftrag::uhstVerlassen(bool nameCombo)
{
    (nameCombo ? getcbocbo3->getKey_nr : getcbocbo3->getBez)->ausFeldLesen();
    const QString post = trimmed(feld("uhst_nr"));
    if (!post.isEmpty()) {
        const QString vergleich = ProjektUmgebung().text(QStringLiteral("vergleichuhstobje")).trimmed();
        if (vergleich.compare(QLatin1String(".T."), Qt::CaseInsensitive) == 0) {
            // the object of the line's order header (a new header is not stored yet)
            QString obje;
            // While the new header is unsaved it exists only in the cursor, so it is read there.
            // Once m_kopfzeile is 0 the header is in the table, and the query finds it by its
            // number.
            if (m_kopfzeile != 0 && m_kopf && m_kopf->go(m_kopfzeile))
                obje = trimmed(m_kopf->value(QStringLiteral("obje_nr")));
            else if (auto s = datensitzung())
                if (auto r = s->query(vz::db::Query(
                        QStringLiteral("SELECT \"obje_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                        {trimmed(feld("auft_nr"))}));
                    r && !r->rows.isEmpty())
                    obje = trimmed(r->rows.first().value(0));
            if (!obje.isEmpty())
                bhUhstObje(obje, post);
        }
        getrestshow();
    } else if (nameCombo && !chkTyp->isChecked()) {
        // Asked only on leaving the name half. Going from the number to the name is still one and
        // the same choice, and a message in between would interrupt it.
        glMeldung(QStringLiteral("Es muß ein Unterabschnitt ausgewählt werden!"));
    }
}

// Answers whether the focus may leave the customer combo; on false, eventFilter brings it back.
// While the user is on the way to "Abbrechen" or to the order type, an empty customer is accepted,
// since otherwise the dialog could not be left.
bool EingabeAuftrag::kundVerlassen()
{
    if (!trimmed(feld("kund_nr")).isEmpty() || abbrechen)
        return true;
    glMeldung(QStringLiteral("Es muß ein Kunde ausgewählt werden!"));
    return false;
}

// Unlike the check for the customer this one only tells the user and does not hold the focus.
void EingabeAuftrag::firmVerlassen()
{
    if (trimmed(feld("dfirm_nr")).isEmpty() && !abbrechen)
        glMeldung(QStringLiteral("Es muß ein Betrieb ausgewählt werden!"));
}

// The keys of the object lookup and its embedded ones in the line.
void EingabeAuftrag::objektUebernehmen()
{
    setze("dobje_nr", getObjekt->schluesselText().trimmed());
    setze("dstra_nr", getObjekt->eingebettet(QStringLiteral("getStra"))->schluesselText().trimmed());
    // The district column is numeric, so the key is taken as a number; an empty lookup thus writes
    // 0, which the readers of "dorts_nr" take as "no district".
    setze("dorts_nr", getObjekt->eingebettet(QStringLiteral("getOrts"))->schluessel().toDouble());
    setze("dkost_nr", getKost->schluesselText().trimmed());
}

// A catalogue entry brings its own object and activity, and both replace what the line had, in the
// row and in the lookups. Removing the entry clears only "karb_nr" and leaves object and activity
// alone.
void EingabeAuftrag::karbGewaehlt()
{
    setze("karb_nr", getKarb_Nr->schluesselText().trimmed());
    if (getKarb_Nr->schluesselLeer())
        return;
    const vz::db::Cursor *k = getKarb_Nr->cursor(getKarb_Nr->suchAlias());
    if (!k || !k->onRow())
        return;
    const QString obje = trimmed(k->value(QStringLiteral("obje_nr")));
    const QString aart = trimmed(k->value(QStringLiteral("aart_nr")));
    setze("dobje_nr", obje);
    setze("dAart_nr", aart);
    getObjekt->setSchluessel(obje);
    getObjekt->Refresh();
    getAart->setSchluessel(aart);
    getAart->Refresh();
}

// Gives 0 for no account, an unknown account or an empty format; 0 is outside 4 to 7, so such a
// line is treated as hours.
int EingabeAuftrag::kontoformat(const QString &konto)
{
    return konto.isEmpty() ? 0 : stammWert("zkto", "format1", "zkto_nr", konto).toInt();
}

// The picture of a surcharge value after its account's format: whole numbers
// for 4 and 7, two decimals for 5 and 6, hours for any other.
void EingabeAuftrag::zuschlagsbild(int i)
{
    const int format = kontoformat(getZkto[i]->schluesselText().trimmed());
    // The value comes from the row and not from the text field, so text that was not accepted is
    // replaced by the value last stored.
    const double wert = feld(("zs" + std::to_string(i + 1)).c_str()).toDouble();
    const QString bild = format == 4 || format == 7   ? QStringLiteral("#####")
                         : format == 5 || format == 6 ? QStringLiteral("###.##")
                                                      : QStringLiteral("###.## Std");
    getZS[i]->setText(vz::kl::zahlText(wert, vz::kl::zahlenbild(bild), vz::kl::Zahlzeichen{}).trimmed());
}

void EingabeAuftrag::zuschlagskontoGewaehlt(int i)
{
    const std::string n = std::to_string(i + 1);
    const QString konto = getZkto[i]->schluesselText().trimmed();
    getZkto[i]->setText(konto);
    setze(("zkto_nr" + n).c_str(), konto);
    if (konto.isEmpty()) {
        setze(("zs" + n).c_str(), 0);
    } else {
        const int format = kontoformat(konto);
        if (format != 4 && format != 5 && format != 6 && format != 7 &&
            feld(("zs" + n).c_str()).toDouble() == 0)
            setze(("zs" + n).c_str(), feld("anzstd").toDouble());
        ZuschlagsbetraegeErmitteln();
    }
    zuschlagsbild(i);
}

// The text is replaced only when the selection returns one, so without a result the typed text
// remains. Line ends are changed to those the editor uses.
void EingabeAuftrag::textbausteine()
{
    if (auto s = datensitzung())
        if (auto text = vz::kl::textbausteineAnhaengen(*s, txtAuft_text->toPlainText()))
            txtAuft_text->setPlainText(text->replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Replaces the place of work with the names belonging to the line's keys: district "Nord" and
// street "Ringweg" give "Nord, Ringweg", and without a street the district stands alone. Only the
// field changes here; Weiter copies it into the row.
void EingabeAuftrag::einsatzortAusStrasse()
{
    const QVariant orts = feld("dorts_nr");
    const QString ort = orts.toLongLong() != 0 ? stammBez("ortsteil", "orts_nr", orts) : QString();
    const QString stra = trimmed(feld("dstra_nr"));
    const QString strasse = stra.isEmpty() ? QString() : stammBez("strasse", "stra_nr", stra);
    const QString text = stra.isEmpty() ? ort : ort + QStringLiteral(", ") + strasse;
    getEinsatzort->setText(text);
}

// Watches the focus of the combos, the two buttons and the order type box. It only looks on: each
// event goes on to the base class, so no control loses its normal handling.
bool EingabeAuftrag::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // the focus moving onto "Abbrechen" or "Auftrag-Extern" silences the
        // combos that ask for a choice; onto "Weiter" it asks again
        if (watched == butAbbrechen || watched == chkTyp)
            abbrechen = true;
        else if (watched == butWeiter)
            abbrechen = false;
    }
    if (event->type() == QEvent::FocusOut) {
        // as the controls check their entry: not for a popup, a menu or another
        // window, nor while the dialog closes
        const auto grund = static_cast<QFocusEvent *>(event)->reason();
        auto *w = qobject_cast<QWidget *>(watched);
        if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason && grund != Qt::MenuBarFocusReason &&
            w && w->isVisible() && isActiveWindow() && !m_erledigt) {
            // the widget about to take the focus already has it
            const QWidget *ziel = QApplication::focusWidget();
            // The old control gets its FocusOut before the new one gets its FocusIn, so the flag
            // set above would come too late for the checks that follow. Looking at the target here
            // lets them keep silent in time.
            if (ziel == butAbbrechen || ziel == chkTyp)
                abbrechen = true;
            // The name half of the office is missing from this list because it is checked when its
            // choice is confirmed.
            if (watched == getcbocbo1->getKey_nr) {
                abamPruefen();
            } else if (watched == getcbocbo3->getKey_nr || watched == getcbocbo3->getBez) {
                uhstVerlassen(watched == getcbocbo3->getBez);
            } else if (watched == cboFirm_nr) {
                firmVerlassen();
            } else if (watched == cboKund_Nr && !kundVerlassen()) {
                // The focus change is still in progress at this point, and setting the focus
                // directly would interfere with it. The queued call runs once the change is
                // finished and then brings the user back to the customer.
                QMetaObject::invokeMethod(
                    this, [this] { cboKund_Nr->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            }
        }
    }
    return frmbasisform::eventFilter(watched, event);
}

// ------------------------------------------------------------ times

double EingabeAuftrag::bruttoAusZeiten()
{
    // Works on the times in the row, so a handler has to store them before calling this. The
    // result is 0 when either time is missing, which Init and pauseVerlassen take as a sign to
    // look further and not simply as zero hours.
    const QString von = trimmed(feld("von"));
    const QString bis = trimmed(feld("bis"));
    if (QString(von).remove(u':').isEmpty() || QString(bis).remove(u':').isEmpty())
        return 0;
    const QString vonfv = feld("vonfv").toString().left(1);
    const QString bisfv = feld("bisfv").toString().left(1);
    // Each time is passed with one mark character behind it; an empty mark becomes a blank, so
    // "08:00" goes in as "08:00 " and the mark keeps its place.
    return mtMinutenInStunden(
        mtDauerInMinuten(von + (vonfv.isEmpty() ? QStringLiteral(" ") : vonfv),
                         bis + (bisfv.isEmpty() ? QStringLiteral(" ") : bisfv)));
}

// A time that fails its test changes neither the row nor the hours. An accepted one is stored at
// once, even when the other time is still empty, and zeitenrechnen then decides whether there is
// enough to calculate.
bool EingabeAuftrag::zeitVerlassen(getzeit *f)
{
    if (!f->testen())
        return false;
    setze(f == Getzeit1 ? "von" : "bis", zeitText(f));
    zeitenrechnen();
    return true;
}

// Derives gross, pause and net hours from the two times and stores the net. With one time missing
// it stops before touching anything, so hours typed by hand remain.
void EingabeAuftrag::zeitenrechnen()
{
    const QString von = zeitText(Getzeit1);
    const QString bis = zeitText(Getzeit2);
    if (von.isEmpty() || bis.isEmpty())
        return;
    // The times are compared as text, which works because hours and minutes have a fixed width.
    // From "22:00" to "06:00" the end sorts first and gets the mark "F", so the duration is taken
    // from "22:00 " to "06:00F". Equal times get no mark.
    const QString bisfv = bis < von ? QStringLiteral("F") : QStringLiteral(" ");
    txtBisfv->setText(bisfv.trimmed());
    setze("von", von);
    setze("vonfv", QStringLiteral(" "));
    setze("bis", bis);
    setze("bisfv", bisfv);
    const double brutto = mtMinutenInStunden(mtDauerInMinuten(von + u' ', bis + bisfv));
    zeigeStunden(txtIst1, brutto);
    if (auto s = datensitzung()) {
        vz::mt::Kontext k(*s);
        // A pause found for this period replaces the one shown; a result of 0 leaves a typed pause
        // standing. The function works in minutes and the field in hours, so 30 minutes appear as
        // 0.5, and 8 hours gross then give 7.5 net.
        const double pause = mtPause(k, hauptText("cZpau_nr1"), hauptText("cZpau_nr2"), von + u' ', bis + bisfv);
        if (pause != 0)
            zeigeStunden(txtPause, mtMinutenInStunden(pause));
    }
    const double netto = glTimeExact(brutto - stunden(txtPause));
    zeigeStunden(getIst, netto);
    setze("anzstd", netto);
}

// Recalculates the net after a change of the pause. The gross comes from the times when both are
// entered, even if the result is 0; otherwise the gross shown in the field is kept and used, so
// that lines without times can be calculated too.
void EingabeAuftrag::pauseVerlassen()
{
    const double brutto = bruttoAusZeiten();
    if (brutto != 0 || (!zeitText(Getzeit1).isEmpty() && !zeitText(Getzeit2).isEmpty()))
        zeigeStunden(txtIst1, brutto);
    const double pause = glTimeExact(stunden(txtPause));
    zeigeStunden(txtPause, pause);
    const double netto = glTimeExact(stunden(txtIst1) - pause);
    zeigeStunden(getIst, netto);
    setze("anzstd", netto);
}

// Takes net hours typed directly. Gross and pause stay as shown, so the three fields need not add
// up afterwards, and the typed net is what the line stores.
void EingabeAuftrag::istVerlassen()
{
    const double netto = glTimeExact(stunden(getIst));
    zeigeStunden(getIst, netto);
    setze("anzstd", netto);
}

bool EingabeAuftrag::zuschlagVerlassen(int i)
{
    const int format = kontoformat(getZkto[i]->schluesselText().trimmed());
    // Formats 4 to 7 are not hours and have no upper limit here. For the rest 24 is still accepted
    // and 25 is refused, while 25 under format 5 goes through.
    const bool stundenBild = format < 4 || format > 7;
    // The unit is part of the displayed picture and is removed before the number is read.
    const double wert = glListVal(QString(getZS[i]->text()).remove(QStringLiteral("Std")));
    if (stundenBild && wert > 24) {
        // The row keeps its former value when the entry is refused, and the focus returns to the
        // field for a correction.
        glMeldung(QStringLiteral("Es sind keine Werte grösser 24 Stunden zulässig !"));
        getZS[i]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    setze(("zs" + std::to_string(i + 1)).c_str(), glTimeExact(wert));
    zuschlagsbild(i);
    return true;
}

// ------------------------------------------------------------ budget

void EingabeAuftrag::getrestshow()
{
    // The four keys are read from the working row, so a choice has to be stored there before
    // budget and rest can follow it.
    const bhBudgetRest b = bhBudgetUndRest(feld("abam_nr").toString(), feld("uhst_nr").toString(),
                                           feld("ehst_nr").toString(), feld("uhst_nrmat").toString());
    txtKstbudget->setWert(b.budget);
    getRest->setWert(b.rest);
    // red below 0, also while the field is disabled
    QPalette farben = getRest->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        farben.setColor(g, QPalette::Text, b.rest < 0 ? QColor(Qt::red) : QColor(Qt::black));
    getRest->setPalette(farben);
    // Makes the order cursor the selected one again once the budget has been fetched.
    if (auto s = datensitzung())
        (void)s->select(kAuft);
}

// ------------------------------------------------------------ leaving

void EingabeAuftrag::neuVerwerfen()
{
    // Undoes a new order in three independent parts: header, working row and number. Each part
    // tests its own mark and clears it, so a second call, or a call after only part of Init
    // succeeded, does no harm. Only the dialog's own header row is reverted; other pending changes
    // of the caller stay.
    if (m_kopfzeile != 0 && m_kopf) {
        m_kopf->revertRow(m_kopfzeile);
        m_kopfzeile = 0;
    }
    if (m_neueZeile != 0 && m_auft && m_auft->go(m_neueZeile)) {
        if (auto r = m_auft->remove(); !r)
            glDatenfehler(r.error());
        m_neueZeile = 0;
        // back on the line that was current when the dialog opened
        m_zeile = m_vorherZeile;
        if (m_zeile != 0)
            (void)m_auft->go(m_zeile);
    }
    // kopfSpeichern empties the number once the header is stored, so a number in use is not handed
    // back.
    if (!m_nummer.isEmpty()) {
        NeueAuftragsnummerVerwerfen(QStringLiteral("E"), m_nummer);
        m_nummer.clear();
    }
}

// A new order is removed entirely, while an existing line gets the values Init had noted back in a
// single write.
void EingabeAuftrag::Abbrechen()
{
    if (m_neu) {
        neuVerwerfen();
    } else if (vz::db::Cursor *c = zeile()) {
        const auto r = c->replace({{QStringLiteral("auft_nr"), m_auft_nr},
                    {QStringLiteral("dorts_nr"), m_orts_nr},
                    {QStringLiteral("dstra_nr"), m_stra_nr},
                    {QStringLiteral("dobje_nr"), m_obje_nr},
                    {QStringLiteral("von"), m_von},
                    {QStringLiteral("bis"), m_bis},
                    {QStringLiteral("anzstd"), m_anzstd}});
        if (!r)
            glDatenfehler(r.error());
    }
    // Has to be set before Verlassen, so that Unload does not discard a second time and
    // eventFilter asks no more questions while the controls lose the focus.
    m_erledigt = true;
    m_return = false;
    if (auto s = datensitzung())
        (void)s->select(kAuft);
    Verlassen();
}

void EingabeAuftrag::Unload()
{
    // Escape and the close box on a new order act as "Abbrechen": the
    // number goes back and no header or working row stays behind
    if (!m_erledigt && m_neu)
        neuVerwerfen();
    // Set for an existing line as well, so that no combo check runs while the form closes.
    m_erledigt = true;
    frmbasisform::Unload();
}

// ------------------------------------------------------------ "Weiter"

QVariant EingabeAuftrag::stammWert(const char *tabelle, const char *feldname, const char *schluessel,
                                   const QVariant &wert)
{
    // Reads one field of one master record. A missing session, a failed query and an unknown key
    // all give an invalid value, which callers convert to empty or 0. Table and column names go
    // straight into the SQL text and so have to be literals of the program; only the key value is
    // bound.
    auto s = datensitzung();
    if (!s)
        return {};
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"%1\" FROM {%2} WHERE \"%3\" = ?")
                                        .arg(QString::fromLatin1(feldname), QString::fromLatin1(tabelle),
                                             QString::fromLatin1(schluessel)),
                                    {wert}));
    if (!r || r->rows.isEmpty())
        return {};
    return r->rows.first().value(0);
}

// The name behind a key, trimmed; an empty result means that there is no such record or that it
// has no name, and anzeigeText leaves such a part out.
QString EingabeAuftrag::stammBez(const char *tabelle, const char *schluessel, const QVariant &wert)
{
    return stammWert(tabelle, "bez", schluessel, wert).toString().trimmed();
}

bool EingabeAuftrag::kopfSpeichern(const QString &text)
{
    // Saves only a header appended by this dialog. Without one, or when its row cannot be reached,
    // nothing is written and Weiter stays open.
    if (!m_kopf || m_kopfzeile == 0 || !m_kopf->go(m_kopfzeile))
        return false;
    QString kurz = text.left(50);
    kurz.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    auto *c = zeile();
    if (!c)
        return false;
    const vz::db::RowValues w = c->row();
    auto wert = [&w](const char *n) { return w.value(QString::fromLatin1(n)); };
    // Translates the line's field names into those of the header: "dfirm_nr" becomes "firm_nr",
    // "dobje_nr" becomes "obje_nr", and so on. The order type comes from the check box and the
    // texts from the parameter; the remaining values are taken from the working row.
    vz::db::RowValues kopf{{QStringLiteral("kz"), false},
                           {QStringLiteral("auft_text"), text},
                           {QStringLiteral("text"), kurz},
                           {QStringLiteral("firm_nr"), wert("dfirm_nr")},
                           {QStringLiteral("status"), wert("status")},
                           {QStringLiteral("datum"), wert("datum")},
                           {QStringLiteral("aart_nr"), wert("daart_nr")},
                           {QStringLiteral("typ"), chkTyp->isChecked()},
                           {QStringLiteral("abam_nr"), wert("abam_nr")},
                           {QStringLiteral("uhst_nr"), wert("uhst_nr")},
                           {QStringLiteral("kund_nr"), wert("kund_nr")},
                           {QStringLiteral("akz"), wert("akz")},
                           {QStringLiteral("user_nr"), wert("user_nr")},
                           {QStringLiteral("ehst_nr"), wert("ehst_nr")},
                           {QStringLiteral("orts_nr"), wert("dorts_nr")},
                           {QStringLiteral("stra_nr"), wert("dstra_nr")},
                           {QStringLiteral("obje_nr"), wert("dobje_nr")},
                           {QStringLiteral("kost_nr"), wert("dkost_nr")},
                           {QStringLiteral("ansprech"), wert("ansprech")},
                           {QStringLiteral("rgart"), wert("rgart")},
                           {QStringLiteral("wiesatz"), wert("wiesatz")}};
    // fields the caller's working row does not carry keep their values
    for (auto it = kopf.begin(); it != kopf.end();)
        it = it.value().isValid() ? std::next(it) : kopf.erase(it);
    if (!m_kopf->go(m_kopfzeile))
        return false;
    if (auto r = m_kopf->replace(kopf); !r) {
        glDatenfehler(r.error());
        return false;
    }
    // only the new header: the caller's other pending changes stay pending
    if (auto r = m_kopf->saveRow(); !r) {
        glDatenfehler(r.error());
        return false;
    }
    // From now on the header and its number belong to the table. Clearing both marks keeps
    // neuVerwerfen from reverting the header or returning the number, and makes uhstVerlassen read
    // the header by query.
    m_kopfzeile = 0;
    m_nummer.clear();
    return true;
}

QString EingabeAuftrag::anzeigeText()
{
    // For order "4711", disposition 1 and "kz" not set, this gives "E-", the number filled up to
    // 20 characters, then "-1". The fixed width keeps what follows at the same position for each
    // order.
    QString t = (feld("kz").toBool() ? QStringLiteral("D-") : QStringLiteral("E-")) +
                vz::db::padText(feld("auft_nr").toString(), 20) + u'-' +
                QString::number(feld("disp_nr").toLongLong());
    // the activity as the field shows it, number and name
    t += QStringLiteral("    ") + getAart->text().trimmed();
    const QVariant orts = feld("dorts_nr");
    if (orts.toLongLong() != 0) {
        // The district starts a new line, and street and object follow after commas. A key without
        // a name adds nothing, not even its separator.
        const QString b = stammBez("ortsteil", "orts_nr", orts);
        if (!b.isEmpty())
            t += u'\r' + b;
    }
    if (!trimmed(feld("dstra_nr")).isEmpty()) {
        const QString b = stammBez("strasse", "stra_nr", trimmed(feld("dstra_nr")));
        if (!b.isEmpty())
            t += u',' + b;
    }
    if (!trimmed(feld("dobje_nr")).isEmpty()) {
        const QString b = stammBez("obje", "obje_nr", trimmed(feld("dobje_nr")));
        if (!b.isEmpty())
            t += u',' + b;
    }
    return t;
}

void EingabeAuftrag::zeitwerteSchreiben()
{
    auto s = datensitzung();
    vz::db::Cursor *werte = s ? s->cursor(kZeitwert) : nullptr;
    vz::db::Cursor *team = s ? s->cursor(kTePers) : nullptr;
    // Ends without a message when a cursor is missing or the surcharges were locked; in the second
    // case the line's accounts were not loaded, and the clean-up at the end must not run.
    if (!werte || !team || m_aendern)
        return;
    const QString auftNr = vz::db::padText(feld("auft_nr").toString(), 20);
    const qint64 dispNr = feld("disp_nr").toLongLong();
    QStringList personen;
    // Only members marked for booking take part; for the others existing values are neither
    // changed nor removed. The loop ends at the last row or at the first failed step.
    for (auto r = team->first(); r && !team->eof(); r = team->skip())
        if (team->value(QStringLiteral("buchen")).toBool())
            personen.append(vz::db::padText(team->value(QStringLiteral("pers_nr")).toString(), 10));

    QSet<QString> gewaehlt;
    // The seeks below use the four-part key, so this order has to be active first. Without it
    // nothing is written, since a search in another order would miss existing values and append
    // duplicates.
    if (auto r = werte->setOrder(QStringLiteral("curAuze_2")); !r) {
        glDatenfehler(r.error());
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const QString konto = getZkto[i]->schluesselText().trimmed();
        if (konto.isEmpty())
            continue;
        gewaehlt.insert(konto);
        const int typ = stammWert("zkto", "typ", "zkto_nr", konto).toInt();
        const double wert = feld(("zs" + std::to_string(i + 1)).c_str()).toDouble();
        for (const QString &pers : std::as_const(personen)) {
            // The kind is taken from the first record found for this person and account on the
            // order's date, and is 0 when there is none.
            const QList<bhLobeZeile> saetze = bhlobe(pers, konto, feld("datum").toDate());
            const int lobetyp = saetze.isEmpty() ? 0 : saetze.first().typ;
            // Has to match the index expression character for character: person 10, account 10,
            // order 20, disposition 6. Number 1 is right-aligned to five blanks and "1", just as
            // STR(disp_nr,6) writes it.
            const QString schluessel = pers + vz::db::padText(konto, 10) + auftNr +
                                       QString::number(dispNr).rightJustified(6, u' ');
            const auto treffer = werte->seek(schluessel);
            if (treffer && *treffer) {
                // An existing record gets only the new value, so its status and protection marks
                // are kept; the defaults below apply to new records alone.
                if (auto w = werte->replace(QStringLiteral("wert"), wert); !w)
                    glDatenfehler(w.error());
            } else {
                const auto a = werte->append({{QStringLiteral("pers_nr"), pers},
                                              {QStringLiteral("auft_nr"), auftNr},
                                              {QStringLiteral("disp_nr"), dispNr},
                                              {QStringLiteral("zkto_nr"), konto},
                                              {QStringLiteral("wert"), wert},
                                              {QStringLiteral("status"), 1},
                                              {QStringLiteral("schutz"), 0},
                                              {QStringLiteral("zktotyp"), typ},
                                              {QStringLiteral("lobetyp"), lobetyp}});
                if (!a)
                    glDatenfehler(a.error());
            }
        }
    }
    // a surcharge taken out of the line is no longer booked: the values of the
    // accounts the line named at opening and names no more go, for the
    // booked members
    for (const QString &konto : std::as_const(m_konten)) {
        if (gewaehlt.contains(konto))
            continue;
        for (const QString &pers : std::as_const(personen)) {
            // Built exactly as above, because it has to find the records written there.
            const QString schluessel = pers + vz::db::padText(konto, 10) + auftNr +
                                       QString::number(dispNr).rightJustified(6, u' ');
            const auto treffer = werte->seek(schluessel);
            if (treffer && *treffer)
                if (auto w = werte->remove(); !w)
                    glDatenfehler(w.error());
        }
    }
    (void)werte->setOrder(QStringLiteral("curAuze_1"));
}

bool EingabeAuftrag::Weiter()
{
    // Repeats the condition of the button, since this method can also be reached without it.
    if (nStatus != 2)
        return false;
    // 1. checks
    if (getAart->schluesselLeer()) {
        // The checks that can stop the dialog come before the header is saved, because a saved
        // header is no longer undone by neuVerwerfen.
        glMeldung(QStringLiteral("Sie haben keine Tätikeit angegeben!"));
        getAart->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString kost = ProjektUmgebung().value(QStringLiteral("kost")).toString().trimmed();
    // The values "1" to "4" make the cost centre mandatory; with other values an empty one is
    // accepted.
    if ((kost == u"1" || kost == u"2" || kost == u"3" || kost == u"4") && getKost->schluesselLeer()) {
        glMeldung(QStringLiteral("Sie haben keine Kostenstelle angegeben!"));
        getKost->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A status below 2 is raised to 2 without a question. From 2 upwards a line without hours
    // needs the user's consent, so a new order, which starts with status 4, is asked about when
    // its hours are 0.
    if (feld("status").toInt() < 2) {
        setze("status", 2);
    } else if (feld("anzstd").toDouble() <= 0 &&
               !glFrageJN(QStringLiteral("Sie haben keine Zeiten angegeben, möchten Sie fortfahren?"))) {
        Getzeit1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The text as typed. It goes into the header in this form, before the name of a vehicle chosen
    // further down is added.
    QString text = buchungstext();
    const bool textGeaendert = text != m_text1;
    // 2. a new order's header, alone
    if (m_neu && m_kopfzeile != 0) {
        // A failed save keeps the dialog open with the new row and number still in place, so the
        // user can try again or cancel.
        if (!kopfSpeichern(text))
            return false;
        if (textGeaendert)
            setze("auft_text", text);
        setze("einsatzort", getEinsatzort->text());
        setze("erledigt", getctrlErledigt->isEnabled() ? getctrlErledigt->isChecked() : false);
    }
    // 3. disposition status
    if (feld("dispstatus").toInt() < 5)
        setze("dispstatus", 5);
    // 4./5. display text and the vehicle the activity asks for
    QString auftAnzeige = anzeigeText();
    QString fahrzeug;
    if (auto s = datensitzung()) {
        const QString fumabuch =
            stammWert("aart", "fumabuch", "aart_nr", getAart->schluesselText().trimmed()).toString().trimmed();
        // An activity without an entry here needs no vehicle, and the selection is skipped.
        if (!fumabuch.isEmpty()) {
            // A line that already has a vehicle is not sent through the selection unasked; only a
            // missing kind or number opens the form directly.
            const bool ohne = trimmed(feld("satzart")).isEmpty() || trimmed(feld("fuma_nr")).isEmpty();
            if (ohne || glFrageJN(QStringLiteral("Möchten Sie ein anderes Fahrzeug auswählen?"))) {
                // Emptied first, so that leaving the form without a choice cannot return the
                // vehicle of an earlier selection.
                ProjektUmgebung().set(kToAwKey, QString());
                vz::kl::oeffneForm(QStringLiteral("tofumaaw"), {false, 2, fumabuch});
                fahrzeug = ProjektUmgebung().value(kToAwKey).toString();
                ProjektUmgebung().set(kToAwKey, QString());
                if (!fahrzeug.trimmed().isEmpty()) {
                    // The first character of the returned key is the kind and the next 20 are the
                    // number: "F0012" is searched as kind "F" and number "0012".
                    auto f = s->query(vz::db::Query(QStringLiteral("SELECT \"bez1\", \"bez2\" FROM {fuma} WHERE "
                                                                   "\"satzart\" = ? AND \"fuma_nr\" = ?"),
                                                    {fahrzeug.left(1), fahrzeug.mid(1, 20).trimmed()}));
                    if (f && !f->rows.isEmpty())
                        text += u' ' + f->rows.first().value(0).toString().trimmed() + u',' +
                                f->rows.first().value(1).toString().trimmed();
                } else {
                    // A key made up only of blanks counts as no choice; clearing it keeps the
                    // vehicle fields of the row untouched further down.
                    fahrzeug.clear();
                }
            }
        }
    }
    // 6. the working row
    setze("einsatzort", getEinsatzort->text());
    setze("karb_nr", feld("karb_nr"));
    // Compared again because a chosen vehicle may have been added to the text, so that a vehicle
    // alone also counts as a change.
    if (text != m_text1) {
        setze("text1", text);
        if (m_neu || feld("lKopfneu").toBool())
            setze("auft_text", text);
    }
    // Two times of 5 characters, each with at most one mark, and the carriage return between them
    // make at most 13 characters, which is the width of the field.
    setze("vonbis", zeitText(Getzeit1) + feld("vonfv").toString().left(1) + u'\r' + zeitText(Getzeit2) +
                        feld("bisfv").toString().left(1));
    setze("auft", auftAnzeige);
    setze("geaendert", true);
    setze("user_name", glUser_Name());
    // A locked box says nothing about the order, so an existing line keeps its value; only a new
    // one is given a definite false.
    if (getctrlErledigt->isEnabled())
        setze("erledigt", getctrlErledigt->isChecked());
    else if (m_neu)
        setze("erledigt", false);
    // 7. time values of the surcharges, then the vehicle
    zeitwerteSchreiben();
    // Written only for a vehicle chosen just now; otherwise the former vehicle of the line stays.
    // The 20 characters match the width of the number field.
    if (!fahrzeug.isEmpty()) {
        setze("fumabuch", true);
        setze("satzart", fahrzeug.left(1));
        setze("fuma_nr", fahrzeug.mid(1, 20));
    }
    // 8. the planned job
    if (GetPlanungErledigt->isChecked() && m_haupt)
        m_haupt->setProperty("nPlanStatus", 9);
    // 9. done
    if (auto s = datensitzung())
        (void)s->select(kAuft);
    // Both flags have to be set before Verlassen: the first is the result of the dialog, and the
    // second keeps Unload from deleting the new row that has just been completed.
    m_return = true;
    m_erledigt = true;
    Verlassen();
    return true;
}
