/*
 * Runs the modal dialog that edits, in memory, the suppliers who get a price request for one
 * purchase order. Init reads the order and copies its suppliers into m_liste; the lookup and the
 * delete buttons change that list alone, and listeZeigen redraws the box from it, so a box row and
 * a list index are the same number. Of the dialog's own methods, weiter is the one that saves. The
 * outcome reaches the caller through the environment value `toawkey`, which weiter and abbrechen
 * set before done() ends the dialog.
 */
#include "forms/lager/veaddlief.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

namespace {

// Pads with leading blanks to seven characters: 4711 becomes three blanks and "4711". A longer
// number is not cut. Whoever reads the value back has to trim it before converting, as weiter
// does.
QString siebenStellen(qint64 nr)
{
    return QString::number(nr).rightJustified(7);
}

} // namespace

// Without arguments value(0) is an invalid variant, so m_nr becomes 0.
veaddlief::veaddlief(const QVariantList &argumente, QWidget *parent)
    : frmbasisform(QStringLiteral("veaddlief"), parent), m_nr(argumente.value(0).toLongLong())
{
    setObjectName(QStringLiteral("veaddlief"));
    setWindowTitle(QStringLiteral("Lieferanten für Preisanfrage "));
    cProgrammname = QStringLiteral("stbestue");
    setModal(true);
    // the purchase-order list's open tables
    datenumgebungImAufrufer(vz::db::currentSession());

    labTitel = new labfuehrungstext(QString(), this);
    labTitel->setObjectName(QStringLiteral("labTitel"));
    labTitel->setGeometry(10, 10, 420, 20);
    auto *labLief = new labfuehrungstext(QStringLiteral("Lieferant"), this);
    labLief->setGeometry(10, 42, 70, 20);
    getLief = vz::kl::suchenErzeugen(QStringLiteral("suchenlief"), this);
    getLief->setObjectName(QStringLiteral("getLief"));
    getLief->setGeometry(80, 40, 350, 24);
    // Replaces the field's click handler: the class's own handling runs first, and a supplier is
    // taken only when that succeeded and found one. The result is passed on unchanged, whether or
    // not the supplier was added.
    getLief->eigenesKlicken = [this](int modus) {
        const bool ok = getLief->klassenKlicken(modus);
        if (ok && getLief->zuletztGefunden())
            lieferantHinzufuegen(vz::db::trimRight(getLief->schluesselText()));
        return ok;
    };

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(2);
    oleListbox->setColumnText(SNummer, QStringLiteral("Lieferant"));
    oleListbox->setColumnText(SName, QStringLiteral("Name"));
    oleListbox->setColumnWidths(QStringLiteral("90,320"));
    oleListbox->setGeometry(10, 72, 420, 200);

    const auto knopf = [this](const char *name, const char *caption, const char *tipp, int x, int y) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        if (*tipp)
            b->setToolTip(QString::fromUtf8(tipp));
        b->setGeometry(x, y, 100, 26);
        return b;
    };
    cmdLoeschen = knopf("cmdLoeschen", "\\<Löschen", "", 440, 72);
    cmdLoeschen->setClick([this](bool) { loeschen(); });
    cmdAlleLoeschen = knopf("cmdAlleLoeschen", "Alle L\\<öschen", "Alle Einträge aus der Liste löschen", 440, 102);
    cmdAlleLoeschen->setClick([this](bool) { alleLoeschen(); });
    cmdWeiter = knopf("cmdWeiter", "\\<Weiter", "Einträge aus der Liste werden gespeichert", 220, 282);
    cmdWeiter->setClick([this](bool) { weiter(); });
    cmdAbbrechen = knopf("cmdAbbrechen", "A\\<bbrechen", "Programm verlassen ohne Speichern", 330, 282);
    cmdAbbrechen->setClick([this](bool) { abbrechen(); });

    resize(550, 318);
}

veaddlief::~veaddlief() = default;

bool veaddlief::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // The result has two levels: an error means the read failed, an empty optional means there is
    // no such order. Each has its own message, and both keep the dialog from opening.
    auto a = vz::lager::preisanfrageLesen(*sitzung, m_nr);
    if (!a) {
        glDatenfehler(a.error());
        return false;
    }
    if (!*a) {
        glMeldung(QString::number(m_nr).rightJustified(6, u'0') + QStringLiteral("Bestellschein kann nicht gelesen werden!"));
        return false;
    }
    m_anfrage = **a;
    // m_liste is the working copy; m_anfrage keeps the state as read.
    m_liste = m_anfrage.lieferanten;
    // weiter reads this value back as the process number for the save, so it has to be set before
    // the user can press the button.
    ProjektUmgebung().set(QStringLiteral("archivvorg"), siebenStellen(m_anfrage.vorg_nr));
    QString titel = QStringLiteral("Best. Nr.: ") + QString::number(m_nr).rightJustified(7);
    if (m_anfrage.vorg_nr != 0)
        titel += QStringLiteral(" \\ ") + siebenStellen(m_anfrage.vorg_nr);
    labTitel->setCaption(titel);
    listeZeigen(m_liste.isEmpty() ? -1 : 0);
    const bool schreiben = nStatus >= 2;
    cmdWeiter->setEnabled(schreiben);
    cmdLoeschen->setEnabled(schreiben);
    return true;
}

void veaddlief::listeZeigen(int markiert)
{
    // Redraws the whole box, which loses the marked row, so callers pass the row to mark. -1 or a
    // row past the end marks nothing.
    oleListbox->ClearList();
    for (const vz::lager::Anfragelieferant &l : std::as_const(m_liste))
        oleListbox->AddRow({l.lief_nr, l.name});
    if (markiert >= 0 && markiert < oleListbox->ListCount())
        oleListbox->setListIndex(markiert);
}

void veaddlief::lieferantHinzufuegen(const QString &lief_nr)
{
    const QString nr = lief_nr.trimmed();
    // An empty number counts as already listed: nothing is added, but the lookup is still cleared
    // below.
    bool da = nr.isEmpty();
    // Only the first ten characters count, without padding: a listed "70001     " equals a
    // looked-up "70001", which is then not added twice.
    for (const vz::lager::Anfragelieferant &l : std::as_const(m_liste))
        da = da || l.lief_nr.left(10).trimmed() == nr.left(10);
    if (!da) {
        auto neu = vz::lager::anfragelieferant(*datensitzung(), nr);
        if (!neu)
            glDatenfehler(neu.error());
        else if (*neu) {
            m_liste.append(**neu);
            listeZeigen(int(m_liste.size()) - 1);
        }
    }
    getLief->schluesselLeeren();
    getLief->setText(QString());
}

void veaddlief::loeschen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0 || zeile >= m_liste.size()) {
        glMeldung(QStringLiteral("Sie haben keinen Eintrag markiert !"));
        return;
    }
    m_liste.removeAt(zeile);
    // The index now names the entry that followed the deleted one. Deleting row 2 of three leaves
    // two entries, so min(2, 1) marks row 1; deleting the only entry gives -1 and no mark.
    listeZeigen(std::min(zeile, int(m_liste.size()) - 1));
}

void veaddlief::alleLoeschen()
{
    m_liste.clear();
    listeZeigen(-1);
}

bool veaddlief::weiter()
{
    if (nStatus < 2)
        return false;
    projektumgebung &env = ProjektUmgebung();
    vz::lager::Anfragespeicherung s;
    s.best_nr = m_nr;
    s.lieferanten = m_liste;
    s.archiv = vz::istInstallation(vz::Installation::DmsD3);
    // An empty or non-numeric text yields 0.
    s.vorgang = env.text(QStringLiteral("archivvorg")).trimmed().toLongLong();
    auto r = vz::lager::preisanfrageSpeichern(*datensitzung(), s);
    if (!r) {
        env.set(QStringLiteral("toawkey"), QString());
        // A refused check brings a text fit for the user; other errors go to the data error
        // display. Either way the dialog stays open with m_liste unchanged.
        if (r.error().number == int(vz::db::errc::CheckRefused))
            glMeldung(r.error().text);
        else
            glDatenfehler(r.error());
        return false;
    }
    // With the archive on, the process number returned by the save replaces the one Init had put
    // there.
    if (s.archiv)
        env.set(QStringLiteral("archivvorg"), siebenStellen(r->vorgang));
    // Set only after a successful save and before done(), because the caller looks at it once the
    // dialog has ended.
    env.set(QStringLiteral("toawkey"), QStringLiteral("DRUCK"));
    done(QDialog::Accepted);
    return true;
}

void veaddlief::abbrechen()
{
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    done(QDialog::Rejected);
}

void veaddliefAnmelden()
{
    // The form lives on the stack of this function and is gone when runModal returns, so results
    // have to leave through the environment.
    vz::kl::formAnmelden(QStringLiteral("veaddlief"), [](const QVariantList &argumente) {
        veaddlief form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
