/*
 * Maintains team lists: an overview on top, the header of the selected list in a mask below it and
 * its print sections beside the mask. maskefuellen is the hub: it reads the selected record,
 * remembers its number in m_gezeigt, switches to mode B and has abschnitteFuellen show the
 * sections. cModus decides what Speichern does with the mask: N creates a list, K creates one from
 * the sections of m_quelle, otherwise the record m_gezeigt is changed. After a save or a deletion
 * listenFuellen rebuilds the overview and the mask follows it.
 */
#include "forms/planung/stteliue.h"

#include "forms/planung/teamlistendruck.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/teamlisten.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using vz::kl::suchenfeld;

// Cuts trailing blanks only, so leading ones in a key survive. A NULL, as from a subquery without
// a match, becomes an empty string.
QString ohneBlanks(const QVariant &v)
{
    return vz::db::trimRight(v.toString());
}

// Puts name2 before name1: "A  " and "B " become "A B". When both are empty the result is empty
// and not a lone blank.
QString name(const QVariant &name2, const QVariant &name1)
{
    const QString a = ohneBlanks(name2).trimmed();
    const QString b = ohneBlanks(name1).trimmed();
    if (a.isEmpty() && b.isEmpty())
        return {};
    return a + u' ' + b;
}

// The frame is a sibling of the controls inside it, not their parent. Their coordinates therefore
// stay those of the form, and the frame has to be created before them so that they lie above it
// and receive the clicks.
QGroupBox *rahmen(QWidget *eltern, const QString &titel, const QRect &ort)
{
    auto *g = new QGroupBox(titel, eltern);
    g->setGeometry(ort);
    return g;
}

QLabel *beschriftung(QWidget *eltern, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(x, y + 3, 90, 18);
    return l;
}

} // namespace

stteliue::stteliue(QWidget *parent) : frmbasisform(QStringLiteral("stteliue"), parent)
{
    setObjectName(QStringLiteral("stteliue"));
    cProgrammname = QStringLiteral("stteliue");
    setWindowTitle(QStringLiteral("Zusammenstellen Teamlisten"));
    setModal(true);
    auto &cursors = DataEnvironment().cursors();
    cursors << vz::kl::tabellenObjekt("Cursor1", "teli", "teli_1", false)
            << vz::kl::tabellenObjekt("Cursor2", "teliposi", "teliposi_1", false);
    for (const char *t : {"pers", "tepekopf", "tepe", "tefmkopf", "tefm", "fuma", "fmgp", "aart", "auftkopf", "arti",
                          "artieinh", "obje", "karb", "firm", "grup", "gluser", "info"})
        cursors << vz::kl::tabellenObjekt(t, t, "", true);
    InitialSelectedAlias = QStringLiteral("teli");
    // The key works without the button, so disabling butSpeichern alone would not stop it.
    F10 = [this] {
        if (!nurLesen())
            Speichern();
    };

    rahmen(this, QStringLiteral(" Liste "), QRect(10, 5, 760, 250));
    oleListen = new olelistbox(this);
    oleListen->setObjectName(QStringLiteral("oleListen"));
    oleListen->setColumnCount(8);
    // Columns count from 1 and rows from 0 in this control. Column 1 is the tick box and has no
    // title; column 2 holds the list number, which markierteListen and maskefuellen read back.
    const QStringList kopf{QString(),         QStringLiteral("Nr"),       QStringLiteral("Bezeichnung"),
                           QStringLiteral("Betrieb"), QStringLiteral("Team Personen"), QStringLiteral("Team Fahrzeuge"),
                           QStringLiteral("Verantwortlich"), QStringLiteral("Benutzer")};
    for (int i = 0; i < kopf.size(); ++i)
        oleListen->setColumnText(i + 1, kopf.at(i));
    oleListen->setColumnWidths(QStringLiteral("20,80,160,100,100,100,100,90"));
    oleListen->setTipstextinhalt({4, 6});
    // The method is named in a string that the compiler does not check, so renaming maskefuellen
    // means changing it here too.
    oleListen->setDoppelclickmethode(QStringLiteral("maskefuellen()"));
    oleListen->setGeometry(20, 25, 740, 195);
    // Both signals reload the mask from the table and replace unsaved input without a question.
    // This is also the way out of modes N and K.
    connect(oleListen, &olelistbox::Click, this, [this] { maskefuellen(); });
    connect(oleListen, &olelistbox::Change, this, [this] { maskefuellen(); });
    // The handler writes the opposite of the reported value: 1 becomes 0 and 0 becomes 1. Without
    // it a click would not change the mark.
    connect(oleListen, &olelistbox::CheckClick, this,
            [this](int zeile, int spalte, int wert) { oleListen->setCellCheck(zeile, spalte, wert ? 0 : 1); });
    chkAlle = new QCheckBox(QStringLiteral("Alle markieren"), this);
    chkAlle->setObjectName(QStringLiteral("chkAlle"));
    chkAlle->setGeometry(20, 226, 200, 22);
    // `toggled` also fires when code changes the box, so unticking it in Loeschen runs this loop
    // as well.
    connect(chkAlle, &QCheckBox::toggled, this, [this](bool an) {
        for (int z = 0; z < oleListen->ListCount(); ++z)
            oleListen->setCellCheck(z, 1, an ? 1 : 0);
    });

    rahmen(this, QStringLiteral(" Team "), QRect(10, 260, 370, 250));
    labModus = new QLabel(this);
    labModus->setObjectName(QStringLiteral("labModus"));
    labModus->setGeometry(280, 275, 90, 18);
    beschriftung(this, QStringLiteral("Nr:"), 20, 275);
    getNr = new QLineEdit(this);
    getNr->setObjectName(QStringLiteral("getNr"));
    getNr->setMaxLength(10);
    getNr->setGeometry(110, 275, 120, 22);
    // setText emits no `textEdited`, so this does not call itself, but it moves the cursor to the
    // end. Typing x between A and B gives "AxB" with the cursor at 2; after the change to "AXB" it
    // is put back to 2.
    connect(getNr, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = getNr->cursorPosition();
        getNr->setText(t.toUpper());
        getNr->setCursorPosition(pos);
    });
    beschriftung(this, QStringLiteral("Bez:"), 20, 302);
    getBez = new QLineEdit(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setMaxLength(255);
    getBez->setGeometry(110, 302, 260, 22);

    auto lookup = [this](const char *klasse, const char *objekt, const QString &tip, int y, const QString &text) {
        beschriftung(this, text, 20, y);
        suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), this);
        f->setObjectName(QString::fromLatin1(objekt));
        f->setToolTip(tip);
        f->setGeometry(110, y, 260, 22);
        return f;
    };
    getFirm = lookup("suchenfirm", "getFirm", QStringLiteral("Vorauswahl Mitarbeiter/Fahrzeuge/Aufträge für Betrieb"),
                     329, QStringLiteral("Betrieb:"));
    vz::kl::nachWahl(getFirm, [this](const QString &) { betriebGewaehlt(); });
    chkBetrieb = new QCheckBox(QStringLiteral("Daten Betrieb übernehmen"), this);
    chkBetrieb->setObjectName(QStringLiteral("chkBetrieb"));
    chkBetrieb->setToolTip(QStringLiteral("Aufträge, Mitarbeiter,Farhezuge und Maschienen werden  bei Neuanlage in Liste "
                                          "übernommen"));
    chkBetrieb->setGeometry(110, 354, 260, 20);
    getPers = lookup("suchenpers", "getPers", QStringLiteral("Verantwortlicher Mitarbeiter"), 379,
                     QStringLiteral("Verantw. MA"));
    getTeamp = lookup("suchentepekopf", "getTeamp", QStringLiteral("Team Personen"), 406, QStringLiteral("Personen"));
    vz::kl::nachWahl(getTeamp, [this](const QString &team) { teamGewaehlt(team); });
    getTeamf = lookup("suchentefmkopf", "getTeamf", QStringLiteral("Team Fahrzeug"), 433, QStringLiteral("Fahrzeuge"));
    getGrup = lookup("suchengrup", "getGrup", QStringLiteral("Tätigkeitsgruppe für Team"), 460,
                     QStringLiteral("Tätigkeiten"));
    getGrup->setEigenschaft(QStringLiteral("typ"), QStringLiteral("T"));

    rahmen(this, QStringLiteral(" Druckdaten "), QRect(390, 260, 380, 250));
    oleAbschnitte = new olelistbox(this);
    oleAbschnitte->setObjectName(QStringLiteral("oleAbschnitte"));
    oleAbschnitte->setColumnCount(7);
    const QStringList kopf2{QString(), QStringLiteral("Sort"), QStringLiteral("Nr"), QStringLiteral("Bereich"),
                            QStringLiteral("Sortierung"), QStringLiteral("Seite"), QStringLiteral("Geändert")};
    // Index i heads column i + 1: "Nr" at index 2 stands over column 3, which abschnittOeffnen
    // reads to find the section.
    for (int i = 0; i < kopf2.size(); ++i)
        oleAbschnitte->setColumnText(i + 1, kopf2.at(i));
    oleAbschnitte->setColumnWidths(QStringLiteral("18,32,28,100,72,32,72"));
    oleAbschnitte->setColumnAlignment(2, Qt::AlignRight);
    oleAbschnitte->setDoppelclickmethode(QStringLiteral("abschnittOeffnen()"));
    oleAbschnitte->setGeometry(400, 280, 360, 220);
    // the section list only shows: its boxes do not change

    auto knopf = [this](const char *objekt, const QString &text, int x, std::function<void()> tun) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(objekt));
        b->setCaption(text);
        // `tun` is moved into the click handler because the handler outlives this call. The button
        // is a child of the form, so the captured `this` lasts as long as the button does.
        b->setClick([tun = std::move(tun)](bool) { tun(); });
        b->setGeometry(x, 520, 100, 28);
        return b;
    };
    butNeu = knopf("butNeu", QStringLiteral("Neu"), 10, [this] { Neu(); });
    butKopieren = knopf("butKopieren", QStringLiteral("Kopieren"), 120, [this] { Kopieren(); });
    butSpeichern = knopf("butSpeichern", QStringLiteral("Speichern"), 230, [this] { Speichern(); });
    butLoeschen = knopf("butLoeschen", QStringLiteral("Löschen"), 340, [this] { Loeschen(); });
    butDrucken = knopf("butDrucken", QStringLiteral("Drucken"), 450, [this] { Drucken(); });
    butAo = knopf("butAo", QStringLiteral("AO-Kombination"), 560, [this] { AoKombination(); });
    butAo->setToolTip(QStringLiteral("Auftrag-Objekt Kombinationen verwalten"));
    butAbbrechen = knopf("butAbbrechen", QStringLiteral("Abbrechen"), 670, [this] { Verlassen(); });
    butAbbrechen->setToolTip(QStringLiteral("Beenden des Programms"));
    resize(780, 560);
}

stteliue::~stteliue() = default;

// Status 2 alone permits changes. Neu, Kopieren, Speichern and Loeschen each test this themselves
// besides having their buttons disabled; Drucken and AoKombination do not, so they remain usable
// in a read-only form.
bool stteliue::nurLesen() const
{
    return nStatus != 2;
}

bool stteliue::Init()
{
    if (!frmbasisform::Init())
        return false;
    if (ProjektUmgebung().text(QStringLiteral("Sprache")) == u"E")
        butDrucken->setCaption(QStringLiteral("Print"));
    // modusSetzen does not touch these four fields, so once switched off here they stay off while
    // the form is open. The field for the Betrieb remains usable.
    if (vz::plan::teamlistenOhneTeams(vz::installation()))
        for (suchenfeld *f : {getPers, getTeamp, getTeamf, getGrup})
            f->setEnabled(false);
    // butSpeichern is switched only here. The other three are set again with each change of mode,
    // which is why modusSetzen tests the right too.
    if (nurLesen())
        for (cmdbutton *b : {butNeu, butKopieren, butSpeichern, butLoeschen})
            b->setEnabled(false);
    if (!listenFuellen(0))
        return false;
    // With nothing to select, the form opens ready for a first entry instead of showing an empty
    // mask in no mode.
    if (oleListen->ListCount() > 0) {
        maskefuellen();
        butNeu->setFocus();
    } else {
        neuBeginnen();
    }
    return true;
}

// Rebuilds the overview without marks and selects row `zeile`, limited to the rows present. The
// box is emptied before the query, so after an error it stays empty and the result is false.
bool stteliue::listenFuellen(int zeile)
{
    oleListen->ClearList();
    auto s = datensitzung();
    if (!s)
        return false;
    // Names come from subqueries with LIMIT 1 and not from joins: a list appears once even if one
    // of its keys has no match, which leaves the column empty, or has several.
    auto r = s->query(vz::db::Query(QStringLiteral(
        "SELECT t.\"teli_nr\", t.\"bez\", "
        "(SELECT f.\"bez\" FROM {firm} f WHERE f.\"firm_nr\" = t.\"firm_nr\" LIMIT 1), "
        "(SELECT p.\"bez\" FROM {tepekopf} p WHERE p.\"team_nr\" = t.\"teamp_nr\" LIMIT 1), "
        "(SELECT m.\"bez\" FROM {tefmkopf} m WHERE m.\"team_nr\" = t.\"teamf_nr\" LIMIT 1), "
        "(SELECT r.\"name2\" FROM {pers} r WHERE r.\"pers_nr\" = t.\"pers_nr\" LIMIT 1), "
        "(SELECT r.\"name1\" FROM {pers} r WHERE r.\"pers_nr\" = t.\"pers_nr\" LIMIT 1), "
        "(SELECT u.\"name2\" FROM {gluser} u WHERE u.\"user_nr\" = t.\"user_nr\" LIMIT 1), "
        "(SELECT u.\"name1\" FROM {gluser} u WHERE u.\"user_nr\" = t.\"user_nr\" LIMIT 1) "
        "FROM {teli} t ORDER BY t.\"teli_nr\"")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    for (const auto &z : r->rows) {
        // The leading empty text belongs to the tick-box column, so field 0 of the query lands in
        // column 2.
        const int n = oleListen->AddRow({QString(), ohneBlanks(z.value(0)), ohneBlanks(z.value(1)).trimmed(),
                                         ohneBlanks(z.value(2)).trimmed(), ohneBlanks(z.value(3)).trimmed(),
                                         ohneBlanks(z.value(4)).trimmed(), name(z.value(5), z.value(6)),
                                         name(z.value(7), z.value(8))});
        oleListen->setCellCheck(n, 1, 0);
    }
    // std::clamp needs an upper bound that is not below the lower one; without rows it would be
    // -1, hence the test. With 3 rows, a request for row 5 selects row 2.
    if (oleListen->ListCount() > 0)
        oleListen->setListIndex(std::clamp(zeile, 0, oleListen->ListCount() - 1));
    return true;
}

// Goes by the tick boxes alone and returns the numbers in the order of the overview; a row that is
// merely selected does not count.
QStringList stteliue::markierteListen() const
{
    QStringList out;
    for (int z = 0; z < oleListen->ListCount(); ++z)
        if (oleListen->CellCheck(z, 1) == 1)
            out.append(oleListen->CellText(z, 2));
    return out;
}

// The number can be typed only for a list that is not stored yet, because a change is saved under
// m_gezeigt. Neu, Kopieren and Löschen are off while a new list or a copy is being entered.
void stteliue::modusSetzen(const QString &modus)
{
    cModus = modus;
    labModus->setText(modus == u"N"   ? QStringLiteral("Neu")
                      : modus == u"K" ? QStringLiteral("Kopieren")
                      : modus == u"B" ? QStringLiteral("Bearbeiten")
                                      : QString());
    const bool bearbeiten = modus == u"B";
    getNr->setEnabled(modus == u"N" || modus == u"K");
    for (cmdbutton *b : {butNeu, butKopieren, butLoeschen})
        b->setEnabled(bearbeiten && !nurLesen());
    // In mode N there is no stored section to open. In mode K the sections already on view stay
    // there.
    oleAbschnitte->setEnabled(modus != u"N");
}

// An empty key takes two steps, dropping the key and clearing the text shown. Otherwise the key is
// set first and Refresh then updates the field from it.
void stteliue::schluesselZeigen(suchenfeld *f, const QString &schluessel)
{
    if (schluessel.trimmed().isEmpty()) {
        f->schluesselLeeren();
        f->setText(QString());
        return;
    }
    f->setSchluessel(schluessel);
    f->Refresh();
}

// Leaves cModus and m_gezeigt alone; setting the mode is up to the caller.
void stteliue::maskeLeeren()
{
    getNr->clear();
    getBez->clear();
    for (suchenfeld *f : {getFirm, getPers, getTeamp, getTeamf, getGrup})
        schluesselZeigen(f, QString());
    chkBetrieb->setChecked(false);
    chkBetrieb->setEnabled(false);
}

// Reads the record afresh: the columns of the overview hold descriptions and names, not the keys
// the search fields need, and they may be out of date.
void stteliue::maskefuellen()
{
    const int zeile = oleListen->ListIndex();
    auto s = datensitzung();
    if (zeile < 0 || !s)
        return;
    const QString nr = oleListen->CellText(zeile, 2);
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"teli_nr\", \"bez\", \"firm_nr\", \"pers_nr\", "
                                                   "\"teamp_nr\", \"teamf_nr\", \"grup_nr\" FROM {teli} "
                                                   "WHERE \"teli_nr\" = ?"),
                                    {nr}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return; // deleted on another workstation: the mask stays
    const auto &z = r->rows.front();
    // From here on this is the record that a change will update. It has to be set before
    // abschnitteFuellen, which reads the sections by it.
    m_gezeigt = ohneBlanks(z.value(0));
    getNr->setText(m_gezeigt);
    getBez->setText(ohneBlanks(z.value(1)));
    schluesselZeigen(getFirm, ohneBlanks(z.value(2)));
    schluesselZeigen(getPers, ohneBlanks(z.value(3)));
    schluesselZeigen(getTeamp, ohneBlanks(z.value(4)));
    schluesselZeigen(getTeamf, ohneBlanks(z.value(5)));
    schluesselZeigen(getGrup, ohneBlanks(z.value(6)));
    chkBetrieb->setChecked(false);
    chkBetrieb->setEnabled(false);
    // The mode has to be B before the sections are read, since abschnitteFuellen would take those
    // of m_quelle in mode K.
    modusSetzen(QStringLiteral("B"));
    abschnitteFuellen();
}

// Lists the sections defined for the installation and adds what is stored for each. A section
// without a stored row still appears, with its numbers and name only; after a read error this
// holds for all of them.
void stteliue::abschnitteFuellen()
{
    oleAbschnitte->ClearList();
    auto s = datensitzung();
    if (!s)
        return;
    QList<vz::plan::Teamabschnitt> gespeichert;
    if (auto r = vz::plan::teamlistenAbschnitteLesen(*s, cModus == u"K" ? m_quelle : m_gezeigt); r)
        gespeichert = *r;
    else
        glDatenfehler(r.error());
    for (const auto &e : vz::plan::teamlistenAbschnitte(vz::installation())) {
        // Numbers are padded to two places, 3 to " 3", while 12 stays "12". abschnittOeffnen trims
        // the blank before converting back.
        const int n = oleAbschnitte->AddRow({QString(), QString::number(e.sort_nr).rightJustified(2, u' '),
                                             QString::number(e.lfd_nr).rightJustified(2, u' '), e.name, QString(),
                                             QString(), QString()});
        // Matching goes by lfd_nr and not by position, so the stored rows may be incomplete or in
        // another order.
        const auto a = std::find_if(gespeichert.cbegin(), gespeichert.cend(),
                                    [&](const auto &g) { return g.lfd_nr == e.lfd_nr; });
        if (a == gespeichert.cend())
            continue;
        const bool voll = !a->inhalt.isEmpty();
        // The tick in column 1 tells that the section has content. The day of the last change is
        // shown only then, and left blank if the date is invalid.
        oleAbschnitte->setCellCheck(n, 1, voll ? 1 : 0);
        if (voll)
            oleAbschnitte->setCellText(n, 7, a->upd_dat.isValid() ? vz::datumText(a->upd_dat) : QString());
        oleAbschnitte->setCellText(n, 5, a->orderbybez);
        oleAbschnitte->setCellCheck(n, 6, a->druck ? 1 : 0);
    }
}

// The test of the right is kept out of neuBeginnen because Init also calls that for an empty
// overview in a read-only form.
void stteliue::Neu()
{
    if (!nurLesen())
        neuBeginnen();
}

void stteliue::neuBeginnen()
{
    oleAbschnitte->ClearList();
    // The mode has to come before the focus: getNr is disabled in mode B, and Qt gives no focus to
    // a disabled field.
    modusSetzen(QStringLiteral("N"));
    maskeLeeren();
    getNr->setFocus();
}

// Only prepares the copy; nothing is written before Speichern. Number and description are emptied,
// while the search fields keep their values as a starting point that can still be changed.
void stteliue::Kopieren()
{
    if (nurLesen())
        return;
    const QStringList markiert = markierteListen();
    if (markiert.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keinen Datensatz ausgewählt"));
        return;
    }
    if (markiert.size() > 1) {
        glMeldung(QStringLiteral("Sie haben mehre Datensatz ausgewählt"));
        return;
    }
    m_quelle = m_gezeigt;
    modusSetzen(QStringLiteral("K"));
    getNr->clear();
    getBez->clear();
    getNr->setFocus();
}

// Ticks the option in advance whenever a Betrieb is chosen. Speichern heeds the box in mode N
// only.
void stteliue::betriebGewaehlt()
{
    chkBetrieb->setEnabled(true);
    chkBetrieb->setChecked(true);
}

// Suggests vehicle team, group and responsible person from the chosen team, but fills only fields
// that have no key yet. If the mask already has a group and the team brings vehicle team F1, a
// group and a leader, F1 and the leader are taken over and the group in the mask stays.
void stteliue::teamGewaehlt(const QString &team)
{
    auto s = datensitzung();
    if (!s)
        return;
    // Of several members marked as leader the one with the lowest vz_recno is taken; with none the
    // value is NULL and getPers is left alone. The placeholder of the subquery comes first in the
    // text, so `true` has to precede `team`.
    auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"tefm_nr\", \"grup_nr\", (SELECT e.\"pers_nr\" FROM {tepe} e WHERE e.\"team_nr\" = "
                       "k.\"team_nr\" AND e.\"teamleiter\" = ? ORDER BY e.\"vz_recno\" LIMIT 1) "
                       "FROM {tepekopf} k WHERE k.\"team_nr\" = ?"),
        {true, team}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    if (r->rows.isEmpty())
        return;
    const auto &z = r->rows.front();
    const std::pair<suchenfeld *, QString> felder[] = {
        {getTeamf, ohneBlanks(z.value(0))}, {getGrup, ohneBlanks(z.value(1))}, {getPers, ohneBlanks(z.value(2))}};
    for (const auto &[f, wert] : felder)
        if (f->schluesselText().trimmed().isEmpty() && !wert.trimmed().isEmpty())
            schluesselZeigen(f, wert);
}

// Saves the mask according to cModus. Number, duplicate and description are checked in this order,
// and a failed check puts the focus on its field and returns false before anything is written.
bool stteliue::Speichern()
{
    if (nurLesen())
        return false;
    auto s = datensitzung();
    if (!s)
        return false;
    const QString nr = getNr->text().trimmed().toUpper();
    getNr->setText(nr);
    // Both modes create a record, so the number must still be free. When changing a list the check
    // is left out, because it would find the list itself.
    const bool neu = cModus == u"N" || cModus == u"K";
    if (nr.isEmpty()) {
        glMeldung(QStringLiteral("Es muss eine Listennummer angegeben werden!"));
        getNr->setFocus();
        return false;
    }
    // Serves the check in advance as well as a store that fails on the key; it returns false so
    // that the caller can pass the result straight on.
    auto vergeben = [this] {
        glMeldung(QStringLiteral("Es existiert bereits eine Liste mit dieser Nummer!"));
        getNr->setFocus();
        return false;
    };
    if (neu) {
        auto da = vz::plan::teamlisteVorhanden(*s, nr);
        if (!da) {
            glDatenfehler(da.error());
            return false;
        }
        if (*da)
            return vergeben();
    }
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es muss eine Bezeichnung angegeben werden!"));
        getBez->setFocus();
        return false;
    }
    vz::plan::Teamlistenkopf kopf{nr,
                                  getBez->text(),
                                  getFirm->schluesselText(),
                                  getTeamp->schluesselText(),
                                  getTeamf->schluesselText(),
                                  getGrup->schluesselText(),
                                  getPers->schluesselText(),
                                  ProjektUmgebung().text(QStringLiteral("user_nr"))};
    const QDate heute = QDate::currentDate();
    const vz::Installation inst = vz::installation();
    vz::db::Status st;
    if (cModus == u"N") {
        const vz::plan::Teamlistenquelle quelle{kopf.firm_nr, chkBetrieb->isChecked(), kopf.teamp_nr, kopf.teamf_nr,
                                                kopf.grup_nr};
        // The sections are obtained first and handed to teamlisteAnlegen together with the header.
        // An error here ends the save before that call.
        auto abschnitte = vz::plan::teamlisteNeu(*s, inst, quelle, heute);
        if (!abschnitte) {
            glDatenfehler(abschnitte.error());
            return false;
        }
        st = vz::plan::teamlisteAnlegen(*s, kopf, *abschnitte);
    } else if (cModus == u"K") {
        // The source is read at the time of saving, so changes stored in it since Kopieren go into
        // the copy.
        auto quelle = vz::plan::teamlistenAbschnitteLesen(*s, m_quelle);
        if (!quelle) {
            glDatenfehler(quelle.error());
            return false;
        }
        st = vz::plan::teamlisteAnlegen(*s, kopf, vz::plan::teamlisteKopie(inst, *quelle, heute));
    } else {
        // nr has been upper-cased, but the stored key need not be: for a record "ab1" nr is "AB1",
        // and the change has to go to "ab1".
        kopf.teli_nr = m_gezeigt;
        st = vz::plan::teamlisteAendern(*s, kopf);
    }
    if (!st) {
        // another workstation stored the number between the check and the save
        if (neu && st.error().number == vz::db::errc::DuplicateKey)
            return vergeben();
        glSpeicherfehlerMelden(st.error());
        return false;
    }
    // The row is looked up under the spelling that is stored, which for a changed list is
    // m_gezeigt and not nr.
    const QString gespeichert = neu ? nr : m_gezeigt;
    cModus.clear();
    if (!listenFuellen(0))
        return false;
    const int zeile = oleListen->FindText(gespeichert, -1, 2, false, true);
    // If the number is not found, the last row is selected. With an empty overview that is -1, and
    // maskefuellen returns without touching the mask.
    oleListen->setListIndex(zeile >= 0 ? zeile : oleListen->ListCount() - 1);
    maskefuellen();
    return true;
}

// Deletes the ticked lists, whichever one the mask shows, after a question that states their
// number. A failed deletion leaves overview and marks as they are.
void stteliue::Loeschen()
{
    if (nurLesen())
        return;
    const QStringList markiert = markierteListen();
    if (markiert.isEmpty()) {
        glMeldung(QStringLiteral("Sie haben keinen Datensatz ausgewählt"));
        return;
    }
    if (!glFrageJN(QStringLiteral("Sollen die %1 markierten Liste(n) tatsächlich gelöscht werden?").arg(markiert.size())))
        return;
    auto s = datensitzung();
    if (!s)
        return;
    if (const vz::db::Status st = vz::plan::teamlistenLoeschen(*s, markiert); !st) {
        glSpeicherfehlerMelden(st.error());
        return;
    }
    // The rebuilt rows start without marks, so a box still ticked would contradict them, and the
    // next click on it would clear instead of mark.
    chkAlle->setChecked(false);
    if (!listenFuellen(0))
        return;
    if (oleListen->ListCount() > 0)
        maskefuellen();
    else
        neuBeginnen();
}

// Opens the entry form for the selected section, but only if teliposi holds a row for this list
// and section. For a number that is typed but not yet stored nothing opens.
void stteliue::abschnittOeffnen()
{
    const int zeile = oleAbschnitte->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Kein Auswahl getroffen"));
        return;
    }
    const int nr = oleAbschnitte->CellText(zeile, 3).trimmed().toInt();
    const QString liste = getNr->text().trimmed();
    auto s = datensitzung();
    if (s && !liste.isEmpty()) {
        auto r = s->query(vz::db::Query(QStringLiteral("SELECT 1 FROM {teliposi} WHERE \"teli_nr\" = ? AND \"lfd_nr\" = ?"),
                                        {liste, nr}));
        if (!r)
            glDatenfehler(r.error());
        else if (!r->rows.isEmpty())
            // the entry form writes the entries and the day itself, in this form's session
            vz::kl::oeffneForm(QStringLiteral("veplanteli"), {nr, liste});
    }
    // Runs whether or not a form was opened, so that ticks, sort order and day are read again from
    // the table. In mode K this also gives up the copy and returns to the selected list.
    maskefuellen();
}

void stteliue::Drucken()
{
    const QStringList markiert = markierteListen();
    if (markiert.isEmpty()) {
        glMeldung(QStringLiteral("Sie habe keinen Datensatz ausgewählt"));
        return;
    }
    // The button is off for the duration of the call, so a further click cannot start the same
    // printout while it is running.
    butDrucken->setEnabled(false);
    teamlistenDrucken(*this, markiert);
    butDrucken->setEnabled(true);
}

void stteliue::AoKombination()
{
    vz::kl::oeffneForm(QStringLiteral("veauftobje"));
}

void stteliueAnmelden()
{
    // Each opening builds a new form, so mode, marks and selection of an earlier one do not carry
    // over. The arguments are ignored.
    vz::kl::formAnmelden(QStringLiteral("stteliue"), [](const QVariantList &) {
        stteliue f;
        vz::ui::formRunner().runModal(f);
    });
}
