/*
 * Lists one person's appointments from a chosen year on and serves as the storage behind the entry
 * area under the list. Init reads the name and the appointment kinds, then fills the list; a
 * double click reads a row again by its sysid and hands it to the entry area, which comes back
 * through the storage methods to check, insert, change or delete. These methods share one table
 * cursor, which each search moves, and m_sysid, the mark of the row under change.
 */
#include "forms/personal/veperswart.h"

#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"

#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QStyle>

namespace {

const QString kTermine = QStringLiteral("perswart");

QString datumText(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Runs a locate and reports a refusal of the data layer; true when found.
bool gefunden(vz::db::Cursor &c, const vz::db::Condition &bedingung)
{
    const auto r = c.locate(bedingung);
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    return *r;
}

} // namespace

// The person number is cut or padded with blanks to exactly 10 characters, "4711" becoming "4711"
// and six blanks. Searches and new rows use this form; the log gets the trimmed one.
veperswart::veperswart(const QString &persNr, QWidget *parent)
    : frmstammdaten(QStringLiteral("veperswart"), parent), m_persNr(persNr.left(10).leftJustified(10, u' '))
{
    setObjectName(QStringLiteral("veperswart"));
    cProgrammname = QStringLiteral("veperswart");
    cToolBar = QStringLiteral("tbspeichernrueckgaengig");
    setWindowTitle(QStringLiteral("Termine Mitarbeiter"));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor1", "perswart", "perswart_1", false));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor2", "wart", "wart_1", true));
    DataEnvironment().cursors().append(vz::kl::tabellenObjekt("Cursor3", "pers", "pers_1", true));
    InitialSelectedAlias = kTermine;
    // no navigation: the search combo and its caption are hidden; the entry
    // area has its own mode label
    Labfuehrungstext1->hide();
    getcboSuch->hide();
    Lin3d1->hide();
    labAendernNeu->hide();

    labName = new QLabel(QStringLiteral("Mitarbeiter"), this);
    labName->setObjectName(QStringLiteral("labName"));
    labName->setGeometry(10, 40, 400, 20);
    QFont fett = labName->font();
    fett.setBold(true);
    labName->setFont(fett);
    labJahr = new labfuehrungstext(QStringLiteral("Termine ab"), this);
    labJahr->setObjectName(QStringLiteral("labJahr"));
    labJahr->setGeometry(440, 42, 70, 16);
    getcboJahr = new getcombobox(this);
    getcboJahr->setObjectName(QStringLiteral("getcboJahr"));
    getcboJahr->setSpaltenbreiten(QStringLiteral("60"));
    getcboJahr->setWertAlsZahl(true);
    getcboJahr->setGeometry(514, 38, 70, 22);
    QList<QList<QVariant>> jahre;
    for (int j : vz::kl::terminJahre(vz::Clock::today().year()))
        jahre.append(QList<QVariant>{j});
    getcboJahr->setZeilen(jahre);
    getcboJahr->setWert(vz::Clock::today().year());
    connect(getcboJahr, &QComboBox::activated, this, [this](int) { listboxfuellen(); });

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setGeometry(10, 66, 580, 200);
    oleListbox->setColumnCount(10);
    // The last three of the ten columns have width 0: they carry the kind number, the sortable
    // date and the sysid for the code, out of the user's sight. Hence seven titles are enough
    // below.
    oleListbox->setColumnWidths(QStringLiteral("20,75,45,45,140,75,160,0,0,0"));
    const QStringList titel{QString(), QStringLiteral("Termin"), QStringLiteral("von"), QStringLiteral("bis"),
                            QStringLiteral("Terminart"), QStringLiteral("erledigt"), QStringLiteral("Bemerkung")};
    for (int s = 0; s < titel.size(); ++s)
        oleListbox->setColumnText(s + 1, titel[s]);
    oleListbox->setPicture(1, QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    connect(oleListbox, &olelistbox::DblClick, this, [this] { zeileLaden(oleListbox->ListIndex()); });
    connect(oleListbox, &olelistbox::PreSort, this, [this](int spalte) {
        if (spalte == 1)
            oleListbox->SortNewColumn(9);
    });

    Eingabe = new terminerfassung(*this, terminerfassung::BelegterFolgetag::MitHinweis, QStringLiteral("Terminart"), this);
    Eingabe->setGeometry(10, 276, Eingabe->width(), Eingabe->height());

    BUTABBRECHEN1 = new cmdbutton(this);
    BUTABBRECHEN1->setObjectName(QStringLiteral("BUTABBRECHEN1"));
    BUTABBRECHEN1->setCaption(QStringLiteral("A\\<bbrechen"));
    BUTABBRECHEN1->setGeometry(500, 440, 90, 26);
    BUTABBRECHEN1->setClick([this](bool) { Verlassen(); });
    resize(600, 476);
}

veperswart::~veperswart() = default;

vz::db::Cursor *veperswart::termine() const
{
    return cursor(kTermine);
}

bool veperswart::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // 2: the person's name
    if (vz::db::Cursor *p = cursor(QStringLiteral("pers")); p && gefunden(*p, vz::db::Condition::eq(QStringLiteral("pers_nr"), m_persNr))) {
        // This form of the name also goes into the log records. If the person is not found, m_name
        // stays empty and the label keeps its text "Mitarbeiter".
        m_name = p->value(QStringLiteral("name1")).toString().trimmed() + QStringLiteral(", ")
                 + p->value(QStringLiteral("name2")).toString().trimmed();
        labName->setText(m_name);
    }
    // 3: only the appointment kinds of staff
    QList<QPair<QString, QString>> arten;
    // The kinds must be collected before the list is filled: listboxfuellen takes the descriptions
    // from m_arten and would write "Fehlt!" for a kind not yet there.
    if (vz::db::Cursor *w = cursor(QStringLiteral("wart"))) {
        const vz::db::Status s = w->setFilter(vz::db::Condition::eq(QStringLiteral("perswart"), true));
        if (!s.ok())
            glDatenfehler(s.error());
        for (vz::db::Status t = w->first(); t.ok() && w->onRow(); t = w->skip()) {
            const QString nr = w->value(QStringLiteral("wart_nr")).toString();
            const QString bez = w->value(QStringLiteral("bez")).toString().trimmed();
            // The key is trimmed and the lookups trim too, so padding does not matter; the pair
            // for the entry area keeps the number as stored.
            m_arten.insert(nr.trimmed(), {bez, w->value(QStringLiteral("wdh")).toInt()});
            arten.append({bez, nr});
        }
    }
    Eingabe->setArten(arten);
    // with the read right the appointments are shown and nothing is taken over
    Eingabe->Butuebverloe1->setEnabled(nStatus == 2);
    // 4
    Eingabe->zuruecksetzen();
    listboxfuellen();
    return true;
}

void veperswart::Activate()
{
    frmstammdaten::Activate();
    // save and discard act on the tables only; the entry is stored by "Übernehmen"
    lSpeichernButton = nStatus == 2;
    lVerwerfenButton = nStatus == 2;
    vz::kl::toolbarDienst().refreshToolBar(cToolBar);
}

// A rebuild also ends a change in progress: with m_sysid empty, aendern and loeschen answer Fehlt
// until a row is loaded again.
void veperswart::listboxfuellen()
{
    oleListbox->ClearList();
    lGeaendert = false;
    m_sysid.clear();
    vz::db::Cursor *c = termine();
    if (!c)
        return;
    const int jahr = getcboJahr->wert().toInt();
    // The year is a lower bound without an upper one: 2023 lists from 01.01.2023 on, later years
    // included. Without a usable number the current year is taken.
    const QDate ab(jahr > 0 ? jahr : vz::Clock::today().year(), 1, 1);
    const QDate heute = vz::Clock::today();
    const vz::db::Condition bedingung = vz::db::Condition::eq(QStringLiteral("pers_nr"), m_persNr)
                                        && vz::db::Condition::ge(QStringLiteral("datum"), ab);
    // continueLocate goes on from the cursor's present row, so nothing inside the loop may search
    // perswart. The loop ends on "no more rows" and on an error alike; the check after it tells
    // them apart, and rows added by then stay.
    auto r = c->locate(bedingung);
    while (r && *r) {
        const QDate datum = c->value(QStringLiteral("datum")).toDate();
        const QString wart = c->value(QStringLiteral("wart_nr")).toString();
        const auto art = m_arten.constFind(wart.trimmed());
        // Cell 1 is left for the picture. Cell 9 repeats the date as yyyyMMdd, whose text order is
        // the order of time: "31.01.2024" sorts after "01.02.2024", but "20240131" before
        // "20240201". A kind not in m_arten shows "Fehlt!" and leaves cell 8 empty.
        const QStringList zellen{QString(),
                                 datumText(datum),
                                 c->value(QStringLiteral("vonuhr")).toString(),
                                 c->value(QStringLiteral("bisuhr")).toString(),
                                 art != m_arten.constEnd() ? art->bez : QStringLiteral("Fehlt!"),
                                 datumText(c->value(QStringLiteral("okdat"))),
                                 glMemofilter(c->value(QStringLiteral("bem")).toString()),
                                 art != m_arten.constEnd() ? wart.trimmed() : QString(),
                                 datum.isValid() ? datum.toString(QStringLiteral("yyyyMMdd")) : QString(),
                                 c->value(QStringLiteral("sysid")).toString()};
        const int zeile = oleListbox->AddItem(zellen.join(QLatin1Char('\n')));
        // Strictly before today: an appointment of yesterday gets the warning picture, one of
        // today does not.
        if (datum.isValid() && datum < heute)
            oleListbox->setCellPicture(zeile, 1, 1);
        r = c->continueLocate();
    }
    if (!r)
        glDatenfehler(r.error());
}

// Places the cursor on the row with this sysid. Callers then read, replace or remove the current
// row, so false must stop them. A blank sysid is refused without a search.
bool veperswart::aufSysid(const QString &sysid)
{
    vz::db::Cursor *c = termine();
    return c && !sysid.trimmed().isEmpty() && gefunden(*c, vz::db::Condition::eq(QStringLiteral("sysid"), sysid));
}

void veperswart::zeileLaden(int zeile)
{
    // The hidden sysid ties the list row to the table; a row number would not do, as the list can
    // be sorted. An empty cell means nothing to load.
    const QString sysid = oleListbox->CellText(zeile, 10);
    if (sysid.trimmed().isEmpty())
        return;
    if (!aufSysid(sysid)) {
        glMeldung(QStringLiteral("Der Termin ist nicht mehr vorhanden; er wurde inzwischen gelöscht."));
        listboxfuellen();
        return;
    }
    const vz::db::Cursor *c = termine();
    vz::kl::Termin t;
    t.datum = c->value(QStringLiteral("datum")).toDate();
    t.vonuhr = c->value(QStringLiteral("vonuhr")).toString();
    t.bisuhr = c->value(QStringLiteral("bisuhr")).toString();
    t.wart_nr = c->value(QStringLiteral("wart_nr")).toString();
    t.okdat = c->value(QStringLiteral("okdat")).toDate();
    t.bem = c->value(QStringLiteral("bem")).toString(); // from the row: its lines and ";" stay
    Eingabe->laden(t);
    // From here on aendern and loeschen mean this row. It is remembered after the read succeeded,
    // so a vanished row cannot become their target.
    m_sysid = sysid;
    lGeaendert = true;
}

// ------------------------------------------------------------ the table

bool veperswart::terminVorhanden(const QDate &datum, const QString &vonuhr)
{
    // A clash is the same person, day and start time. The search moves the shared cursor, so
    // aendern and loeschen look up their own row again before they write.
    vz::db::Cursor *c = termine();
    return c && gefunden(*c, vz::db::Condition::eq(QStringLiteral("pers_nr"), m_persNr)
                                 && vz::db::Condition::eq(QStringLiteral("datum"), datum)
                                 && vz::db::Condition::eq(QStringLiteral("vonuhr"), vonuhr));
}

bool veperswart::terminAmTag(const QDate &datum)
{
    vz::db::Cursor *c = termine();
    return c && gefunden(*c, vz::db::Condition::eq(QStringLiteral("pers_nr"), m_persNr)
                                 && vz::db::Condition::eq(QStringLiteral("datum"), datum));
}

std::optional<int> veperswart::wiederholung(const QString &wart_nr)
{
    // No value means a blank or unknown kind, which is different from a known kind whose wdh is 0.
    const auto art = m_arten.constFind(wart_nr.trimmed());
    if (wart_nr.trimmed().isEmpty() || art == m_arten.constEnd())
        return std::nullopt;
    return art->wdh;
}

QString veperswart::neueSysid(vz::db::Cursor &perswart)
{
    static const char zeichen[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (;;) {
        QString id;
        // bounded(36) gives 0 to 35, just the indexes of the 36 characters, so the array's closing
        // zero is not reached. Ten draws make one id; a taken id leads to another round.
        for (int i = 0; i < 10; ++i)
            id += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(36)]);
        const auto n = perswart.count(vz::db::Condition::eq(QStringLiteral("sysid"), id));
        if (!n || *n == 0)
            return id;
    }
}

// Writes into the current row, so the caller must have placed the cursor: einfuegen by append,
// aendern by aufSysid. pers_nr and sysid stay untouched.
void veperswart::zeilenwerte(const vz::kl::Termin &t)
{
    vz::db::Cursor *c = termine();
    const vz::db::Status s = c->replace(vz::db::RowValues{{QStringLiteral("datum"), t.datum},
                                                          {QStringLiteral("vonuhr"), t.vonuhr},
                                                          {QStringLiteral("bisuhr"), t.bisuhr},
                                                          {QStringLiteral("wart_nr"), t.wart_nr},
                                                          {QStringLiteral("okdat"), t.okdat},
                                                          {QStringLiteral("bem"), t.bem}});
    if (!s.ok())
        glDatenfehler(s.error());
}

// Saves the table; a refusal (shown by glTableUpdate) leaves nothing pending.
// After the save the log record.
bool veperswart::schreiben(const QString &logtext)
{
    if (!glTableUpdate(kTermine)) {
        glTableRevert(kTermine);
        return false;
    }
    glLogPers(logtext, m_persNr.trimmed(), m_name);
    return true;
}

vz::kl::Terminablage::Ergebnis veperswart::einfuegen(const vz::kl::Termin &t, bool folgetermin)
{
    vz::db::Cursor *c = termine();
    if (!c)
        return Ergebnis::Fehler;
    // The keys go in with append, the other values follow on the new row in zeilenwerte, and
    // schreiben saves both together.
    vz::db::Status s = c->append(vz::db::RowValues{{QStringLiteral("pers_nr"), m_persNr},
                                                   {QStringLiteral("sysid"), neueSysid(*c)}});
    if (!s.ok()) {
        glDatenfehler(s.error());
        glTableRevert(kTermine);
        return Ergebnis::Fehler;
    }
    zeilenwerte(t);
    return schreiben(folgetermin ? QStringLiteral("Termin angelegt: ") : QStringLiteral("Neuer Termin: "))
               ? Ergebnis::Geschrieben
               : Ergebnis::Fehler;
}

vz::kl::Terminablage::Ergebnis veperswart::aendern(const vz::kl::Termin &t)
{
    // Fehlt covers two cases, no row loaded and a row deleted elsewhere in the meantime; nothing
    // is written or logged then.
    if (!aufSysid(m_sysid))
        return Ergebnis::Fehlt;
    zeilenwerte(t);
    return schreiben(QStringLiteral("Termin bearbeitet: ")) ? Ergebnis::Geschrieben : Ergebnis::Fehler;
}

vz::kl::Terminablage::Ergebnis veperswart::loeschen()
{
    if (!aufSysid(m_sysid))
        return Ergebnis::Fehlt;
    // The removal still has to be saved by schreiben, which takes it back if the save is refused.
    const vz::db::Status s = termine()->remove();
    if (!s.ok()) {
        glDatenfehler(s.error());
        return Ergebnis::Fehler;
    }
    return schreiben(QStringLiteral("Termin geloescht: ")) ? Ergebnis::Geschrieben : Ergebnis::Fehler;
}

// ------------------------------------------------------------ the table of forms

void veperswartAnmelden()
{
    // The form lives on this function's stack while runModal runs. Without an argument the number
    // becomes ten blanks.
    vz::kl::formAnmelden(QStringLiteral("veperswart"), [](const QVariantList &argumente) {
        veperswart form(argumente.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
