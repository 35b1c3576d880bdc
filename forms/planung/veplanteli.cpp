/*
 * Edits one section of a team list in memory and writes it back as a whole. The section number
 * picks, through one lookup, the master table that describes a key, the selection form that offers
 * keys and the way that form's answer is cut. Init fills the list box from the stored text, the
 * buttons change only its rows, and Weiter passes the keys left in it to teamabschnittSchreiben.
 * The list box is the sole working copy: its first column holds keys padded with blanks, so
 * comparisons trim them. Adding and storing need nStatus 2.
 */
#include "forms/planung/veplanteli.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glspeicherfehler.h"
#include "programs/glutil/gltext.h"
#include "programs/planutil/teamlisten.h"
#include "programs/umgebung/umgebung.h"

namespace {

// What a section kind's entries are: the master lookup and the selection form.
struct Eintragsart {
    // The placeholders are bound in the order satzart, if there is one, then the key; a new
    // statement must keep that order.
    QString sql;        // one row for the bound key (and kind)
    QString satzart;    // vehicles and machines: the kind bound first
    QString auswahl;    // the selection form
    QVariantList argumente;
    int stueck = 10;    // the width of a piece of the selection's answer
    int ab = 0;         // where the key begins in the piece
};

// Sections 1 to 4 share their entry with 6 to 9, so 1 and 6 both mean the `pers` table. An unknown
// number gives an empty `sql`, which beschreibung answers with no description.
Eintragsart eintragsart(int typ)
{
    const QString alle = QStringLiteral("*");
    switch (typ) {
    case 1:
    case 6:
        return {QStringLiteral("SELECT \"name1\", \"name2\" FROM {pers} WHERE \"pers_nr\" = ?"), {},
                QStringLiteral("topersawneu"), {true, 2, alle}, 10, 0};
    case 2:
    case 7:
    case 3:
    case 8: {
        // One letter serves both the lookup and the selection form, so both work on the same kind:
        // section 7 gives "F", section 8 gives "M".
        const QString art = typ == 2 || typ == 7 ? QStringLiteral("F") : QStringLiteral("M");
        return {QStringLiteral("SELECT \"bez1\", \"bez2\", \"bez3\" FROM {fuma} WHERE \"satzart\" = ? AND \"fuma_nr\" = ?"),
                art, QStringLiteral("tofumaaw"), {true, 2, art}, 21, 1};
    }
    case 4:
    case 9:
        return {QStringLiteral("SELECT \"bez\" FROM {aart} WHERE \"aart_nr\" = ?"), {}, QStringLiteral("toaartaw"),
                {1, alle, true, false}, 10, 0};
    case 5:
        return {QStringLiteral("SELECT \"text\", \"auft_text\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {},
                QStringLiteral("toauftawneu"), {1, alle, QString(), QString(), true}, 20, 0};
    case 10:
        return {QStringLiteral("SELECT \"bez\" FROM {arti} WHERE \"arti_nr\" = ?"), {}, QStringLiteral("toartiaw"),
                {1, alle, true}, 10, 0};
    case 11:
        return {QStringLiteral("SELECT \"bez\" FROM {obje} WHERE \"obje_nr\" = ?"), {}, QStringLiteral("toobjeaw"),
                {1, alle, true}, 20, 0};
    case 12:
        return {QStringLiteral("SELECT \"bez\" FROM {karb} WHERE \"key_nr\" = ?"), {}, QStringLiteral("toleveaw"),
                {1, alle, QStringLiteral("V"), QString(), true}, 20, 0};
    default:
        return {};
    }
}

// An index past the end of the row yields an empty text, because QList::value returns an invalid
// QVariant there.
QString feld(const QList<QVariant> &z, int i)
{
    return vz::db::trimRight(z.value(i).toString()).trimmed();
}

} // namespace

veplanteli::veplanteli(int lfd_nr, const QString &teli_nr, QWidget *parent)
    : frmbasisform(QStringLiteral("veplanteli"), parent), m_typ(lfd_nr), m_teli(vz::db::trimRight(teli_nr))
{
    setObjectName(QStringLiteral("veplanteli"));
    cProgrammname = QStringLiteral("stteliue");
    setWindowTitle(QStringLiteral("Teamlisten"));
    setModal(true);
    datenumgebungImAufrufer(vz::db::currentSession());
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(2);
    oleListbox->setColumnText(1, QStringLiteral("Nummer"));
    oleListbox->setColumnText(2, QStringLiteral("Bezeichnung"));
    oleListbox->setColumnWidths(QStringLiteral("140,300"));
    oleListbox->setDoppelclickmethode(QString()); // double click and Enter do nothing
    oleListbox->setGeometry(10, 10, 460, 260);
    butHinzuLoe = new buthinzufuegenloeschen(this);
    butHinzuLoe->setObjectName(QStringLiteral("butHinzuLoe"));
    butHinzuLoe->Command1->setClick([this](bool) { Hinzufuegen(); });
    butHinzuLoe->Command2->setClick([this](bool) { Loeschen(); });
    butHinzuLoe->setGeometry(10, 280, 200, 30);
    butAlleLoeschen = new cmdbutton(this);
    butAlleLoeschen->setObjectName(QStringLiteral("butAlleLoeschen"));
    butAlleLoeschen->setCaption(QStringLiteral("Alle Löschen"));
    butAlleLoeschen->setToolTip(QStringLiteral("Alle Einträge aus der Liste löschen"));
    butAlleLoeschen->setClick([this](bool) { AlleLoeschen(); });
    butAlleLoeschen->setGeometry(10, 315, 100, 28);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setToolTip(QStringLiteral("Einträge aus der Liste werden gespeichert"));
    butWeiterAbbrechen->Command2->setToolTip(QStringLiteral("Programm verlassen ohne Speichern"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(270, 280, 200, 30);
    resize(480, 350);
}

veplanteli::~veplanteli() = default;

// No session, an unknown section, a failed query and a missing row all give nullopt, and the
// callers then add no row. Only the failed query is reported here.
std::optional<QString> veplanteli::beschreibung(const QString &key, bool hinzu) const
{
    auto s = datensitzung();
    const Eintragsart art = eintragsart(m_typ);
    if (!s || art.sql.isEmpty())
        return std::nullopt;
    QList<QVariant> werte;
    if (!art.satzart.isEmpty())
        werte.append(art.satzart);
    werte.append(vz::db::trimRight(key));
    auto r = s->query(vz::db::Query(art.sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    if (r->rows.isEmpty())
        return std::nullopt;
    const auto &z = r->rows.front();
    switch (m_typ) {
    case 1:
    case 6:
        // With `name1` "A" and `name2` "B", an entry read at opening shows "A,B" and a newly added
        // one "A B".
        return feld(z, 0) + (hinzu ? QStringLiteral(" ") : QStringLiteral(",")) + feld(z, 1);
    case 2:
    case 3:
    case 7:
    case 8:
        // Empty parts keep their separator: "A", "" and "C" become "A", two blanks and "C".
        return QStringList{feld(z, 0), feld(z, 1), feld(z, 2)}.join(u' ');
    case 5:
        return hinzu ? glMemofilter(z.value(1).toString()) : feld(z, 0);
    default:
        return feld(z, 0);
    }
}

// Both sides lose their trailing blanks, so the bare key "AB" finds the row whose cell was padded
// to the section's width.
bool veplanteli::zeileDa(const QString &key) const
{
    const QString gesucht = vz::db::trimRight(key);
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        if (vz::db::trimRight(oleListbox->CellText(z, 1)) == gesucht)
            return true;
    return false;
}

// The cell texts are passed on untrimmed.
QStringList veplanteli::schluessel() const
{
    QStringList out;
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        out.append(oleListbox->CellText(z, 1));
    return out;
}

// Every false return comes before the first row is added. The check of teamabschnittsart must stay
// ahead of the code below, which dereferences its result without asking again.
bool veplanteli::Init()
{
    if (!frmbasisform::Init())
        return false;
    auto s = datensitzung();
    if (!s || !vz::plan::teamabschnittsart(m_typ))
        return false;
    auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT \"inhalt\" FROM {teliposi} WHERE \"teli_nr\" = ? AND \"lfd_nr\" = ?"), {m_teli, m_typ}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (r->rows.isEmpty()) {
        glMeldung(QStringLiteral("Der Abschnitt %1 der Liste %2 ist nicht mehr vorhanden.").arg(m_typ).arg(m_teli));
        return false;
    }
    // "Alle Löschen" stays enabled: it empties the list box only, and with "Weiter" off the stored
    // section keeps its entries.
    if (nStatus != 2)
        for (cmdbutton *b : {butHinzuLoe->Command1, butHinzuLoe->Command2, butWeiterAbbrechen->Command1})
            b->setEnabled(false);
    // leftJustified pads but does not cut: with a width of 10, a key of 3 characters gets 7
    // blanks, while a longer one keeps its length.
    const int breite = vz::plan::teamabschnittsart(m_typ)->breite;
    for (const QString &key : glSchluesselLesen(r->rows.front().value(0).toString()))
        if (const auto bez = beschreibung(key, false))
            oleListbox->AddRow({key.leftJustified(breite, u' '), *bez});
    return true;
}

// The selection form may answer with several keys in one text; each is cut out, checked against
// the list, described and appended at the end.
void veplanteli::Hinzufuegen()
{
    if (nStatus != 2)
        return;
    const Eintragsart art = eintragsart(m_typ);
    const int breite = vz::plan::teamabschnittsart(m_typ)->breite;
    // Emptied before the form opens, so that a key left by an earlier selection is not there any
    // more.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(art.auswahl, art.argumente);
    const QString ergebnis = vz::kl::auswahlErgebnis();
    // For section 2, an answer of 42 characters makes two pieces of 21; the first character of
    // each is skipped and the other 20 are the key.
    for (const QString &stueck : vz::kl::schluesselTeilen(ergebnis, art.stueck)) {
        const QString key = vz::db::trimRight(stueck.mid(art.ab));
        // Rows are added within this loop, so a key that occurs twice in the same answer is also
        // caught the second time.
        if (key.trimmed().isEmpty() || zeileDa(key))
            continue;
        if (const auto bez = beschreibung(key, true))
            oleListbox->AddRow({key.leftJustified(breite, u' '), *bez});
    }
}

void veplanteli::Loeschen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0 || zeile >= oleListbox->ListCount()) {
        glMeldung(QStringLiteral("Sie haben keinen Eintrag markiert !"));
        return;
    }
    oleListbox->RemoveItem(zeile);
    const int rest = oleListbox->ListCount();
    // The mark stays at the same position, now the following entry, or moves to the new last row.
    // Of five rows, removing row 1 marks row 1 again and removing row 4 marks row 3; an emptied
    // list has no mark (-1).
    oleListbox->setListIndex(rest == 0 ? -1 : std::min(zeile, rest - 1));
}

void veplanteli::AlleLoeschen()
{
    oleListbox->ClearList();
}

// The nStatus test is repeated here because the method can also be invoked without the button.
void veplanteli::Weiter()
{
    if (nStatus != 2)
        return;
    auto s = datensitzung();
    if (!s)
        return;
    if (const vz::db::Status st = vz::plan::teamabschnittSchreiben(*s, m_teli, m_typ, schluessel(), QDate::currentDate());
        !st) {
        // the form stays open with its list
        glSpeicherfehlerMelden(st.error());
        return;
    }
    Verlassen();
}

// Nothing has been written before "Weiter", so closing is enough to drop all changes.
void veplanteli::Abbrechen()
{
    Verlassen();
}

void veplanteliAnmelden()
{
    // A missing argument becomes section 0 or an empty list number. The form is a local object and
    // lives until runModal returns.
    vz::kl::formAnmelden(QStringLiteral("veplanteli"), [](const QVariantList &a) {
        veplanteli f(a.value(0).toInt(), a.value(1).toString());
        vz::ui::formRunner().runModal(f);
    });
}
