/*
 * Shows the rows of `curPersonen` as a tick list and writes each change straight into that cursor,
 * so the caller finds the edited team in its own session when the dialog closes. The buttons
 * change the cursor first and anzeigen() then rebuilds the tree from it; a tick goes the other
 * way, from tree to cursor, and m_anzeigen keeps the two directions apart. `ToAwKey` in the
 * environment brings the picks back from the selection forms and also carries the refusal to the
 * caller, so the methods that read picks empty it before and after use.
 */
#include "forms/schnellerfassung/toveauftffteam.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

// The cursor is looked up by this name in the caller's session and is not created here. The quick
// entry creates it under the same name with the columns aktiv, pers_nr and name, so both sides
// have to change together.
const QString kPersonen = QStringLiteral("curPersonen");

} // namespace

// The preset number is kept trimmed because it is compared with trimmed numbers from the tree. The
// caller may pass it padded or not.
toveauftffteam::toveauftffteam(std::shared_ptr<vz::db::Session> sitzung, const QString &pcPersNr, QWidget *parent)
    : frmbasisform(QStringLiteral("toveauftffteam"), parent), persnr(pcPersNr.trimmed())
{
    setObjectName(QStringLiteral("toveauftffteam"));
    setWindowTitle(QStringLiteral("Personen oder Teams zuordnen"));
    setModal(true);
    datenumgebungImAufrufer(std::move(sitzung));
    auto *kopf = new labfuehrungstext(QStringLiteral("Personen oder Teams zuordnen"), this);
    kopf->setGeometry(10, 8, 300, 18);
    grdPersonen = new QTreeWidget(this);
    grdPersonen->setObjectName(QStringLiteral("grdPersonen"));
    grdPersonen->setColumnCount(2);
    grdPersonen->setHeaderLabels({QString(), QStringLiteral("Mitarbeiter")});
    grdPersonen->setRootIsDecorated(false);
    grdPersonen->setGeometry(10, 30, 360, 220);
    // Qt sends itemChanged for changes made by code as well as by the user, so the handler leaves
    // at once while m_anzeigen is set. Column 1 holds only the name, so just column 0 with the
    // tick box leads to a write.
    connect(grdPersonen, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int spalte) {
        if (m_anzeigen || spalte != 0)
            return;
        const QString nr = item->data(0, Qt::UserRole).toString();
        const bool an = item->checkState(0) == Qt::Checked;
        if (nr == persnr && !an) {
            glMeldung(QStringLiteral("Der voreingestellte Mitarbeiter aus der Schnellerfassung kann nicht "
                                     "ausgeschaltet werden!"));
            // Without the flag, putting the tick back would call this handler again, and it would
            // write aktiv although nothing had changed in the list.
            m_anzeigen = true;
            item->setCheckState(0, Qt::Checked);
            m_anzeigen = false;
            return;
        }
        // The row is found by its number, and the loop ends at the first failed step or past the
        // last row. After a successful write it runs on to the end, so nothing may rely on the
        // cursor standing on the changed person afterwards.
        if (vz::db::Cursor *c = cursor(kPersonen))
            for (vz::db::Status s = c->first(); s && c->onRow(); s = c->skip())
                if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == nr)
                    if (const vz::db::Status st = c->replace(QStringLiteral("aktiv"), an); !st) {
                        // refused: the box shows what the list holds
                        glDatenfehler(st.error());
                        m_anzeigen = true;
                        item->setCheckState(0, an ? Qt::Unchecked : Qt::Checked);
                        m_anzeigen = false;
                        return;
                    }
    });
    // With tab false a button takes the focus by click only, which leaves it out of the tab order.
    // Of these buttons, only cmdEinfuegen can be reached with Tab.
    const auto knopf = [this](const char *name, const char *caption, const char *tip, int x, int y, bool tab) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(tip));
        b->setGeometry(x, y, 170, 26);
        if (!tab)
            b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    cmdEinfuegen = knopf("cmdEinfuegen", "\\<Personen einfügen", "Auswahl eines oder mehrerer Mitarbeiter", 380, 30, true);
    cmdEntfernen = knopf("cmdEntfernen", "Person \\<entfernen", "Mitarbeiter aus Auswahl löschen", 380, 60, false);
    cmdTeam = knopf("cmdTeam", "\\<Team einfügen", "Auswahl eines Teams", 380, 100, false);
    cmdWeiter = knopf("cmdWeiter", "\\<Weiter", "Auswahl zum Buchen übernehmen", 380, 190, false);
    cmdAbbrechen = knopf("cmdAbbrechen", "\\<Abbrechen ohne Buchen",
                         "Programm verlassen ohne das Buchungen durchgeführt werden", 380, 220, false);
    connect(cmdEinfuegen, &QPushButton::clicked, this, &toveauftffteam::personenEinfuegen);
    connect(cmdEntfernen, &QPushButton::clicked, this, &toveauftffteam::personEntfernen);
    connect(cmdTeam, &QPushButton::clicked, this, &toveauftffteam::teamEinfuegen);
    connect(cmdWeiter, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cmdAbbrechen, &QPushButton::clicked, this, &toveauftffteam::abbrechenOhneBuchen);
    resize(560, 262);
}

bool toveauftffteam::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Status 2 is the lowest that may write, the same limit as in schnellerfassung::nurLesen(). It
    // is read after the base Init() has succeeded.
    const bool schreiben = nStatus >= 2;
    cmdEinfuegen->setEnabled(schreiben);
    cmdEntfernen->setEnabled(schreiben);
    anzeigen();
    // With a team already listed the next step is to go on, so the focus moves to "Weiter". With
    // one row or none it stays where it was, for more persons to be added.
    if (grdPersonen->topLevelItemCount() > 1)
        cmdWeiter->setFocus();
    return true;
}

// The flag covers the whole fill because setData, setCheckState and setText each send itemChanged.
// The handler would otherwise write to the same cursor and move its row while this loop is walking
// it. Clearing the tree also drops the selection.
void toveauftffteam::anzeigen()
{
    m_anzeigen = true;
    grdPersonen->clear();
    if (vz::db::Cursor *c = cursor(kPersonen))
        for (vz::db::Status s = c->first(); s && c->onRow(); s = c->skip()) {
            auto *item = new QTreeWidgetItem(grdPersonen);
            // The trimmed number is stored behind the tick column. The tick handler and
            // personEntfernen() find their cursor row by it, as the visible columns do not show
            // it.
            item->setData(0, Qt::UserRole, c->value(QStringLiteral("pers_nr")).toString().trimmed());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, c->value(QStringLiteral("aktiv")).toBool() ? Qt::Checked : Qt::Unchecked);
            item->setText(1, c->value(QStringLiteral("name")).toString().trimmed());
        }
    m_anzeigen = false;
}

// True also stands for an empty number, a missing cursor and a person already listed. The loops
// that call it stop on false only, so such cases are passed over and the remaining persons are
// still added.
bool toveauftffteam::personHinzufuegen(const QString &persNr)
{
    const QString nr = persNr.trimmed();
    vz::db::Cursor *c = cursor(kPersonen);
    if (nr.isEmpty() || !c)
        return true;
    for (vz::db::Status s = c->first(); s && c->onRow(); s = c->skip())
        if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == nr)
            return true;
    QString name = QStringLiteral(">>>>> Fehlt <<<<<");
    if (auto r = datensitzung()->query(
            vz::db::Query(QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"), {nr}));
        r && !r->rows.isEmpty())
        name = r->rows.first().value(0).toString().trimmed() + QStringLiteral(", ") +
               r->rows.first().value(1).toString().trimmed();
    if (const vz::db::Status st =
            c->append({{QStringLiteral("aktiv"), true}, {QStringLiteral("pers_nr"), nr}, {QStringLiteral("name"), name}});
        !st) {
        glDatenfehler(st.error());
        return false;
    }
    return true;
}

void toveauftffteam::personenEinfuegen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("topersawneu"), {true, 3});
    const QString auswahl = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    // The selection returns the numbers in one string, ten characters each and without separators.
    // Twenty characters give two pieces, at 0 and at 10, and a shorter last piece is taken as it
    // is. The string must not be trimmed at the front before it is cut, or every piece would
    // shift.
    for (qsizetype i = 0; i < auswahl.size(); i += 10)
        if (!personHinzufuegen(auswahl.mid(i, 10)))
            break;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    anzeigen();
}

void toveauftffteam::teamEinfuegen()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("totepeawneu"), {3});
    const QString team = ProjektUmgebung().text(QStringLiteral("ToAwKey")).trimmed();
    if (!team.isEmpty()) {
        auto s = datensitzung();
        auto kopf = s->query(vz::db::Query(QStringLiteral("SELECT 1 FROM {tepekopf} WHERE \"team_nr\" = ?"), {team}));
        // Members are read only when the team has a row in the head table. A failed read of either
        // table adds nobody, and the first refused person ends the loop with those before already
        // in the list.
        if (kopf && !kopf->rows.isEmpty())
            if (auto r = s->query(vz::db::Query(
                    QStringLiteral("SELECT \"pers_nr\" FROM {tepe} WHERE \"team_nr\" = ? ORDER BY \"pers_nr\""), {team})))
                for (const auto &z : r->rows)
                    if (!personHinzufuegen(z.value(0).toString()))
                        break;
    }
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    anzeigen();
}

void toveauftffteam::personEntfernen()
{
    QTreeWidgetItem *item = grdPersonen->currentItem();
    if (!item)
        return;
    const QString nr = item->data(0, Qt::UserRole).toString();
    if (nr == persnr) {
        glMeldung(QStringLiteral("Diese Person kann nicht gelöscht werden!"));
        return;
    }
    if (vz::db::Cursor *c = cursor(kPersonen))
        for (vz::db::Status s = c->first(); s && c->onRow(); s = c->skip())
            if (c->value(QStringLiteral("pers_nr")).toString().trimmed() == nr) {
                if (const vz::db::Status st = c->remove(); !st)
                    glDatenfehler(st.error());
                // One number stands in the list once, so the search ends here whether or not the
                // row could be removed. The redraw below then shows what the list really holds.
                break;
            }
    anzeigen();
}

void toveauftffteam::abbrechenOhneBuchen()
{
    // The key has to be set before the dialog closes: uebernehmen() reads it as soon as the form
    // call returns, empties it and leaves without saving.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QStringLiteral("NEIN"));
    done(QDialog::Rejected);
}

void toveauftffteamAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("toveauftffteam"), [](const QVariantList &argumente) {
        auto *aufrufer = qobject_cast<frmbasisform *>(vz::kl::aktiveForm());
        // Without an active form of this family there is no session to work in, and the dialog
        // does not open. `ToAwKey` then stays empty, which the caller takes as consent to the team
        // list as it stands.
        if (!aufrufer)
            return;
        toveauftffteam form(aufrufer->datensitzung(), argumente.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
