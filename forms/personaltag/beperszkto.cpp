/*
 * Enters the surcharges of one person for one day in kZeilen rows and books them together. The
 * constructor turns the argument list into m_aufruf and builds the widgets, Init fixes the table
 * to work on, and laden reads the stored rows into m_zeilen. From then on the field handlers keep
 * m_zeilen and the widgets in step row by row, the same index n addressing both. They index
 * m_zeilen directly, so laden must have filled it first. Buchen collects the rows once more
 * through zeilen and closes the form only if the booking succeeded.
 */
#include "forms/personaltag/beperszkto.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using vz::kl::suchenfeld;
using vz::pt::Tageszuschlag;
using vz::pt::Zuschlagseingabe;

namespace {

// Content that cannot be read as a number counts as 0.
double zahl(const geteingabefeld *f)
{
    return f->wert().toDouble();
}

labfuehrungstext *beschriftung(QWidget *eltern, const QString &name, const QString &text)
{
    auto *l = new labfuehrungstext(eltern);
    l->setObjectName(name);
    l->setCaption(text);
    return l;
}

// An inactive field also loses its focus policy, so neither Tab nor a click stops at a cell that
// is for display only.
getbetrag *zahlfeld(QWidget *eltern, const QString &name, const QString &maske, bool aktiv)
{
    auto *f = new getbetrag(eltern);
    f->setObjectName(name);
    f->setMaske(maske);
    f->setWert(0.0);
    f->setEnabled(aktiv);
    if (!aktiv)
        f->setFocusPolicy(Qt::NoFocus);
    return f;
}

// The first line of a query, or nothing.
QList<QVariant> ersteZeile(vz::db::Session &s, const QString &sql, const vz::db::Condition &c, const QString &tabelle)
{
    // The SQL text of the callers ends in WHERE and the condition supplies the rest. A failed
    // query and an empty result both give an empty list, so callers test isEmpty() and cannot tell
    // the two apart.
    vz::db::Query q(sql);
    q.condition(c, tabelle);
    auto r = s.query(q);
    return r && !r->rows.isEmpty() ? r->rows.front() : QList<QVariant>{};
}

} // namespace

// The form is a local of the registered opener and therefore lives exactly as long as runModal
// runs; nothing may keep a pointer to it afterwards.
void beperszktoAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("beperszkto"), [](const QVariantList &argumente) {
        beperszkto form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}

beperszkto::beperszkto(const QVariantList &argumente, QWidget *parent)
    : frmbasisform(QStringLiteral("beperszkto"), parent)
{
    setObjectName(QStringLiteral("beperszkto"));
    setWindowTitle(QStringLiteral("Tageszuschläge erfassen"));
    setModal(true);
    cProgrammname = QStringLiteral("beperszkto");

    // The arguments go by position: person, date, order, disposition number, batch flag, hourly
    // rate. QList::value returns an invalid QVariant for a missing position, so a call with only
    // person and date ends up with an empty order, number 0, no batch and rate 0.
    m_aufruf.pers_nr = argumente.value(0).toString();
    m_aufruf.datum = argumente.value(1).toDate();
    m_aufruf.auft_nr = argumente.value(2).toString().trimmed();
    m_aufruf.disp_nr = argumente.value(3).toInt();
    const bool stapel = argumente.value(4).toBool();
    m_aufruf.stdsatz = argumente.value(5).toDouble();
    // Only the text "1" switches to hours and minutes; an empty setting or another text means
    // decimal entry.
    m_aufruf.stundenMinuten = ProjektUmgebung().text(QStringLiteral("VEAUFTFFEingabeInStundenMinuten")).trimmed() == u"1";
    m_regeln = vz::pt::tageszuschlagsregeln(vz::installation());
    // A call for the day alone belongs to no booking, so a number passed along is dropped before
    // anything reads it.
    if (m_aufruf.nurTag())
        m_aufruf.disp_nr = 0;

    // StapelNeu is provisional here: it marks the batch case for Init, which replaces it with the
    // layout found in the open cursor. The form works in the caller's session then, because
    // curMobZeit is looked up there.
    if (stapel) {
        // the batch correction's cursor in its own session
        m_aufruf.tabelle = vz::pt::Zuschlagstabelle::StapelNeu;
        datenumgebungImAufrufer(vz::db::currentSession());
    } else {
        using vz::kl::tabellenObjekt;
        DataEnvironment().cursors() = {tabellenObjekt("Cursor1", "zeitwert", "zeitwert_1", false),
                                       tabellenObjekt("Cursor2", "pers", "pers_1", false),
                                       tabellenObjekt("Cursor3", "zkto", "zkto_1", true),
                                       tabellenObjekt("Cursor4", "lobe", "lobe_1", true),
                                       tabellenObjekt("Cursor5", "auftkopf", "auftkopf_1", true),
                                       tabellenObjekt("Cursor6", "auftdisp", "auftdisp_1", true)};
        // The table pers is entered a second time, so this cursor needs an alias of its own beside
        // Cursor2.
        vz::db::CursorObject mtPers = tabellenObjekt("Cursor7", "pers", "pers_1", true);
        mtPers.alias = QStringLiteral("mtPers");
        DataEnvironment().cursors().append(mtPers);
        InitialSelectedAlias = QStringLiteral("zeitwert");
    }
    F10 = [this] { Buchen(); };

    auto *v = new QVBoxLayout(this);
    labName = beschriftung(this, QStringLiteral("labName"), QString());
    LabAuftrag = beschriftung(this, QStringLiteral("LabAuftrag"), QString());
    labStdSatz = beschriftung(this, QStringLiteral("labStdSatz"), QStringLiteral("Std-Satz:"));
    v->addWidget(labName);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(LabAuftrag);
    kopf->addWidget(labStdSatz);
    v->addLayout(kopf);

    auto *raster = new QGridLayout;
    v->addLayout(raster);
    // The heading promises HH,MM only if the setting asks for it and the rules of the installation
    // have such a mask; otherwise it stays with decimal hours.
    const bool hmmText = m_aufruf.stundenMinuten && m_regeln.stundenMinutenMaske;
    labWert = beschriftung(this, QStringLiteral("labWert"), hmmText ? QStringLiteral("   HH,MM") : QStringLiteral("Wert Std"));
    labWert->setToolTip(hmmText ? QStringLiteral("Eingabe Stunden Minuten HH,MM") : QStringLiteral("Eingabe Dezimal "));
    auto *labPreis = beschriftung(this, QStringLiteral("labPreis"), QStringLiteral("Wert/Z"));
    labPreis->setToolTip(QStringLiteral("Wert Zuschlag pro Einheit "));
    auto *labText = beschriftung(this, QStringLiteral("labText"), QStringLiteral("Hinweis"));
    labText->setVisible(m_regeln.textSpalte);
    raster->addWidget(beschriftung(this, QStringLiteral("labZkto"), QStringLiteral("Zeitkonto / Lohnart")), 0, 1);
    raster->addWidget(labWert, 0, 2);
    raster->addWidget(labPreis, 0, 3);
    raster->addWidget(labText, 0, 4);
    raster->addWidget(beschriftung(this, QStringLiteral("labAuftragSpalte"), QStringLiteral("Auftrag")), 0, 5);
    raster->addWidget(beschriftung(this, QStringLiteral("labBuchung"), QStringLiteral("Buchung")), 0, 6);

    QWidget *vorher = nullptr;
    // setTabOrder links two widgets at a time, so the previous one is remembered across the rows.
    // Tab runs account, value, then the text if it is shown, and on to the account of the next
    // row; the display fields are left out.
    const auto kette = [&vorher](QWidget *w) {
        if (vorher)
            QWidget::setTabOrder(vorher, w);
        vorher = w;
    };
    for (int n = 0; n < kZeilen; ++n) {
        const QString nr = QString::number(n + 1);
        raster->addWidget(beschriftung(this, QStringLiteral("labZeile") + nr, nr), n + 1, 0);
        suchenfeld *konto = vz::kl::suchenErzeugen(QStringLiteral("suchenzkto"), this);
        konto->setObjectName(QStringLiteral("getZkto_Nr") + nr);
        konto->setEigenschaft(QStringLiteral("typ"), 4);
        // The field's own click handling runs first, since it may fill the key that kontoPruefen
        // then checks. The result is that of the class even if the check empties the field again.
        // n is captured by value because the handlers run long after the loop has ended.
        konto->eigenesKlicken = [this, n](int modus) {
            const bool ok = getZkto_Nr[n]->klassenKlicken(modus);
            if (!getZkto_Nr[n]->schluesselLeer())
                kontoPruefen(n);
            return ok;
        };
        konto->eigenesLostFocus = [this, n] { maskeSetzen(n); };
        getZkto_Nr[n] = konto;
        getZS[n] = zahlfeld(this, QStringLiteral("getZS") + nr, QStringLiteral("###.## Std"), true);
        getZS[n]->zusatzValid = [this, n] { return wertPruefen(n); };
        sayPreis[n] = zahlfeld(this, QStringLiteral("sayPreis") + nr, QStringLiteral("###.## €"), false);
        txtText[n] = new gettext100(this);
        txtText[n]->setObjectName(QStringLiteral("txtText") + nr);
        txtText[n]->setVisible(m_regeln.textSpalte);
        Suchenauftragtext[n] = new QLineEdit(this);
        Suchenauftragtext[n]->setObjectName(QStringLiteral("Suchenauftragtext") + nr);
        Suchenauftragtext[n]->setEnabled(false);
        GetDisp_Nr[n] = zahlfeld(this, QStringLiteral("GetDisp_Nr") + nr, QStringLiteral("######"), false);
        konto->setMinimumWidth(230);
        getZS[n]->setFixedWidth(100);
        sayPreis[n]->setFixedWidth(90);
        GetDisp_Nr[n]->setFixedWidth(70);
        raster->addWidget(konto, n + 1, 1);
        raster->addWidget(getZS[n], n + 1, 2);
        raster->addWidget(sayPreis[n], n + 1, 3);
        raster->addWidget(txtText[n], n + 1, 4);
        raster->addWidget(Suchenauftragtext[n], n + 1, 5);
        raster->addWidget(GetDisp_Nr[n], n + 1, 6);
        kette(konto->textfeld());
        kette(getZS[n]);
        if (m_regeln.textSpalte)
            kette(txtText[n]);
    }

    butBuchen = new butweiterabbrechen(this);
    butBuchen->setObjectName(QStringLiteral("butBuchen"));
    butBuchen->Command1->setCaption(QStringLiteral("\\<Buchen"));
    butBuchen->Command1->setClick([this](bool) { Buchen(); });
    v->addWidget(butBuchen);
    resize(m_regeln.textSpalte ? 1060 : 820, 660);
}

beperszkto::~beperszkto() = default;

// The base Init comes first: if it fails, the session is not touched. The table must be settled
// before laden, since loading and booking both take it from m_aufruf.
bool beperszkto::Init()
{
    if (!frmbasisform::Init())
        return false;
    vz::db::Session &s = *datensitzung();
    if (m_aufruf.tabelle != vz::pt::Zuschlagstabelle::Zeitwert) {
        vz::db::Cursor *stapel = s.cursor(QStringLiteral("curMobZeit"));
        if (!stapel) {
            glFehler(QStringLiteral("Der Stapel der Buchungen ist nicht geöffnet (curMobZeit)."));
            return false;
        }
        m_aufruf.tabelle = vz::pt::stapellayout(*stapel);
    }
    // Determined once per call and kept for every amount that betragRechnen works out; without a
    // booking it is 0.
    m_wiesatz = m_aufruf.mitBuchung() ? vz::pt::auftragsSatzart(s, m_aufruf.auft_nr) : 0;
    if (m_aufruf.stdsatz != 0)
        labStdSatz->setCaption(QStringLiteral("Std.Satz: ") + mtZahlbild(m_aufruf.stdsatz, u"###.## €"));
    laden();
    return true;
}

// Fills the headings and all rows. Keys are padded with blanks to the column width and cut if
// longer: "4711" is searched as 4711 followed by six blanks.
void beperszkto::laden()
{
    vz::db::Session &s = *datensitzung();
    const QList<QVariant> person =
        ersteZeile(s, QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE "),
                   vz::db::Condition::eq(QStringLiteral("pers_nr"), m_aufruf.pers_nr.leftJustified(10, u' ', true)),
                   QStringLiteral("pers"));
    labName->setCaption(person.isEmpty() ? QString()
                                         : person.at(0).toString().trimmed() + QStringLiteral(", ")
                                               + person.at(1).toString().trimmed() + QStringLiteral(" am ")
                                               + m_aufruf.datum.toString(QStringLiteral("dd.MM.yyyy")));
    // The number is set right-aligned in five places: order 1001 with number 42 reads "1001 -
    // 42".
    LabAuftrag->setCaption(m_aufruf.nurTag()
                               ? QStringLiteral("Tageszuschlag")
                               : m_aufruf.auft_nr + QStringLiteral(" - ") + QString::number(m_aufruf.disp_nr).rightJustified(5));
    // A failed read is reported but does not stop the form; the rows are still filled up and shown
    // below.
    if (!vz::pt::tageszuschlaegeLaden(s, m_aufruf, m_zeilen))
        glFehler(QStringLiteral("Die Tageszuschläge konnten nicht gelesen werden."));
    // From here on m_zeilen has at least kZeilen entries, which every handler relies on. Entries
    // beyond that are not shown, but they stay in the list and go along when booking.
    while (m_zeilen.size() < kZeilen)
        m_zeilen.append(Tageszuschlag());
    for (int n = 0; n < kZeilen; ++n)
        zeileZeigen(n);
}

// Built anew on each call, so a changed format1 takes effect at once for both the mask and the
// check of the value.
Zuschlagseingabe beperszkto::eingabe(int n) const
{
    return Zuschlagseingabe{m_zeilen.at(n).format1, m_aufruf.stundenMinuten, m_regeln.stundenMinutenMaske};
}

// Shows one row. The key goes in before the mask, and the mask before the value it formats. A
// stored row keeps its account locked, as only its value and text may change; a row marked fremd
// has its value locked too.
void beperszkto::zeileZeigen(int n)
{
    const Tageszuschlag &z = m_zeilen.at(n);
    suchenfeld *konto = getZkto_Nr[n];
    if (z.geladen) {
        konto->setSchluessel(z.zkto_nr.leftJustified(10, u' ', true));
        konto->Refresh();
    }
    konto->setEnabled(!z.geladen);
    maskeSetzen(n);
    getZS[n]->setWert(z.eingabe);
    getZS[n]->setEnabled(!z.fremd);
    txtText[n]->setWert(z.text);
    sayPreis[n]->setWert(z.betrag);
    auftragZeigen(n);
}

// The order text is only an addition: if the order is not found, the number stands alone.
void beperszkto::auftragZeigen(int n)
{
    const Tageszuschlag &z = m_zeilen.at(n);
    QString auftrag = z.auft_nr;
    if (!auftrag.isEmpty()) {
        const QList<QVariant> kopf = ersteZeile(
            *datensitzung(), QStringLiteral("SELECT \"text\" FROM {auftkopf} WHERE "),
            vz::db::Condition::eq(QStringLiteral("auft_nr"), auftrag.leftJustified(20, u' ', true)), QStringLiteral("auftkopf"));
        if (!kopf.isEmpty())
            auftrag += u' ' + kopf.front().toString().trimmed();
    }
    Suchenauftragtext[n]->setText(auftrag);
    GetDisp_Nr[n]->setWert(double(z.disp_nr));
}

// Only a new row looks up the format of its account, and an unknown account gives 0. A stored row
// keeps the format it was loaded with, and an empty account leaves the last format in place.
void beperszkto::maskeSetzen(int n)
{
    Tageszuschlag &z = m_zeilen[n];
    if (!getZkto_Nr[n]->schluesselLeer() && !z.geladen) {
        const auto k = vz::pt::zuschlagskonto(*datensitzung(), getZkto_Nr[n]->schluesselText());
        z.format1 = k ? k->format1 : 0;
    }
    getZS[n]->setMaske(eingabe(n).maske());
}

// Takes the account from the field into the row before calculating. Without an account the amount
// is 0 and no rate is looked up.
void beperszkto::betragRechnen(int n)
{
    Tageszuschlag &z = m_zeilen[n];
    z.zkto_nr = getZkto_Nr[n]->schluesselLeer() ? QString() : getZkto_Nr[n]->schluesselText();
    z.betrag = z.zkto_nr.trimmed().isEmpty()
                   ? 0
                   : vz::pt::tagesZuschlagsbetrag(m_wiesatz, m_aufruf.stdsatz, m_aufruf.pers_nr, z.zkto_nr, m_aufruf.datum);
    sayPreis[n]->setWert(z.betrag);
}

// Any message rejects the account, and all of them are shown first. The field is then emptied and
// gets the focus back, and the row forgets the account. An accepted account renews the mask and
// the amount.
bool beperszkto::kontoPruefen(int n)
{
    suchenfeld *konto = getZkto_Nr[n];
    const QStringList meldungen = vz::pt::zuschlagskontoPruefen(*datensitzung(), m_aufruf, konto->schluesselText());
    for (const QString &m : meldungen)
        glMeldung(m);
    if (!meldungen.isEmpty()) {
        konto->schluesselLeeren();
        konto->setText(QString());
        konto->textfeld()->setFocus();
        m_zeilen[n].zkto_nr.clear();
        return false;
    }
    maskeSetzen(n);
    betragRechnen(n);
    return true;
}

// Checks and takes over a typed value. Invalid minutes end it before the row is changed, whereas
// more than 24 hours only brings a warning. The rounded value goes back into the field and into
// the row, so both hold the same number when the amount is calculated.
bool beperszkto::wertPruefen(int n)
{
    const Zuschlagseingabe e = eingabe(n);
    double wert = zahl(getZS[n]);
    if (e.stunden() && m_aufruf.stundenMinuten && !mtMinutenTesten(wert))
        return false;
    if (e.warnungUeber24(wert))
        glMeldung(QStringLiteral("ACHTUNG: WERT größer als 24 Stunden !"));
    wert = e.gerundet(wert);
    getZS[n]->setWert(wert);
    m_zeilen[n].eingabe = wert;
    betragRechnen(n);
    // a value on a booking takes the booking (clearing it later does not take it away)
    if (wert != 0 && m_aufruf.mitBuchung() && !m_zeilen[n].fremd) {
        m_zeilen[n].auft_nr = m_aufruf.auft_nr;
        m_zeilen[n].disp_nr = m_aufruf.disp_nr;
        auftragZeigen(n);
    }
    return true;
}

// Reads the widgets once more, because the text reaches the row nowhere else. The account of a
// stored row and the value of a row marked fremd are not read back; they keep what was loaded.
QList<Tageszuschlag> beperszkto::zeilen()
{
    for (int n = 0; n < kZeilen; ++n) {
        Tageszuschlag &z = m_zeilen[n];
        if (!z.geladen)
            z.zkto_nr = getZkto_Nr[n]->schluesselLeer() ? QString() : getZkto_Nr[n]->schluesselText();
        if (!z.fremd)
            z.eingabe = zahl(getZS[n]);
        z.text = txtText[n]->wert().toString().trimmed();
    }
    return m_zeilen;
}

// Runs from the button and from F10. On failure the form stays open with all entries, so the user
// can correct them and book again; a message appears only if the booking returned a text.
bool beperszkto::Buchen()
{
    if (nStatus != 2)
        return false; // read only: nothing is booked
    QString fehler;
    if (!vz::pt::tageszuschlaegeBuchen(*datensitzung(), m_aufruf, zeilen(), &fehler)) {
        if (!fehler.isEmpty())
            glFehler(QStringLiteral("Die Tageszuschläge konnten nicht gebucht werden!\r\r") + fehler);
        return false;
    }
    Verlassen();
    return true;
}
