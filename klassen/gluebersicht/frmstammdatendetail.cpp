/*
 * Edits one row of a table in a modal dialog that works on the open tables of the form handed to
 * setUebersicht. Init picks the mode and has MaskeFuellen or MaskeInit prepare the fields;
 * Speichern runs testen and MaskeSpeichern before it closes the dialog. MaskeSpeichern can hand
 * its values to zeileSpeichern, which buffers them in the row and goes on to speichernUndSpiegeln
 * for the table save and the web mirror. Between these steps lGeaendert drives the save question
 * and m_neuAngehaengt remembers a new row already buffered. setUebersicht has to come before Init,
 * which already examines the tables for changes.
 */
#include "klassen/gluebersicht/frmstammdatendetail.h"

#include "klassen/glbasis/beschriftung.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gluebersicht/uebersicht_p.h"
#include "platform/db/cursor.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/keyexpr.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"


using namespace vz::kl::uebersicht;
using vz::kl::englischeBeschriftung;

namespace {

// Returns the widget it has named, so that creating, naming and storing a control fit in one
// statement and the member keeps its concrete type.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

frmstammdatendetail::frmstammdatendetail(const QString &formName, QWidget *parent) : frmbasisform(formName, parent)
{
    setModal(true);
    cToolBar = QStringLiteral("tbStammdaten");
    // the record toolbar offers save and discard while the dialog is active
    // (the rights check switches them off for a user with the read right)
    lSpeichernButton = true;
    lVerwerfenButton = true;
    // F10 saves, as the record toolbar's save does
    F10 = [this] { Speichern(); };
    resize(460, 200);

    labAendernNeu = mitName(new labaendernneu(this), "labAendernNeu");
    // The texts are replaced here because Init later copies one of them into the caption; a change
    // after Init would not show.
    if (englischeBeschriftung()) {
        labAendernNeu->textaendern = QStringLiteral("change");
        labAendernNeu->textneu = QStringLiteral("new");
        labAendernNeu->textkopie = QStringLiteral("copy");
    }
    Lin3d1 = mitName(new lin3d(this), "Lin3d1");
    getNr = mitName(new getnummer(this), "getNr");
    Labfuehrungstext2 = mitName(new labfuehrungstext(text("Nummer", "Code"), this), "Labfuehrungstext2");
    getBez = mitName(new gettext50(this), "getBez");
    Labfuehrungstext3 = mitName(new labfuehrungstext(text("Bezeichnung", "Description"), this), "Labfuehrungstext3");
    Lin3d2 = mitName(new lin3d(this), "Lin3d2");
    butSpeichernAbbrechen = new butweiterabbrechen(this);
    butSpeichernAbbrechen->setObjectName(QStringLiteral("butSpeichernAbbrechen"));
    butSpeichernAbbrechen->Command1->setCaption(text("\\<Speichern", "\\<OK"));
    butSpeichernAbbrechen->Command1->setClick([this](bool) { Speichern(); });
    butSpeichernAbbrechen->Command2->setCaption(text("A\\<bbrechen", "Cance\\<l"));

    Lin3d1->setGeometry(5, 30, 450, 2);
    Labfuehrungstext2->setGeometry(10, 45, 100, 20);
    getNr->setGeometry(120, 45, 100, 22);
    Labfuehrungstext3->setGeometry(10, 75, 100, 20);
    getBez->setGeometry(120, 75, 330, 22);
    Lin3d2->setGeometry(5, 150, 450, 2);
    butSpeichernAbbrechen->setGeometry(240, 160, 210, 30);
}

frmstammdatendetail::~frmstammdatendetail() = default;

void frmstammdatendetail::setUebersicht(frmbasisform *uebersicht)
{
    // Held in a QPointer: once the overview is destroyed it reads as null, and cursorObjekte and
    // updateTables fall back to the base class.
    m_uebersicht = uebersicht;
    if (!uebersicht)
        return;
    datenumgebungImAufrufer(uebersicht->datensitzung());
    // An alias already set on the dialog wins, so a detail can name a main table other than the
    // overview's.
    if (InitialSelectedAlias.trimmed().isEmpty())
        InitialSelectedAlias = uebersicht->InitialSelectedAlias;
    // the overview's rights: its program name is the key of the rights check
    cProgrammname = uebersicht->cProgrammname;
}

QString frmstammdatendetail::hauptAlias() const
{
    return InitialSelectedAlias.trimmed();
}

vz::db::Cursor *frmstammdatendetail::hauptTabelle() const
{
    return hauptAlias().isEmpty() ? nullptr : cursor(hauptAlias());
}

QList<glCursorObjekt> frmstammdatendetail::cursorObjekte() const
{
    if (m_uebersicht)
        return m_uebersicht->cursorObjekte();
    return frmbasisform::cursorObjekte();
}

std::optional<QStringList> frmstammdatendetail::updateTables() const
{
    if (m_uebersicht)
        return m_uebersicht->updateTables();
    return frmbasisform::updateTables();
}

// Keeps the order in which direkteControls delivers the controls; testen relies on it to find the
// first empty key field.
QList<QWidget *> frmstammdatendetail::schluesselfelder() const
{
    QList<QWidget *> out;
    for (QWidget *w : direkteControls(this))
        if (markiert(w, "lKeyFeld"))
            out.append(w);
    return out;
}

// ------------------------------------------------------------ Init and closing

bool frmstammdatendetail::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Cleared at the start so that a key from an earlier dialog is not taken for this one's
    // result; Speichern sets it again just for a saved new row.
    setToAwKey(QString());
    StammdatenModus = stammdatenModus();
    // changes the overview's tables held already are none of the dialog's
    m_vorherAenderungen = hatAenderungen(*this);
    // A mode other than "B", "N" or "K" leaves caption and fields as they are, and Init still
    // succeeds.
    if (StammdatenModus == QLatin1String("B")) {
        labAendernNeu->setCaption(labAendernNeu->textaendern);
        MaskeFuellen();
    } else if (StammdatenModus == QLatin1String("N")) {
        labAendernNeu->setCaption(labAendernNeu->textneu);
        if (!MaskeInit())
            return false;
    } else if (StammdatenModus == QLatin1String("K")) {
        labAendernNeu->setCaption(labAendernNeu->textkopie);
        MaskeFuellen();
    }
    return true;
}

bool frmstammdatendetail::QueryUnload()
{
    if (!geaendertspeichern())
        return false;
    return frmbasisform::QueryUnload();
}

// Reverts just when the tables held no changes at Init; otherwise the revert would also throw away
// what was pending in them before the dialog began.
void frmstammdatendetail::Unload()
{
    // What the dialog wrote into the overview's tables and did not save (a
    // save that failed, a new row left) must not stay in their buffers, where
    // the overview's next save would write it.
    if (!entladen() && !m_vorherAenderungen && hatAenderungen(*this)) {
        EigeneTabellen eigene(this);
        glTableRevert();
    }
    frmbasisform::Unload();
}

// ------------------------------------------------------------ verbs

bool frmstammdatendetail::Speichern()
{
    // With a status other than 2 nothing is checked or written: the dialog closes and the call
    // returns true.
    if (nStatus == 2) {
        glKommentar(text("Daten werden überprüft", "verifying data"));
        if (!testen()) {
            glKommentar(QString());
            return false;
        }
        glKommentar(text("Daten werden gespeichert", "saving data"));
        if (!MaskeSpeichern()) {
            glKommentar(QString());
            return false;
        }
        glKommentar(QString());
        // the key of a new row goes back to the overview (only when it was
        // saved: a user with the read right saves nothing)
        if (StammdatenModus == QLatin1String("N") && !KeyFeld.trimmed().isEmpty()) {
            tabelleWaehlen(hauptAlias());
            // The key expression is evaluated after the save, on the values the row then holds. An
            // expression that cannot be parsed is reported, but the row stays saved and the dialog
            // still closes.
            if (const vz::db::Cursor *c = hauptTabelle(); c && c->onRow()) {
                const auto ausdruck = vz::db::KeyExpression::parse(KeyFeld.trimmed(), c->table().fields);
                if (ausdruck)
                    setToAwKey(ausdruck->evaluate(c->values()));
                else
                    glFehler(ausdruck.error().text);
            }
        }
    }
    Verlassen();
    return true;
}

bool frmstammdatendetail::Verwerfen()
{
    // The flag has to fall together with the buffered row: left true, the next neueZeileSchreiben
    // would overwrite whatever row is current instead of appending one.
    m_neuAngehaengt = false;
    if (!m_vorherAenderungen && hatAenderungen(*this)) {
        EigeneTabellen eigene(this);
        glTableRevert();
    }
    lGeaendert = false;
    // a new row starts empty again; the other modes show the current row
    if (StammdatenModus == QLatin1String("N"))
        return MaskeInit();
    return MaskeFuellen();
}

bool frmstammdatendetail::geaendert()
{
    return lGeaendert;
}

bool frmstammdatendetail::geaendertspeichern(bool plAusWhenValid)
{
    // The two actions are passed as calls of virtual methods, so the Speichern or Verwerfen of a
    // derived form is the one that runs.
    return vz::kl::geaendertSpeichern(nStatus, geaendert(), plAusWhenValid, [this] { return Speichern(); },
                                      [this] { Verwerfen(); });
}

bool frmstammdatendetail::testen()
{
    // Stops at the first empty key field and puts the focus there; marked controls for which
    // hatWert is false are passed over.
    for (QWidget *w : schluesselfelder()) {
        if (!vz::kl::hatWert(w))
            continue;
        if (vz::kl::istLeer(vz::kl::controlWert(w))) {
            glFehler(QStringLiteral("Sie müssen in alle Schlüsselfelder einen Wert eingeben !"));
            w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

bool frmstammdatendetail::MaskeFuellen()
{
    Refresh();
    return true;
}

bool frmstammdatendetail::speichernUndSpiegeln()
{
    vz::db::Cursor *c = hauptTabelle();
    // Has to be read before glTableUpdate: a negative record number marks a row that is still new
    // in the buffer, and the choice between web insertion and web update below depends on it.
    const bool neueZeile = c && c->onRow() && c->recno() < 0;
    if (neueZeile && !neuerSchluessel.vormerken(*c))
        return false;
    bool gespeichert;
    {
        EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    }
    if (!gespeichert)
        return false;
    // From here on the save has succeeded, so the result is true whatever becomes of the mirror.
    // Without a current row, with lWebSpiegeln off or with webauftragAn false, the mirror is
    // skipped.
    if (!c || !c->onRow() || !lWebSpiegeln || !vz::kl::webauftragAn())
        return true;
    // the web database follows the saved row
    if (neueZeile) {
        webaktualisieren(vz::kl::webEinfuegen(*c));
    } else {
        // Without key values the update could not be tied to one row, so this case just writes a
        // log entry.
        const QList<QVariant> schluessel = vz::kl::webSchluessel(*c);
        if (!schluessel.isEmpty())
            webaktualisieren(vz::kl::webAendern(*c, schluessel));
        else
            glLogbuch(QStringLiteral("Web-Abgleich: die Tabelle '%1' hat kein Feld %2.")
                          .arg(c->table().name,
                               vz::kl::webSchluesselspalten(c->table().name).join(QStringLiteral(", "))));
    }
    return true;
}

bool frmstammdatendetail::webaktualisieren(const vz::kl::WebAnweisung &anweisung)
{
    return vz::kl::webAktualisieren(anweisung);
}

bool frmstammdatendetail::zeileSpeichern(const vz::db::RowValues &werte, const vz::db::RowValues &nurNeu)
{
    vz::db::Cursor *c = hauptTabelle();
    vz::db::Status s;
    if (StammdatenModus == QLatin1String("N")) {
        vz::db::RowValues neu = werte;
        // nurNeu is merged in for a new row alone; for an existing row it is ignored, so key
        // fields passed there are not written over the stored ones.
        neu.insert(nurNeu);
        s = neueZeileSchreiben(neu);
    } else if (c && c->onRow()) {
        s = c->replace(werte);
    }
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    if (!speichernUndSpiegeln())
        return false;
    // Reached after a successful save alone. After a refused one the mark stays set, so leaving
    // the dialog still asks about the changes.
    lGeaendert = false;
    return true;
}

vz::db::Status frmstammdatendetail::neueZeileSchreiben(const vz::db::RowValues &werte)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return vz::db::makeError(vz::db::errc::AliasNotFound,
                                 QStringLiteral("Der Alias „%1“ ist nicht geöffnet.").arg(hauptAlias()));
    tabelleWaehlen(c->alias());
    // Example: the first attempt appends the row and the table save is refused; the user corrects
    // a field and saves again. The flag is then true and the same buffered row is replaced, so one
    // row results and not two.
    if (m_neuAngehaengt && c->onRow())
        return c->replace(werte);
    vz::db::Status s = c->append(werte);
    // A failed append leaves the flag false, and the next attempt appends again.
    m_neuAngehaengt = s.ok();
    return s;
}
