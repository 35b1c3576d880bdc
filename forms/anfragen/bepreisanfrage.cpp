/*
 * Takes a clerk's answer to a price request in a modal form and hands it to preisantwortSpeichern.
 * The constructor builds the controls and binds the request number and the supplier to `auft`;
 * Init then seeks the record and fills price, status and history by hand, since these are not
 * bound to the table. Weiter gathers what was typed into one Preisantwort and closes after a
 * successful save, while Abbrechen just closes. Callers reach the form by name through the entry
 * made by bepreisanfrageAnmelden.
 */
#include "forms/anfragen/bepreisanfrage.h"

#include "klassen/glbutton/befehlsgruppen.h"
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
#include "programs/anfrageutil/preisantwort.h"

namespace {

const QString kAuft = QStringLiteral("auft");

} // namespace

// Builds and binds the controls without looking up a record; the request number is kept in m_nr
// for the seek in Init and for the save in Weiter.
bepreisanfrage::bepreisanfrage(qint64 anfrageNr, QWidget *parent)
    : frmstammdaten(QStringLiteral("bepreisanfrage"), parent), m_nr(anfrageNr)
{
    setObjectName(QStringLiteral("bepreisanfrage"));
    cToolBar.clear();
    setWindowTitle(QStringLiteral("Rückmeldung Preisanfrage"));
    setModal(true);
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "auft", "auft_1", false));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor2", "lief", "lief_1", true));
    InitialSelectedAlias = kAuft;
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();

    // Puts a label 2 pixels below the top of its row, which centres its 18 pixels beside a field
    // 22 high: for y = 10 the label covers 12 to 30, the field 10 to 32.
    const auto beschriftung = [this](const char *text, int x, int y, int b) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        l->setGeometry(x, y + 2, b, 18);
    };
    beschriftung("Anfrage", 10, 10, 100);
    txtAnfrage = new geteingabefeld(this);
    txtAnfrage->setObjectName(QStringLiteral("txtAnfrage"));
    txtAnfrage->setControlSource(QStringLiteral("auft.anfrage_nr"));
    txtAnfrage->setReadOnly(true);
    txtAnfrage->setFocusPolicy(Qt::NoFocus);
    txtAnfrage->setGeometry(120, 10, 100, 22);
    beschriftung("Lieferant", 10, 38, 100);
    getLief = vz::kl::suchenErzeugen(QStringLiteral("suchenlief"), this);
    getLief->setObjectName(QStringLiteral("getLief"));
    if (getLief->schluesselfeld())
        getLief->schluesselfeld()->setControlSource(QStringLiteral("auft.lief_nr"));
    getLief->setGeometry(120, 38, 440, 24);
    beschriftung("Rückmeldestatus", 10, 68, 100);
    cboStatus = new getcombobox(this);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    cboStatus->setSpaltenbreiten(QStringLiteral("200"));
    cboStatus->setWerteliste(QStringLiteral("Preisanfrage"));
    cboStatus->setEnabled(false);
    cboStatus->setGeometry(120, 68, 200, 22);
    beschriftung("Betrag", 10, 96, 100);
    getBetrag = new getbetrag(this);
    getBetrag->setObjectName(QStringLiteral("getBetrag"));
    getBetrag->setMaske(QStringLiteral("###,###.##"));
    getBetrag->setWert(0.0);
    getBetrag->setGeometry(120, 96, 120, 22);
    beschriftung(" Text  ", 10, 124, 100);
    edtText = new getmemo(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setGeometry(120, 124, 300, 160);
    beschriftung("Bisherige Rückmeldungen", 430, 104, 200);
    edtHistorie = new getmemo(this);
    edtHistorie->setObjectName(QStringLiteral("edtHistorie"));
    edtHistorie->setReadOnly(true);
    edtHistorie->setGeometry(430, 124, 300, 160);
    chkMail = new getkontroll(this);
    chkMail->setObjectName(QStringLiteral("chkMail"));
    chkMail->setCaption(QStringLiteral("E-Mail senden"));
    chkMail->setGeometry(120, 292, 200, 22);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(520, 292, 210, 30);
    resize(740, 332);
}

bepreisanfrage::~bepreisanfrage() = default;

bool bepreisanfrage::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // Repeats the hiding of the constructor, so that these inherited controls stay out of sight
    // whatever the base Init did with them.
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    getLief->SetAll(QStringLiteral("Enabled"), false);
    cboStatus->setListIndex(1);
    if (vz::db::Cursor *auft = hauptTabelle()) {
        // The seek also places the record from which the bound number and supplier are read, so it
        // has to come before Refresh. A failed seek and a number that is not there end alike:
        // price 0.0 and an empty history.
        const auto gefunden = auft->seek(QVariant(m_nr));
        const bool da = gefunden && *gefunden;
        getBetrag->setWert(da ? auft->number("shoehe") : 0.0);
        // shown, never bound: each read of a bound memo would make it editable
        edtHistorie->setWert(da ? auft->value(QStringLiteral("ruecktext")).toString() : QString());
    }
    // the new entry starts empty: the history stands beside it
    edtText->setWert(QString());
    Refresh();
    return true;
}

// Reports success without looking at the controls, so leaving the form neither asks nor writes;
// the one way to store an answer is Weiter.
bool bepreisanfrage::geaendertspeichern(bool)
{
    return true;
}

void bepreisanfrage::Weiter()
{
    // Without a session nothing is attempted and the form stays open with its input.
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    vz::anfr::Preisantwort a;
    a.anfrageNr = m_nr;
    a.preis = getBetrag->wert().toDouble();
    a.text = edtText->toPlainText();
    a.mailSenden = chkMail->isChecked();
    const vz::anfr::Preisantwortergebnis e = vz::anfr::preisantwortSpeichern(*sitzung, a);
    if (!e.gespeichert)
        return; // not there any more, or refused (told): the form keeps what was typed
    Verlassen();
}

void bepreisanfrage::Abbrechen()
{
    Verlassen();
}

void bepreisanfrageAnmelden()
{
    // The number is the second argument. A missing or non-numeric one becomes 0 through
    // toLongLong, and the form then opens on whatever the seek for 0 gives.
    vz::kl::formAnmelden(QStringLiteral("bepreisanfrage"), [](const QVariantList &argumente) {
        bepreisanfrage form(argumente.value(1).toString().trimmed().toLongLong());
        vz::ui::formRunner().runModal(form);
    });
}
