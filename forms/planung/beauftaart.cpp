/*
 * Shows the activities of one order in a list and edits them in memory until the user confirms.
 * Init reads the stored activities, opens the grup cursor if the session lacks it and fills
 * oleListbox; adding and removing then change only the rows of that list. Weiter hands the numbers
 * from nummern() to auftragTaetigkeitenSpeichern and closes after success, while Abbrechen closes
 * without writing. The list widget therefore holds the unsaved state, and m_eigeneTabellen records
 * which cursor Unload has to close.
 */
#include "forms/planung/beauftaart.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltable.h"
#include "programs/planutil/auftragtaetigkeiten.h"
#include "programs/umgebung/umgebung.h"

using namespace Qt::StringLiterals;

// The order number is cut to 20 characters here, and Init and Weiter both work with this value.
// karte may be null: the cast then yields no session and the current one is used.
beauftaart::beauftaart(QObject *karte, const QString &auftNr, QWidget *parent)
    : frmbasisform(u"beauftaart"_s, parent), m_auftNr(auftNr.left(20))
{
    setObjectName(u"beauftaart"_s);
    cProgrammname = u"veplanaart"_s;
    setWindowTitle(u"Auftrag- Tätigkeiten"_s);
    setModal(true);
    std::shared_ptr<vz::db::Session> sitzung;
    if (auto *daten = dynamic_cast<glFormDaten *>(karte))
        sitzung = daten->datensitzung();
    datenumgebungImAufrufer(sitzung ? sitzung : vz::db::currentSession());
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(u"oleListbox"_s);
    oleListbox->setColumnCount(2);
    oleListbox->setColumnText(1, u"Tätigkeit"_s);
    oleListbox->setColumnText(2, u"Bezeichnung"_s);
    oleListbox->setColumnWidths(u"100,300"_s);
    oleListbox->setDoppelclickmethode(QString()); // double click and Enter do nothing
    oleListbox->setGeometry(10, 10, 420, 250);
    butHinzuLoe = new buthinzufuegenloeschen(this);
    butHinzuLoe->setObjectName(u"butHinzuLoe"_s);
    butHinzuLoe->Command1->setClick([this](bool) { Hinzufuegen(); });
    butHinzuLoe->Command2->setClick([this](bool) { Loeschen(); });
    butHinzuLoe->setGeometry(10, 270, 200, 30);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(u"butWeiterAbbrechen"_s);
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(230, 270, 200, 30);
    resize(440, 310);
}

beauftaart::~beauftaart() = default;

bool beauftaart::Init()
{
    if (!frmbasisform::Init())
        return false;
    auto s = datensitzung();
    if (!s)
        return false;
    const auto liste = vz::plan::auftragTaetigkeitenLesen(*s, m_auftNr);
    if (!liste) {
        glDatenfehler(liste.error());
        return false;
    }
    // the last step that can refuse the opening: nothing is left open behind it
    if (!s->cursor(u"grup"_s)) {
        auto c = s->use(u"grup"_s, u"grup"_s, vz::db::CursorOptions::ordered(u"grup_1"_s, vz::db::Buffering::Table));
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
        // Reached only when the cursor was missing before, so a grup that the card had open is not
        // recorded and survives Unload.
        m_eigeneTabellen.append(u"grup"_s);
    }
    for (const vz::plan::AuftragTaetigkeit &t : *liste)
        oleListbox->AddRow({t.nr, t.bez});
    return true;
}

void beauftaart::Unload()
{
    if (auto s = datensitzung())
        for (const QString &alias : std::as_const(m_eigeneTabellen))
            s->close(alias);
    m_eigeneTabellen.clear();
    frmbasisform::Unload();
}

QStringList beauftaart::nummern() const
{
    QStringList out;
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        out.append(oleListbox->CellText(z, 1));
    return out;
}

// Both sides lose their trailing blanks before the comparison, so "12" also matches a "12" padded
// to ten characters.
bool beauftaart::zeileDa(const QString &nr) const
{
    const QString gesucht = vz::db::trimRight(nr);
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        if (vz::db::trimRight(oleListbox->CellText(z, 1)) == gesucht)
            return true;
    return false;
}

void beauftaart::Hinzufuegen()
{
    // The method can be invoked by name, so it checks the read-only status itself instead of
    // relying on a disabled button.
    if (nStatus == 1)
        return;
    auto s = datensitzung();
    if (!s)
        return;
    // the card's own answer (its order number) waits aside while the selection uses the slot
    projektumgebung &env = ProjektUmgebung();
    const QString karte = env.text(u"ToAwKey"_s);
    env.set(u"ToAwKey"_s, QString());
    // mode 1, every activity, deactivated ones left out, several rows
    vz::kl::oeffneForm(u"toaartaw"_s, {1, u"*"_s, true, true});
    const QString ergebnis = vz::kl::auswahlErgebnis();
    env.set(u"ToAwKey"_s, karte);
    // The answer is split into keys of 10 characters. Rows are added inside the loop, so zeileDa
    // also catches a number that occurs twice in one answer.
    for (const QString &nr : vz::kl::schluesselTeilen(ergebnis, 10)) {
        if (nr.trimmed().isEmpty() || zeileDa(nr))
            continue;
        const auto t = vz::plan::taetigkeitLesen(*s, nr);
        // A read failure ends the loop, but rows added before it stay in the list.
        if (!t) {
            glDatenfehler(t.error());
            return;
        }
        // A successful read can still hold no record; such a number is passed over without a
        // message.
        if (*t)
            oleListbox->AddRow({(*t)->nr, (*t)->bez});
    }
}

void beauftaart::Loeschen()
{
    if (nStatus == 1)
        return;
    const int zeile = oleListbox->ListIndex();
    // This also covers the empty list, where no index is in range.
    if (zeile < 0 || zeile >= oleListbox->ListCount()) {
        glMeldung(u"Sie haben keinen Eintrag ausgewählt !"_s);
        return;
    }
    if (!glFrageJN(u"Wollen Sie diesen Eintrag entfernen ?"_s))
        return;
    oleListbox->RemoveItem(zeile);
    const int rest = oleListbox->ListCount();
    // The selection stays at the same position or moves to the new last row. Removing row 2 of
    // three leaves rest = 2, and min(2, 1) selects row 1; removing the only row gives -1.
    oleListbox->setListIndex(rest == 0 ? -1 : std::min(zeile, rest - 1));
}

void beauftaart::Weiter()
{
    if (nStatus == 1)
        return;
    auto s = datensitzung();
    if (!s)
        return;
    if (const vz::db::Status st = vz::plan::auftragTaetigkeitenSpeichern(*s, m_auftNr, nummern()); !st) {
        // the list stays as shown; the buffer of grup is reverted
        glSpeicherfehlerMelden(st.error());
        return;
    }
    Verlassen();
}

void beauftaart::Abbrechen()
{
    Verlassen();
}

void beauftaartAnmelden()
{
    vz::kl::formAnmelden(u"beauftaart"_s, [](const QVariantList &a) {
        // The form is a local object, so it lives until runModal has returned.
        beauftaart f(a.value(0).value<QObject *>(), a.value(1).toString());
        vz::ui::formRunner().runModal(f);
    });
}
