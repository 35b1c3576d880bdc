/*
 * Maintains the objects assigned to an order as rows of karb, each with a position from 1 to 99.
 * Choosing an order sets m_auft, which governs the list, the highest position in use and whether
 * the object field is open; choosing an object then proposes the next position. Saving checks and
 * adds a row within one transaction, deleting finds the row by its id, and both reload the list
 * once they have worked on the table. m_auft is kept padded with blanks, so it is tested trimmed
 * and queried without trailing blanks.
 */
#include "forms/auftrag/veauftobje.h"

#include "forms/auftrag/listenhilfen.h"

#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRandomGenerator>

namespace {

const QString kKarb = QStringLiteral("karb");
constexpr int kAuftBreite = 20;

// Gives text an exact width: shorter text is padded with blanks and longer text is cut. An order
// "4711" becomes 4711 and sixteen blanks at width 20.
QString breit(const QString &text, int breite)
{
    return text.trimmed().leftJustified(breite, u' ', true);
}

// The leading zero makes text order equal to number order, which the list query relies on when it
// sorts by pos: "07" comes before "10". This holds up to 99, the limit set by testen.
QString zweistellig(int pos)
{
    return QString::number(pos).rightJustified(2, u'0');
}

// A new row id: an underscore and nine letters and digits.
QString neueId()
{
    // Ten digits and 26 letters make 36 characters, so bounded(36) yields the indexes 0 to 35 and
    // never reaches the terminating zero. Nine random places do not guarantee a unique id, so
    // speichern looks each one up before using it.
    static const char zeichen[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString id(QStringLiteral("_"));
    for (int i = 0; i < 9; ++i)
        id += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(36)]);
    return id;
}

// The condition text goes into the statement as it is, so callers pass fixed text with
// placeholders and hand the values over in werte. A failed query comes back as an error and not as
// a count of 0.
vz::db::Result<qint64> anzahl(vz::db::Session &s, const QString &wo, const QVariantList &werte)
{
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT count(*) FROM {karb} WHERE ") + wo, werte));
    if (!r)
        return r.error();
    return r->rows.value(0).value(0).toLongLong();
}

} // namespace

veauftobje::veauftobje(QWidget *parent) : frmstammdaten(QStringLiteral("veauftobje"), parent)
{
    cProgrammname = QStringLiteral("veauftobje");
    cToolBar = QStringLiteral("tbstammdatenohneblätternohneneu");
    setWindowTitle(QStringLiteral("Auftrag Objekt Verzeichnis"));
    setModal(true);
    lDruckenButtonEnabled = true;
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "karb", "karb_1", false));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor2", "obje", "obje_3", true));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor3", "auftkopf", "auftkopf_1", true));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor4", "info", "", true));
    InitialSelectedAlias = kKarb;
    // Of the four cursors only karb is named for updating, and speichern and loeschen write to no
    // other.
    UpdateTables = QStringList{QStringLiteral("Cursor1")};
    F10 = [this] { speichern(); };
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    auto rahmen = [this](const QString &titel, int y) {
        auto *l = new labfuehrungstext(titel, this);
        l->setGeometry(10, y, 120, 18);
    };
    rahmen(QStringLiteral("Auftrag"), 10);
    getAuft = vz::kl::suchenErzeugen(QStringLiteral("suchenauftragtext"), this);
    getAuft->setObjectName(QStringLiteral("getAuft"));
    getAuft->setGeometry(10, 30, 560, 22);
    // The class's own click runs first, so the key is up to date. auftragGewaehlt follows whether
    // or not an order was found, because an emptied field must also empty the list.
    getAuft->eigenesKlicken = [this](int modus) {
        const bool gefunden = getAuft->klassenKlicken(modus);
        auftragGewaehlt();
        return gefunden;
    };
    rahmen(QStringLiteral(" Objekt"), 60);
    getObje = vz::kl::suchenErzeugen(QStringLiteral("suchenobjeeinzeln"), this);
    getObje->setObjectName(QStringLiteral("getObje"));
    getObje->setEigenschaft(QStringLiteral("MitNeu"), true);
    getObje->pflichtfeld = true;
    getObje->setGeometry(10, 80, 460, 22);
    // Unlike the order field, this one goes on only after a real hit, so no position is proposed
    // for an unknown object.
    getObje->eigenesKlicken = [this](int modus) {
        const bool gefunden = getObje->klassenKlicken(modus);
        if (gefunden && getObje->zuletztGefunden())
            objektGewaehlt();
        return gefunden;
    };
    auto *labPos = new labfuehrungstext(QStringLiteral("Pos"), this);
    labPos->setGeometry(480, 83, 30, 18);
    getPos = new getspinner(this);
    getPos->setObjectName(QStringLiteral("getPos"));
    getPos->setDecimals(0);
    // Wider than the allowed positions on purpose of the checks in testen, which refuse 0 and
    // values above 99 with their own messages. 0 is also the idle value set by maskeendis.
    getPos->setRange(0, 999);
    getPos->setGeometry(515, 80, 55, 22);
    butHinzufuegen = new cmdbutton(this);
    butHinzufuegen->setObjectName(QStringLiteral("butHinzufuegen"));
    butHinzufuegen->setCaption(QStringLiteral("Hinzufügen"));
    butHinzufuegen->setToolTip(QStringLiteral("Eintrag hinzufügen"));
    butHinzufuegen->setClick([this](bool) { speichern(); });
    butHinzufuegen->setGeometry(360, 112, 100, 26);
    butEntfernen = new cmdbutton(this);
    butEntfernen->setObjectName(QStringLiteral("butEntfernen"));
    butEntfernen->setCaption(QStringLiteral("Entfernen"));
    butEntfernen->setToolTip(QStringLiteral("Eintrag entfernen"));
    butEntfernen->setClick([this](bool) { loeschen(); });
    butEntfernen->setGeometry(470, 112, 100, 26);
    // Key and id have width 0 and stay out of sight, but loeschen needs the id in the sixth column
    // to find the row.
    oleListbox = vz::auftrag::listeAnlegen(this, QStringLiteral("120,120,220,40,0,0"),
                                           {QStringLiteral("Auftrag"), QStringLiteral("Objekt"),
                                            QStringLiteral("Bezeichnung"), QStringLiteral("Pos"),
                                            QStringLiteral("Schlüssel"), QStringLiteral("Id")});
    oleListbox->setGeometry(10, 146, 560, 240);
    resize(580, 396);
}

veauftobje::~veauftobje() = default;

bool veauftobje::Init()
{
    oleListbox->ClearList();
    // Has to be empty before maskeendis, which opens or closes the object field according to it.
    m_auft.clear();
    maskeendis();
    if (!frmstammdaten::Init())
        return false;
    // speichern and loeschen test the same status themselves. The button state alone would not be
    // enough, since F10 calls speichern directly.
    const bool schreiben = nStatus == 2;
    butHinzufuegen->setEnabled(schreiben);
    butEntfernen->setEnabled(schreiben);
    return true;
}

void veauftobje::Activate()
{
    // The base class runs first so that the flags set below are the ones in force when the toolbar
    // is refreshed at the end.
    frmstammdaten::Activate();
    const bool schreiben = nStatus == 2;
    lSpeichernButton = schreiben;
    lVerwerfenButton = true;
    lLoeschenButton = schreiben;
    lDruckenButton = true;
    vz::kl::toolbarDienst().refreshToolBar(cToolBar);
}

void veauftobje::maskeendis()
{
    getAuft->setEnabled(true);
    getAuft->show();
    // The object field opens only with an order and is then emptied for the next entry. The
    // position stays closed at 0 until objektGewaehlt proposes one.
    const bool mitAuftrag = !m_auft.trimmed().isEmpty();
    getObje->SetAll(QStringLiteral("Enabled"), mitAuftrag);
    if (mitAuftrag) {
        getObje->schluesselLeeren();
        getObje->setText(QString());
    }
    getPos->setEnabled(false);
    getPos->setWert(0);
    vz::kl::toolbarDienst().refreshToolBar(cToolBar);
}

void veauftobje::listboxfuellen()
{
    oleListbox->ClearList();
    // Starts from 0 each time, so after an empty or failed read the next proposed position is 1.
    m_maxPos = 0;
    auto s = datensitzung();
    if (!s || m_auft.trimmed().isEmpty())
        return;
    // The column order is that of the list box: pos is read below as index 3, and karb_nr must
    // stay sixth for loeschen.
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"auft_nr\", \"obje_nr\", \"bez\", \"pos\", \"key_nr\", "
                                                   "\"karb_nr\" FROM {karb} WHERE \"auft_nr\" = ? ORDER BY \"pos\""),
                                    {vz::db::trimRight(m_auft)}));
    if (!r) {
        glDatenfehler(r.error());
        return;
    }
    // Takes the highest number, not the count of rows: positions 01, 02 and 07 give 7, so 8 is
    // proposed and the gaps stay free for manual entry.
    for (const auto &row : std::as_const(r->rows))
        m_maxPos = qMax(m_maxPos, row.value(3).toString().trimmed().toInt());
    vz::auftrag::zeilenZeigen(oleListbox, r->rows);
}

void veauftobje::auftragGewaehlt()
{
    m_auft = getAuft->schluesselLeer() ? QString() : breit(getAuft->schluesselText(), kAuftBreite);
    // Runs before the check, so with no order chosen the old list is already gone when the message
    // appears.
    listboxfuellen();
    if (m_auft.trimmed().isEmpty()) {
        glFehler(QStringLiteral("Bitte wählen Sie einen Auftrag aus, zu dem Daten erfasst werden sollen!"));
        maskeendis();
        return;
    }
    maskeendis();
}

void veauftobje::objektGewaehlt()
{
    // With 99 in use this proposes 100, which testen refuses until a free lower position is
    // entered.
    getPos->setWert(m_maxPos + 1);
    getPos->setEnabled(true);
    getPos->setFocus(Qt::OtherFocusReason);
}

bool veauftobje::testen()
{
    // Returns false itself, so each check can report, set the focus and leave in one statement.
    auto fehler = [](const QString &text, QWidget *feld) {
        glMeldung(text);
        if (feld)
            feld->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (m_auft.trimmed().isEmpty())
        return fehler(QStringLiteral("Sie müssen einen Auftrag auswählen!"), getAuft->textfeld());
    if (getObje->schluesselLeer())
        return fehler(QStringLiteral("Sie müssen ein Objekt auswählen!"), getObje->textfeld());
    // The position must fit the two digits that zweistellig gives it within the row key.
    if (int(getPos->value()) > 99)
        return fehler(QStringLiteral("Es können maximal 99 Objekte einem Auftrag zugeordnet werden!"), getPos);
    if (int(getPos->value()) < 1)
        return fehler(QStringLiteral("Bitte geben Sie eine Position von 1 bis 99 an!"), getPos);
    return true;
}

bool veauftobje::speichern()
{
    // Two values carry the outcome: st holds a database error, abgelehnt a refusal to the user.
    // Each later step runs only while st is good and abgelehnt is empty, so the first problem
    // skips the rest down to the common exit.
    vz::db::Cursor *c = cursor(kKarb);
    auto s = datensitzung();
    if (nStatus != 2 || !c || !s || !testen())
        return false;
    const QString auft = vz::db::trimRight(m_auft);
    const QString obje = getObje->schluesselText();
    const QString pos = zweistellig(int(getPos->value()));
    // Order 4711 with position 7 gives "4711-07". Since the order number is part of the key, the
    // same position can be used in other orders.
    const QString key = m_auft.trimmed() + u'-' + pos;
    // checked again and added in one level under the order's number lock:
    // a workstation adding to the same order waits, then sees this row
    QString abgelehnt;
    QWidget *fokus = nullptr;
    vz::db::Status st;
    {
        // The block ends the transaction before any message is shown, so an open message box does
        // not keep other workstations waiting for the lock.
        vz::db::Transaction t(*s);
        st = t.ok() ? vz::db::lockNumbers(*s, kKarb, {{QStringLiteral("auft_nr"), auft}}) : vz::db::Status(t.error());
        vz::db::Result<qint64> doppelt = qint64(0);
        if (st.ok()) {
            doppelt = anzahl(*s, QStringLiteral("\"auft_nr\" = ? AND \"obje_nr\" = ?"), {auft, vz::db::trimRight(obje)});
            if (!doppelt)
                st = doppelt.error();
            else if (*doppelt > 0)
                abgelehnt = QStringLiteral("Dieses Objekt ist bereits in der Liste vorhanden!"), fokus = getObje->textfeld();
        }
        if (st.ok() && abgelehnt.isEmpty()) {
            doppelt = anzahl(*s, QStringLiteral("\"key_nr\" = ?"), {key});
            if (!doppelt)
                st = doppelt.error();
            else if (*doppelt > 0)
                abgelehnt = QStringLiteral("Diese Positionsnummer ist bereits vergeben!"), fokus = getPos;
        }
        QString id;
        // Draws ids until one is unused: a taken id is cleared and the loop goes round again. A
        // failed lookup ends the loop through st.
        while (st.ok() && abgelehnt.isEmpty() && id.isEmpty()) {
            id = neueId();
            auto vergeben = anzahl(*s, QStringLiteral("\"karb_nr\" = ?"), {id});
            if (!vergeben)
                st = vergeben.error();
            else if (*vergeben > 0)
                id.clear();
        }
        if (st.ok() && abgelehnt.isEmpty()) {
            // Object name and unit text are copied into the row, which lets listboxfuellen read
            // the name from karb without a join.
            st = c->append({{QStringLiteral("karb_nr"), id},
                            {QStringLiteral("bez"), bhObjebez(obje).trimmed()},
                            {QStringLiteral("einheit"), 99},
                            {QStringLiteral("einheitbez"), bheinheit(99).trimmed()},
                            {QStringLiteral("lv"), QStringLiteral("V")},
                            {QStringLiteral("auft_nr"), m_auft},
                            {QStringLiteral("obje_nr"), obje},
                            {QStringLiteral("pos"), pos},
                            {QStringLiteral("key_nr"), key}});
            // The appended row is pending until tableUpdate writes it, and the commit must come
            // last to make it final.
            if (st.ok())
                st = s->tableUpdate({kKarb});
            if (st.ok())
                st = t.commit();
        }
    }
    if (!st.ok() || !abgelehnt.isEmpty()) {
        // nothing of a refused add stays pending for a later save
        s->abandonChanges({kKarb});
        if (!st.ok())
            glDatenfehler(st.error());
        else
            glMeldung(abgelehnt);
        if (fokus)
            fokus->setFocus(Qt::OtherFocusReason);
        // The reload brings in rows that other workstations have added, which may be the very
        // reason for the refusal. The entries stay in the fields so that they can be corrected.
        listboxfuellen();
        return false;
    }
    // The list comes first so that m_maxPos includes the new row; then the mask is cleared for the
    // next object of the same order.
    listboxfuellen();
    maskeendis();
    return true;
}

bool veauftobje::loeschen()
{
    vz::db::Cursor *c = cursor(kKarb);
    auto s = datensitzung();
    if (nStatus != 2 || !c || !s)
        return false;
    // Rows count from 0 here, and a negative index means that nothing is selected.
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0 || zeile >= oleListbox->ListCount()) {
        glMeldung(QStringLiteral("Sie haben kein Objekt ausgewählt!"));
        return false;
    }
    const QString id = oleListbox->CellText(zeile, 6);
    // Narrows the cursor to the selected id, so the walk below meets only rows that carry it.
    vz::db::Status st = c->setFilter(vz::db::Condition::eq(QStringLiteral("karb_nr"), id));
    if (st.ok())
        st = c->first();
    // The record numbers are gathered first and removed after the walk, so a deletion cannot shift
    // the cursor while it is still moving.
    QList<qint64> weg;
    while (st.ok() && c->onRow()) {
        weg.append(c->recno());
        st = c->skip(1);
    }
    // The filter is lifted even after a failure, or the cursor would stay limited to this id. An
    // earlier error takes precedence over one from lifting it.
    if (const vz::db::Status f = c->setFilter({}); st.ok())
        st = f;
    if (st.ok())
        st = c->removeRecords(weg);
    if (st.ok())
        st = s->tableUpdate({kKarb});
    if (!st.ok()) {
        // Drops the pending deletion, which a later save could otherwise write.
        s->abandonChanges({kKarb});
        glDatenfehler(st.error());
    }
    listboxfuellen();
    return st.ok();
}

bool veauftobje::verwerfen()
{
    {
        // The guard lives for this block only, so it covers the revert and nothing after it.
        vz::kl::EigeneTabellen eigene(this);
        glTableRevert();
    }
    // Cleared before maskeendis at the end, which then closes the object field because no order is
    // left.
    m_auft.clear();
    getAuft->schluesselLeeren();
    getAuft->setText(QString());
    getAuft->Refresh();
    getObje->schluesselLeeren();
    getObje->setText(QString());
    getObje->Refresh();
    oleListbox->ClearList();
    maskeendis();
    return true;
}

bool veauftobje::drucken()
{
    projektumgebung &env = ProjektUmgebung();
    // The report name comes from the environment; with none set there, nothing is printed and the
    // answer is false.
    const QString bericht = env.text(QStringLiteral("DruckLV"));
    if (bericht.trimmed().isEmpty())
        return false;
    // Only "O", in either case and with blanks ignored, prints by object; any other value,
    // including an empty one, prints by order.
    const bool nachAuftrag = env.text(QStringLiteral("lv")).trimmed().toUpper() != QLatin1String("O");
    env.set(QStringLiteral("ToRepoKey"), bericht);
    // bhReport takes no arguments, so report and key travel through the environment. Both are
    // emptied afterwards, so that a later report does not pick them up.
    env.set(QStringLiteral("ToRepoSeek"), nachAuftrag ? m_auft : getObje->schluesselText());
    bhReport();
    env.set(QStringLiteral("ToRepoKey"), QString());
    env.set(QStringLiteral("ToRepoSeek"), QString());
    return true;
}
