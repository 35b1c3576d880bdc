/*
 * Edits, in a modal dialog, the activity numbers that a plan keeps together in one memo field.
 * Init splits the memo into numbers and lists those it can look up; Hinzufuegen and Loeschen then
 * change the list box only; Weiter joins the first column back into the memo and closes. The list
 * box is thus the whole working state, and Abbrechen writes nothing. Wherever a row is added,
 * taetigkeit is both the existence check and the source of the name.
 */
#include "forms/planung/veplanaart.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/planutil/plandialoge.h"
#include "programs/umgebung/umgebung.h"

namespace {

const QString kTaetigkeiten = QStringLiteral("curTätigkeiten");

} // namespace

veplanaart::veplanaart(QWidget *parent) : frmbasisform(QStringLiteral("veplanaart"), parent)
{
    setObjectName(QStringLiteral("veplanaart"));
    cProgrammname = QStringLiteral("veplanaart");
    setWindowTitle(QStringLiteral("Planung - Tätigkeiten"));
    setModal(true);
    // Binds the form to the session current at construction. The opener's cursor is looked up
    // through it in Init and Weiter, so the dialog must be constructed while the opener's session
    // is the current one.
    datenumgebungImAufrufer(vz::db::currentSession());
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(2);
    oleListbox->setColumnText(1, QStringLiteral("Tätigkeit"));
    oleListbox->setColumnText(2, QStringLiteral("Bezeichnung"));
    oleListbox->setColumnWidths(QStringLiteral("100,300"));
    oleListbox->setDoppelclickmethode(QString()); // double click and Enter do nothing
    oleListbox->setGeometry(10, 10, 420, 250);
    butHinzuLoe = new buthinzufuegenloeschen(this);
    butHinzuLoe->setObjectName(QStringLiteral("butHinzuLoe"));
    butHinzuLoe->Command1->setClick([this](bool) { Hinzufuegen(); });
    butHinzuLoe->Command2->setClick([this](bool) { Loeschen(); });
    butHinzuLoe->setGeometry(10, 270, 200, 30);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(230, 270, 200, 30);
    resize(440, 310);
}

veplanaart::~veplanaart() = default;

// Gives no value in three cases: no session, a failed query (already reported here) and no such
// row. Callers treat them alike and leave the number out.
std::optional<QString> veplanaart::taetigkeit(const QString &nr) const
{
    auto s = datensitzung();
    if (!s)
        return std::nullopt;
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ?"),
                                    {vz::db::trimRight(nr)}));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    if (r->rows.isEmpty())
        return std::nullopt;
    return r->rows.front().value(0).toString().trimmed();
}

bool veplanaart::zeileDa(const QString &nr) const
{
    // Trailing blanks are cut on both sides, so a short key "A12" matches the cell that
    // zeileAnhaengen padded to ten characters.
    const QString gesucht = vz::db::trimRight(nr);
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        if (vz::db::trimRight(oleListbox->CellText(z, 1)) == gesucht)
            return true;
    return false;
}

void veplanaart::zeileAnhaengen(const QString &nr, const QString &bez)
{
    // Column 1 is exactly ten characters wide: "A12" gets seven blanks, a longer number is cut.
    // Weiter passes these cells on as they stand.
    oleListbox->AddRow({nr.left(10).leftJustified(10, u' '), bez});
}

bool veplanaart::Init()
{
    if (!frmbasisform::Init())
        return false;
    vz::db::Cursor *t = cursor(kTaetigkeiten);
    if (!t) {
        glMeldung(QStringLiteral("Die Tätigkeiten der Planung sind nicht geöffnet."));
        return false;
    }
    // A cursor without a current row counts as an empty memo, which is no error; Weiter creates
    // the row later if it is needed.
    const QString memo = t->onRow() ? t->text(u"aartmemo") : QString();
    for (const QString &nr : vz::plan::aartmemoNummern(memo))
        if (const auto bez = taetigkeit(nr))
            zeileAnhaengen(nr, *bez);
    return true;
}

void veplanaart::Hinzufuegen()
{
    projektumgebung &env = ProjektUmgebung();
    // Emptied first, so that a key left by an earlier selection is gone when the form opens.
    env.set(QStringLiteral("ToAwKey"), QString());
    // mode 1, every activity, deactivated ones shown, several rows
    vz::kl::oeffneForm(QStringLiteral("toaartaw"), {1, QStringLiteral("*"), false, true});
    const QString ergebnis = vz::kl::auswahlErgebnis();
    // The result is one string of keys, ten characters each. zeileDa is asked again for every key,
    // after the previous ones were appended, so a key occurring twice in the result is added once.
    for (const QString &nr : vz::kl::schluesselTeilen(ergebnis, 10)) {
        if (nr.trimmed().isEmpty() || zeileDa(nr))
            continue;
        if (const auto bez = taetigkeit(nr))
            zeileAnhaengen(nr, *bez);
    }
}

void veplanaart::Loeschen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0 || zeile >= oleListbox->ListCount()) {
        glMeldung(QStringLiteral("Sie haben keinen Eintrag ausgewählt !"));
        return;
    }
    if (!glFrageJN(QStringLiteral("Wollen Sie diesen Eintrag entfernen ?")))
        return;
    oleListbox->RemoveItem(zeile);
    const int rest = oleListbox->ListCount();
    // Removing row 2 of three leaves two, and min(2, 1) makes row 1 current; removing row 0 keeps
    // index 0; an emptied list gets -1.
    oleListbox->setListIndex(rest == 0 ? -1 : std::min(zeile, rest - 1));
}

void veplanaart::Weiter()
{
    vz::db::Cursor *t = cursor(kTaetigkeiten);
    if (!t) {
        glMeldung(QStringLiteral("Die Tätigkeiten der Planung sind nicht geöffnet."));
        return;
    }
    QStringList nummern;
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        nummern.append(oleListbox->CellText(z, 1));
    // The status carries the first failure through the chain, and each step runs only if the one
    // before succeeded. Without a current row the first one is taken; if there is none either, a
    // row is appended, so that replace has one to write to.
    vz::db::Status s = t->onRow() ? vz::db::Status{} : t->first();
    if (s && !t->onRow())
        s = t->append();
    if (s)
        s = t->replace(QStringLiteral("aartmemo"), vz::plan::aartmemoText(nummern));
    if (!s) {
        // the dialog stays open with its list
        glDatenfehler(s.error());
        return;
    }
    Verlassen();
}

void veplanaart::Abbrechen()
{
    Verlassen();
}

void veplanaartAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veplanaart"), [](const QVariantList &) {
        // A new dialog is built for each opening and destroyed after the modal run, so no list
        // survives between two openings.
        veplanaart f;
        vz::ui::formRunner().runModal(f);
    });
}
