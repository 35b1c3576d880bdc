/*
 * Edits the five rights fields of the current gluser row by way of lists held in memory. Init
 * loads the catalogues into m_listen, bilderzuordnen sets the state of the entries from the row,
 * and zeigen paints them. Clicks alter m_listen and repaint; speichern turns m_listen back into
 * field values and writes them to the table. The list number 0 to 4 ties together m_listen,
 * listen, butAlle and the caption arrays of the constructor, so they must keep the same order.
 * Programs, reports and functions are stored by position in a string of characters, works and
 * offices as a list of keys.
 */
#include "forms/shell/stuserueberechte.h"

#include "programs/glutil/glrechte.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"

#include <QPainter>
#include <QPixmap>

using vz::kl::Rechteeintrag;
using vz::kl::Rechtezustand;

namespace vz::kl {

// Positions count from 1. The string "210" gives Voll at 1, Lesen at 2 and Kein at 3; position 4
// lies beyond its end and gives Kein as well.
Rechtezustand zustandAusRechten(const QString &rechte, int position)
{
    // Must come before at(), which may not be given an index outside the string. An entry that
    // kept its default position 0 ends here too.
    if (position < 1 || position > rechte.size())
        return Rechtezustand::Kein;
    const QChar c = rechte.at(position - 1);
    if (c == QLatin1Char('2'))
        return Rechtezustand::Voll;
    if (c == QLatin1Char('1'))
        return Rechtezustand::Lesen;
    return Rechtezustand::Kein;
}

// The string is built afresh and takes nothing over from the stored one, so a position that no
// entry names comes out as "2". With an entry Kein at 1 and an entry Lesen at 3 the result begins
// " 212".
QString rechteSchreiben(const QList<Rechteeintrag> &eintraege)
{
    QString out(254, QLatin1Char('2'));
    for (const Rechteeintrag &e : eintraege) {
        if (e.position < 1 || e.position > 254)
            continue;
        // Kein becomes a blank, which zustandAusRechten reads back as no access. A stored "0" or
        // "9" therefore turns into a blank with the next saving, without a change of meaning.
        QChar c = QLatin1Char(' ');
        if (e.zustand == Rechtezustand::Voll)
            c = QLatin1Char('2');
        else if (e.zustand == Rechtezustand::Lesen)
            c = QLatin1Char('1');
        out[e.position - 1] = c;
    }
    return out;
}

// Keys go out exactly as they were read, blanks included. With "01" and "03" on Voll and "02" on
// Kein the result is "01", return, "03", return.
QString listeSchreiben(const QList<Rechteeintrag> &eintraege)
{
    QString out;
    for (const Rechteeintrag &e : eintraege)
        if (e.zustand == Rechtezustand::Voll)
            out += e.schluessel + QLatin1Char('\r');
    return out;
}

// The three cases of the first switch all return, so a program never reaches the second one.
Rechtezustand nachKlick(Rechtezustand zustand, bool programme)
{
    if (programme) {
        switch (zustand) {
        case Rechtezustand::Voll: return Rechtezustand::Kein;
        case Rechtezustand::Kein: return Rechtezustand::Lesen;
        case Rechtezustand::Lesen: return Rechtezustand::Voll;
        }
    }
    switch (zustand) {
    case Rechtezustand::Voll: return Rechtezustand::Kein;
    case Rechtezustand::Kein: return Rechtezustand::Voll;
    // Reports and functions can arrive here, because a stored "1" shows them as read only. The
    // break leads to the final return, which hands the state back unchanged.
    case Rechtezustand::Lesen: break;
    }
    return zustand;
}

// Only the first entry decides: Kein, Voll, Voll becomes Voll throughout, and a second call then
// makes all three Kein. Entries on Lesen are overwritten like the others.
void alleUmschalten(QList<Rechteeintrag> &eintraege)
{
    // front() below needs at least one entry.
    if (eintraege.isEmpty())
        return;
    // Worked out before the loop, because the loop overwrites the very entry the decision rests
    // on.
    const Rechtezustand neu =
        eintraege.front().zustand == Rechtezustand::Voll ? Rechtezustand::Kein : Rechtezustand::Voll;
    for (Rechteeintrag &e : eintraege)
        e.zustand = neu;
}

} // namespace vz::kl

namespace {

// Hands the widget back with its own type, so that creating, naming and assigning fit into one
// expression.
template <class T>
T *mitName(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The three state pictures: a green disc (full access), a yellow one (read
// only), a red one with a bar (no access).
QIcon zustandsbild(Rechtezustand z)
{
    QPixmap bild(14, 14);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farbe = z == Rechtezustand::Voll    ? QColor(40, 160, 40)
                         : z == Rechtezustand::Lesen ? QColor(230, 190, 30)
                                                     : QColor(200, 40, 40);
    p.setBrush(farbe);
    p.setPen(farbe.darker());
    p.drawEllipse(1, 1, 12, 12);
    // The bar sets no access apart by shape as well as by colour.
    if (z == Rechtezustand::Kein) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(4, 7, 10, 7);
    }
    return QIcon(bild);
}

// These numbers are the keys under which the constructor registers the pictures with each list and
// by which zeigen picks them for a row; both sides must go through this function.
int bildnummer(Rechtezustand z)
{
    return z == Rechtezustand::Voll ? 1 : z == Rechtezustand::Lesen ? 2 : 3;
}

} // namespace

// Only builds the widgets and wires them; no rights are read before Init. The mode is upper-cased,
// so "l" opens the form read only just as "L" does.
stuserueberechte::stuserueberechte(frmbasisform &aufrufer, const QString &modus, QWidget *parent)
    : frmbasisform(QStringLiteral("stuserueberechte"), parent), m_modus(vz::ohneRandBlanks(modus).toUpper())
{
    setObjectName(QStringLiteral("stuserueberechte"));
    setWindowTitle(QStringLiteral("Benutzerverwaltung - Rechte"));
    setModal(true);
    cProgrammname = QStringLiteral("stuserue");
    datenumgebungImAufrufer(aufrufer.datensitzung());
    InitialSelectedAlias = QStringLiteral("gluser");
    // The key follows the state of the button, so it does nothing once Init has disabled saving.
    F10 = [this] {
        if (butSpeichern->isEnabled())
            speichern();
    };
    resize(900, 520);

    // Both arrays follow the order of the constants Programme to Aemter. The captions go through
    // fromUtf8 because of the umlaut; the names are plain ASCII, since they become parts of object
    // names such as "lstAemter".
    const char *const titel[] = {" Programme ", " Auswertungen ", " Funktionen ", " Betriebe ", " Ämter "};
    const char *const namen[] = {"Programme", "Auswertungen", "Funktionen", "Betriebe", "Aemter"};
    const int breite = 172;
    for (int i = 0; i < 5; ++i) {
        // Each group is 172 wide with a gap of 6, so the groups start at 10, 188, 366, 544 and
        // 722. The last ends at 894, just inside the form's width of 900.
        const int x = 10 + i * (breite + 6);
        auto *box = mitName(new box3d(this), QStringLiteral("box") + QLatin1String(namen[i]));
        box->setGeometry(x, 18, breite, 420);
        auto *kopf = mitName(new labrahmentext(QString::fromUtf8(titel[i]), this),
                             QStringLiteral("lab") + QLatin1String(namen[i]));
        kopf->setGeometry(x + 8, 10, breite - 16, 16);
        auto *liste = mitName(new olelistbox(this), QStringLiteral("lst") + QLatin1String(namen[i]));
        liste->setReadyToFill(true);
        // The narrow first column carries the state picture, the second the text; zeigen relies on
        // this split.
        liste->setColumnCount(2);
        liste->setColumnWidth(1, 22);
        liste->setColumnWidth(2, breite - 40);
        liste->setColumnText(1, QString());
        liste->setColumnText(2, QString::fromUtf8(titel[i]).trimmed());
        liste->setTipstextinhalt({2});
        for (Rechtezustand z : {Rechtezustand::Voll, Rechtezustand::Lesen, Rechtezustand::Kein})
            liste->setPicture(bildnummer(z), zustandsbild(z));
        liste->setGeometry(x + 6, 30, breite - 12, 370);
        // The list number is captured by value, since the loop variable no longer exists when the
        // click arrives.
        connect(liste, &olelistbox::ItemClick, this, [this, i](int zeile, int) { eintragKlicken(i, zeile); });
        listen[i] = liste;
        auto *alle = mitName(new butalle(this), QStringLiteral("butAlle") + QLatin1String(namen[i]));
        alle->setToolTip(QStringLiteral("Alle freigeben oder sperren"));
        alle->setGeometry(x + 6, 405, 80, 26);
        alle->setClick([this, i](bool) { alleauswaehlen(i); });
        butAlle[i] = alle;
    }
    auto knopf = [this](const char *name, const char *caption, int x) {
        auto *b = mitName(new cmdbutton(this), QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setGeometry(x, 470, 120, 28);
        return b;
    };
    butSpeichern = knopf("butSpeichern", "\\<speichern", 510);
    butSpeichern->setClick([this](bool) { speichern(); });
    butBearbeiten = knopf("butBearbeiten", "b\\<earbeiten", 640);
    // Sets the states from the row again, which drops clicks that were not saved.
    butBearbeiten->setClick([this](bool) { bilderzuordnen(); });
    butAbbrechen = knopf("butAbbrechen", "A\\<bbrechen", 770);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    labNurLesen = mitName(new labfuehrungstext(QStringLiteral("Nur Lesen eingeschaltet"), this),
                          QStringLiteral("labNurLesen"));
    labNurLesen->setGeometry(10, 475, 250, 20);
    labNurLesen->hide();
}

stuserueberechte::~stuserueberechte() = default;

// The order matters: nStatus is evaluated after the base class has run its Init, and the row and
// the catalogues must be there before states can be shown. Each failed step makes Init return
// false.
bool stuserueberechte::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Either condition is enough: mode "B" with a status other than 2 is read only too. Entries
    // can still be clicked then, but speichern refuses.
    m_nurLesen = m_modus == QLatin1String("L") || nStatus != 2;
    if (m_nurLesen) {
        labNurLesen->show();
        butSpeichern->setEnabled(false);
        for (butalle *b : butAlle)
            b->setEnabled(false);
    }
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return false;
    // bilderzuordnen only sets states on entries that already exist, so the lists have to be
    // filled first.
    if (!katalogeLesen())
        return false;
    bilderzuordnen();
    return true;
}

// Gives each entry its text and its position or key; the state stays at the default Kein until
// bilderzuordnen runs. When a query fails, the lists read so far stay filled and the result is
// false.
bool stuserueberechte::katalogeLesen()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    for (auto &l : m_listen)
        l.clear();
    const auto programme = sitzung->query(vz::db::Query(
        QStringLiteral("SELECT \"typ\", \"bez\", \"byte\" FROM {glprog} ORDER BY \"typ\", \"anzeige\", \"vz_recno\"")));
    if (!programme) {
        glDatenfehler(programme.error());
        return false;
    }
    for (const QList<QVariant> &z : programme->rows) {
        // Rows whose type is neither PROG nor FUNK appear in no list.
        const QString typ = vz::ohneRandBlanks(z.at(0).toString()).toUpper();
        Rechteeintrag e;
        e.text = vz::ohneRandBlanks(z.at(1).toString());
        // A fraction is cut off, and a value that is no number gives 0, which counts as no
        // position when reading and when writing.
        e.position = static_cast<int>(z.at(2).toDouble());
        if (typ == QLatin1String("PROG"))
            m_listen[Programme].append(e);
        else if (typ == QLatin1String("FUNK"))
            m_listen[Funktionen].append(e);
    }
    // report groups, works and offices in the key order of their tables
    const struct {
        int liste;
        const char *sql;
        bool mitSchluessel;
    } tabellen[] = {
        {Auswertungen, "SELECT \"regr_nr\", \"bez\", \"byte\" FROM {glregr}", false},
        {Betriebe, "SELECT \"firm_nr\", \"bez\" FROM {firm}", true},
        {Aemter, "SELECT \"abam_nr\", \"bez\" FROM {abam}", true},
    };
    for (const auto &t : tabellen) {
        const auto r = sitzung->query(vz::db::Query(QString::fromLatin1(t.sql)));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        QList<QList<QVariant>> zeilen = r->rows;
        // The keys are compared as text, so "10" comes before "2". Rows with equal keys keep the
        // order in which the query delivered them.
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const QList<QVariant> &a, const QList<QVariant> &b) {
            return a.at(0).toString() < b.at(0).toString();
        });
        for (const QList<QVariant> &z : zeilen) {
            Rechteeintrag e;
            if (t.mitSchluessel) {
                // The key is kept unchanged, because it is looked up in the stored list and
                // written back to it; only the displayed text is trimmed.
                e.schluessel = z.at(0).toString();
                e.text = vz::ohneRandBlanks(e.schluessel) + QLatin1Char(' ') + vz::ohneRandBlanks(z.at(1).toString());
            } else {
                e.text = vz::ohneRandBlanks(z.at(1).toString());
                e.position = static_cast<int>(z.at(2).toDouble());
            }
            m_listen[t.liste].append(e);
        }
    }
    return true;
}

// Every state in m_listen is overwritten from the row. Works and offices know only Voll and Kein
// here, since a key is either in the stored list or not.
void stuserueberechte::bilderzuordnen()
{
    const vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return;
    const QString prog = u->text("rechteprog");
    const QString ausw = u->text("rechteausw");
    const QString funk = u->text("rechtefunk");
    for (Rechteeintrag &e : m_listen[Programme])
        e.zustand = vz::kl::zustandAusRechten(prog, e.position);
    for (Rechteeintrag &e : m_listen[Auswertungen])
        e.zustand = vz::kl::zustandAusRechten(ausw, e.position);
    for (Rechteeintrag &e : m_listen[Funktionen])
        e.zustand = vz::kl::zustandAusRechten(funk, e.position);
    const QString firm = u->text("rechtefirm");
    const QString abam = u->text("rechteabam");
    for (Rechteeintrag &e : m_listen[Betriebe])
        e.zustand = listeEnthaelt(firm, e.schluessel) ? Rechtezustand::Voll : Rechtezustand::Kein;
    for (Rechteeintrag &e : m_listen[Aemter])
        e.zustand = listeEnthaelt(abam, e.schluessel) ? Rechtezustand::Voll : Rechtezustand::Kein;
    for (int i = 0; i < 5; ++i)
        zeigen(i);
}

void stuserueberechte::zeigen(int liste)
{
    olelistbox *l = listen[liste];
    const int vorher = l->ListIndex();
    // Rows are built again only when their number differs, as on the first call. The texts do not
    // change after loading, so a click needs no more than new pictures.
    if (l->ListCount() != m_listen[liste].size()) {
        l->ClearList();
        // The leading separator leaves the first column empty for the picture.
        for (const Rechteeintrag &e : m_listen[liste])
            l->AddItem(olelistbox::breakchar() + e.text);
    }
    for (int z = 0; z < m_listen[liste].size(); ++z)
        l->setCellPicture(z, 1, bildnummer(m_listen[liste].at(z).zustand));
    // The earlier selection is set again only while it still names an existing row.
    if (vorher >= 0 && vorher < l->ListCount())
        l->setListIndex(vorher);
}

// Rows count from 0 like the entries of m_listen, so the number can be used as an index once it is
// checked; a click that hits no entry is ignored.
void stuserueberechte::eintragKlicken(int liste, int zeile)
{
    if (liste < 0 || liste > 4 || zeile < 0 || zeile >= m_listen[liste].size())
        return;
    Rechteeintrag &e = m_listen[liste][zeile];
    e.zustand = vz::kl::nachKlick(e.zustand, liste == Programme);
    zeigen(liste);
}

void stuserueberechte::alleauswaehlen(int liste)
{
    if (liste < 0 || liste > 4)
        return;
    vz::kl::alleUmschalten(m_listen[liste]);
    zeigen(liste);
}

// Works in two stages: the values go into the row of the cursor, then the table is updated. The
// form closes only after both have succeeded.
bool stuserueberechte::speichern()
{
    if (m_nurLesen || !butSpeichern->isEnabled())
        return false;
    vz::db::Cursor *u = cursor(QStringLiteral("gluser"));
    if (!u || !u->onRow())
        return false;
    // All five fields are written even if a single list was changed. Since the key lists are built
    // from the loaded entries alone, a stored key without a row in firm or abam is gone after
    // saving.
    const vz::db::RowValues werte{
        {QStringLiteral("rechteprog"), vz::kl::rechteSchreiben(m_listen[Programme])},
        {QStringLiteral("rechteausw"), vz::kl::rechteSchreiben(m_listen[Auswertungen])},
        {QStringLiteral("rechtefunk"), vz::kl::rechteSchreiben(m_listen[Funktionen])},
        {QStringLiteral("rechtefirm"), vz::kl::listeSchreiben(m_listen[Betriebe])},
        {QStringLiteral("rechteabam"), vz::kl::listeSchreiben(m_listen[Aemter])},
    };
    const vz::db::Status s = u->replace(werte);
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    // The update is tried only when gluser could be selected; a failure of either step leads to
    // the revert.
    if (!tabelleWaehlen(QStringLiteral("gluser")) || !glTableUpdate(QStringLiteral("gluser"))) {
        // the refusal is shown; the form stays open with what it shows, and
        // nothing unsaved is left behind in the user administration's table
        glTableRevert(QStringLiteral("gluser"));
        return false;
    }
    closeForm(QDialog::Accepted);
    return true;
}
