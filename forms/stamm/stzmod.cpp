/*
 * Shows and edits one cycle record, made of a header row and one row for each cycle day, in
 * whichever pair of tables the Zyklusart given to the constructor names. The header fields are
 * bound to controls, but the days are not: CursorFuellen copies them into combo boxes in the grid,
 * and tageSchreiben later replaces the stored days with what the boxes hold. m_tage counts the
 * grid rows and can differ from the header's `tage` for a while, until laengeGeaendert or testen
 * brings the two together. m_codes has to be filled before rows are built, because zeilenSetzen
 * gives each box its choices when it creates it.
 */
#include "forms/stamm/stzmod.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtzeit.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>

Zyklusart zeitmodellArt()
{
    Zyklusart a;
    a.form = QStringLiteral("stzmod");
    a.titel = QStringLiteral("Zeitmodelle");
    a.tabelle = QStringLiteral("zmod");
    a.tagetabelle = QStringLiteral("zmodtage");
    a.schluessel = QStringLiteral("zmod_nr");
    a.tagfeld = QStringLiteral("ztag_nr");
    a.verweis = QStringLiteral("ztag");
    a.verweisschluessel = QStringLiteral("ztag_nr");
    a.wort = QStringLiteral("Zeitmodell");
    a.tagWort = QStringLiteral("das Tagesmodell");
    // Fifteen fields of `pers` can name a model, pzmod_nr1 to pzmod_nr12 and azmod_nr1 to
    // azmod_nr3. LoeschenTesten searches them before it lets a model go.
    QStringList felder;
    for (int i = 1; i <= 12; ++i)
        felder.append(QStringLiteral("pzmod_nr%1").arg(i));
    for (int i = 1; i <= 3; ++i)
        felder.append(QStringLiteral("azmod_nr%1").arg(i));
    // `verwendungen` and `orte` run in parallel: LoeschenTesten pairs entry i of one with entry i
    // of the other. A table added here needs its display name at the same index, or the place is
    // passed on with an empty name.
    a.verwendungen = {{QStringLiteral("pers"), felder}};
    a.orte = {QStringLiteral("Personal")};
    return a;
}

namespace {

// Indexed with the zero-based row modulo 7, so the list must keep seven entries and start with
// Monday. Cycle day 10 is row 9, and 9 % 7 = 2 gives "Mi".
const char *const kWochentage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

} // namespace

stzmod::stzmod(const Zyklusart &art, QWidget *parent) : frmstammdaten(art.form, parent), m_art(art)
{
    setObjectName(art.form);
    cProgrammname = art.form;
    setWindowTitle(art.titel);
    // Header and days each get their own cursor. tagetabelle() looks the second one up by its
    // table name, so the day table has to be registered here for days to be read or written.
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(art.tabelle, art.tabelle + QStringLiteral("_1"), QStringLiteral("Cursor1")));
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(art.tagetabelle, art.tagetabelle + QStringLiteral("_1"), QStringLiteral("Cursor2")));
    // a code another workstation stored meanwhile is refused inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(art.schluessel, {QStringLiteral("bez")});
    InitialSelectedAlias = art.tabelle;
    zeitstamm::navigationFuellen(this, art.tabelle, art.schluessel);

    // Control sources have the form table.field; for the time models the length field becomes
    // "zmod.tage".
    const QString q = art.tabelle + QLatin1Char('.');
    getNr = new getnummer(this);
    getNr->setObjectName(QStringLiteral("getNr"));
    getNr->setControlSource(q + art.schluessel);
    getBez = new gettext50(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setControlSource(q + QStringLiteral("bez"));
    getTage = new getnumerisch3(this);
    getTage->setObjectName(QStringLiteral("getTage"));
    getTage->setControlSource(q + QStringLiteral("tage"));
    // The result of laengeGeaendert can be dropped here, because on a refusal it writes the old
    // length back into the field itself.
    connect(getTage, &geteingabefeld::bestaetigt, this, [this] { laengeGeaendert(); });
    getAnzstd = new getmenge(this);
    getAnzstd->setObjectName(QStringLiteral("getAnzstd"));
    getAnzstd->setControlSource(q + QStringLiteral("anzstd"));
    labArt = new QLabel(this);
    labArt->setObjectName(QStringLiteral("labArt"));
    grdTage = new getgrid(this);
    grdTage->setObjectName(QStringLiteral("grdTage"));
    grdTage->setColumnCount(3);
    // The third heading is the window title without its last letter, which turns "Zeitmodelle"
    // into "Zeitmodell". A title whose singular is formed in another way would need its own text.
    grdTage->setHorizontalHeaderLabels({QStringLiteral("Tag"), QStringLiteral("Wochentag"), art.titel.chopped(1)});
    grdTage->horizontalHeader()->setStretchLastSection(true);
    grdTage->verticalHeader()->setDefaultSectionSize(24);

    auto *raster = new QGridLayout(this);
    raster->addWidget(Labfuehrungstext1, 0, 0);
    raster->addWidget(getcboSuch, 0, 1, 1, 2);
    raster->addWidget(labAendernNeu, 0, 3, Qt::AlignRight);
    raster->addWidget(Lin3d1, 1, 0, 1, 4);
    zeitstamm::zeile(raster, 2, QStringLiteral("Nummer"), getNr);
    zeitstamm::zeile(raster, 3, QStringLiteral("Bezeichnung"), getBez, 0, 3);
    zeitstamm::zeile(raster, 4, QStringLiteral("Tage"), getTage);
    raster->addWidget(labArt, 4, 2, 1, 2);
    zeitstamm::zeile(raster, 5, QStringLiteral("Stunden"), getAnzstd);
    raster->addWidget(grdTage, 6, 0, 1, 4);
    raster->setRowStretch(6, 1);
    resize(520, 520);
}

stzmod::~stzmod() = default;

vz::db::Cursor *stzmod::tagetabelle() const
{
    return cursor(m_art.tagetabelle);
}

void stzmod::listenFuellen()
{
    zeitstamm::navigationFuellen(this, m_art.tabelle, m_art.schluessel);
    const auto sitzung = datensitzung();
    // Without a session the codes loaded earlier stay in m_codes; they are cleared only once new
    // ones have been read.
    if (!sitzung)
        return;
    // This box is never shown. It only lets verweisFuellen do the reading, after which its rows
    // are copied out; rows and columns of `liste` count from 1.
    getcombobox probe;
    zeitstamm::verweisFuellen(&probe, *sitzung, m_art.verweis, m_art.verweisschluessel);
    m_codes.clear();
    for (int i = 1; i <= probe.zeilenzahl(); ++i)
        m_codes.append({probe.liste(i, 1), probe.liste(i, 2)});
    // The word for "none" goes second, behind the first row that verweisFuellen delivered, so the
    // list must already hold at least one row at this point.
    if (!m_art.ohneWert.isEmpty())
        m_codes.insert(1, {m_art.ohneWert, QStringLiteral("keine Rufbereitschaft")});
}

QString stzmod::tagWert(int tag) const
{
    // Day numbers count from 1 and grid rows from 0. A day outside the grid has no cell widget and
    // therefore reads as empty, just like a day without a code.
    auto *c = qobject_cast<getcombobox *>(grdTage->cellWidget(tag - 1, 2));
    return c ? c->wert().toString().trimmed() : QString();
}

void stzmod::setTagWert(int tag, const QString &code)
{
    // A day outside the grid is ignored and does not mark the card as changed.
    if (auto *c = qobject_cast<getcombobox *>(grdTage->cellWidget(tag - 1, 2))) {
        c->setWert(code.trimmed());
        lGeaendert = true;
    }
}

void stzmod::zeilenSetzen(int tage)
{
    const int alt = grdTage->rowCount();
    // Shrinking removes the surplus rows together with their boxes, while the rows that remain
    // keep their values. A negative length counts as 0.
    grdTage->setRowCount(qMax(tage, 0));
    // Only rows beyond the old count are built. Going from 7 to 14 creates rows 7 to 13, and day 8
    // starts again with "Mo".
    for (int i = alt; i < tage; ++i) {
        auto *nr = new QTableWidgetItem(QString::number(i + 1));
        // Enabled without the editable flag: number and weekday follow from the row and cannot be
        // typed over.
        nr->setFlags(Qt::ItemIsEnabled);
        grdTage->setItem(i, 0, nr);
        auto *wt = new QTableWidgetItem(QLatin1String(kWochentage[i % 7]));
        wt->setFlags(Qt::ItemIsEnabled);
        grdTage->setItem(i, 1, wt);
        auto *wahl = new getcombobox(grdTage);
        wahl->setObjectName(QStringLiteral("getTag%1").arg(i + 1));
        wahl->setSpaltenbreiten(QStringLiteral("90,220"));
        wahl->setZeilen(m_codes);
        wahl->setWert(QString());
        // The boxes have no control source, so a choice made in one has to mark the card as
        // changed by hand.
        connect(wahl, &getcombobox::bestaetigt, this, [this] { lGeaendert = true; });
        grdTage->setCellWidget(i, 2, wahl);
    }
    m_tage = qMax(tage, 0);
}

bool stzmod::laengeGeaendert()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return true;
    const int neu = c->value(QStringLiteral("tage")).toInt();
    // Confirming the field without a new length ends here and leaves the card unmarked.
    if (neu == m_tage)
        return true;
    // Only the days that would fall away are examined. Shortening from 14 to 10 looks at days 11
    // to 14, and if 12 and 13 hold codes the question names "12, 13". When all of them are empty,
    // nothing is asked.
    if (neu < m_tage) {
        QStringList belegt;
        for (int t = neu + 1; t <= m_tage; ++t)
            if (!tagWert(t).isEmpty())
                belegt.append(QString::number(t));
        if (!belegt.isEmpty()
            && !glFrageJN(QStringLiteral("Die Tage %1 sind belegt und werden entfernt. Wollen Sie das Modell "
                                         "verkürzen ?")
                              .arg(belegt.join(QStringLiteral(", "))))) {
            // On "no" the field gets the old length back. The grid has not been touched yet, so
            // field, grid and m_tage agree again.
            getTage->wertSchreiben(m_tage);
            return false;
        }
    }
    zeilenSetzen(neu);
    lGeaendert = true;
    Refresh();
    return true;
}

bool stzmod::CursorFuellen()
{
    // the days of the model shown, from the day table
    grdTage->setRowCount(0);
    // Emptying the grid first makes zeilenSetzen build every row anew. Otherwise rows of the
    // record shown before would keep their codes, and their boxes would keep an older choice list.
    m_tage = 0;
    const vz::db::Cursor *c = hauptTabelle();
    vz::db::Cursor *t = tagetabelle();
    if (!c || !t || !c->onRow())
        return true;
    const QString code = zeitstamm::code(c->value(m_art.schluessel));
    zeilenSetzen(c->value(QStringLiteral("tage")).toInt());
    vz::db::Status s = t->setOrder(m_art.tagetabelle + QStringLiteral("_1"));
    if (s.ok()) {
        // Only an error is taken from the search result. A model without stored days is no error;
        // the loop condition below then fails at once and the new rows stay empty.
        const auto r = t->seek(code, vz::db::SeekMode::Prefix, false);
        if (!r)
            s = r.error();
    }
    // The search matches a prefix, so the whole code is compared on each row. This ends the walk
    // at the next model, and also when the search landed on a longer code.
    for (; s.ok() && t->onRow() && zeitstamm::code(t->value(m_art.schluessel)) == code; s = t->skip(1)) {
        const int tag = t->value(QStringLiteral("lfd_nr")).toInt();
        // Stored days beyond the length have no row and are passed over: with `tage` 7, a row with
        // lfd_nr 8 is not shown.
        if (tag >= 1 && tag <= m_tage)
            if (auto *w = qobject_cast<getcombobox *>(grdTage->cellWidget(tag - 1, 2)))
                w->setWert(t->value(m_art.tagfeld).toString().trimmed());
    }
    if (!s.ok())
        glDatenfehler(s.error());
    return true;
}

bool stzmod::tageEntfernen(const QString &code)
{
    vz::db::Cursor *t = tagetabelle();
    return t && zeitstamm::zeilenEntfernen(*t, m_art.tagetabelle + QStringLiteral("_1"), m_art.schluessel, code);
}

bool stzmod::tageSchreiben()
{
    const vz::db::Cursor *c = hauptTabelle();
    vz::db::Cursor *t = tagetabelle();
    if (!c || !t)
        return false;
    const QString code = c->value(m_art.schluessel).toString().trimmed();
    // The old days go first, since the loop appends a complete new set. A model cut from 14 to 7
    // days loses its fourteen rows and gets seven, numbered 1 to 7; empty days are written as
    // well.
    if (!tageEntfernen(code))
        return false;
    for (int tag = 1; tag <= m_tage; ++tag) {
        const vz::db::Status s
            = t->append({{m_art.schluessel, code}, {QStringLiteral("lfd_nr"), tag}, {m_art.tagfeld, tagWert(tag)}});
        if (!s.ok()) {
            glDatenfehler(s.error());
            return false;
        }
    }
    return true;
}

bool stzmod::Init()
{
    // The choices are loaded before the base class starts and again after it. CursorFuellen then
    // rebuilds the rows, so that their boxes use the later list.
    listenFuellen();
    if (!frmstammdaten::Init())
        return false;
    listenFuellen();
    CursorFuellen();
    Refresh();
    return true;
}

void stzmod::Refresh()
{
    frmstammdaten::Refresh();
    zeitstamm::navigationStellen(this, m_art.schluessel);
    const vz::db::Cursor *c = hauptTabelle();
    // The label follows the header field and not m_tage, so it is right even before the grid has
    // been adjusted. A length of 0 clears it.
    const int tage = c && c->onRow() ? c->value(QStringLiteral("tage")).toInt() : 0;
    labArt->setText(tage > 0 ? mtZmodArt(tage) : QString());
}

void stzmod::getcboSuchValid()
{
    zeitstamm::navigationGewaehlt(this, m_art.tabelle + QStringLiteral("_1"));
    frmstammdaten::getcboSuchValid();
}

bool stzmod::Neu()
{
    if (!frmstammdaten::Neu())
        return false;
    // Rows and m_tage are reset together. Typing 7 afterwards counts as lengthening from 0, which
    // creates seven empty days without a question.
    grdTage->setRowCount(0);
    m_tage = 0;
    return true;
}

bool stzmod::testen()
{
    // The rules run only after the base checks have passed. This check also has an effect: its
    // last step writes the days, so testen must not be called merely to ask whether the card is
    // valid.
    return frmstammdaten::testen()
        && zeitstamm::kartenregeln(
            this, m_art.tabelle, m_art.schluessel, [this](vz::db::Session &sitzung, vz::db::Cursor &c) {
                const int tage = c.value(QStringLiteral("tage")).toInt();
                if (tage < 1 || tage > 999) {
                    glFehler(QStringLiteral("Das Modell braucht zwischen 1 und 999 Tage."));
                    getTage->setFocus(Qt::OtherFocusReason);
                    return false;
                }
                // Catches a length that laengeGeaendert has not handled. The grid follows the
                // field here without a question, and it has to happen before the days are checked
                // and written.
                if (tage != m_tage)
                    zeilenSetzen(tage);
                for (int tag = 1; tag <= m_tage; ++tag) {
                    const QString wert = tagWert(tag);
                    // Empty days and the word for "none" are valid but are not looked up in the
                    // referenced table, so they skip the check.
                    if (wert.isEmpty() || (!m_art.ohneWert.isEmpty() && wert == m_art.ohneWert))
                        continue;
                    if (!zeitstamm::verweisVorhanden(sitzung, m_art.verweis, m_art.verweisschluessel, wert,
                            QStringLiteral("Tag %1: %2").arg(tag).arg(m_art.tagWort)))
                        return false;
                }
                // Written last, so a refused length or an unknown day code leaves the day table as
                // it was.
                return tageSchreiben();
            });
}

bool stzmod::LoeschenTesten()
{
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    QList<zeitstamm::Verwendung> orte;
    for (int i = 0; i < m_art.verwendungen.size(); ++i)
        orte.append(
            zeitstamm::inTabelle(m_art.orte.value(i), m_art.verwendungen[i].first, m_art.verwendungen[i].second));
    const QString code = c->value(m_art.schluessel).toString();
    // the days go with the model, in the same save
    return zeitstamm::loeschenErlaubt(*sitzung, m_art.wort, code, orte) && tageEntfernen(code);
}

bool stzmod::Speichern()
{
    // The base save is an argument and thus runs before `danach` is entered; the lambda is the
    // follow-up work. It clears lGeaendert, which the day boxes and setTagWert set outside the
    // bound controls.
    return zeitstamm::danach(this, frmstammdaten::Speichern(), [this] {
        lGeaendert = false;
        zeitstamm::navigationFuellen(this, m_art.tabelle, m_art.schluessel);
    });
}

bool stzmod::Verwerfen()
{
    const bool ok = frmstammdaten::Verwerfen(); // reverts the day table too
    return ok;
}

bool stzmod::Loeschen()
{
    // LoeschenTesten takes the days out before the deletion is final, which is why a failure has
    // to revert the day table below.
    const bool ok = frmstammdaten::Loeschen();
    if (!ok) {
        // refused, not confirmed or not saved: the days stay as stored
        if (vz::db::Cursor *t = tagetabelle())
            t->revert();
        CursorFuellen();
        return false;
    }
    // The list is rebuilt without the deleted model, then grid and label are taken from the row
    // that is current now.
    zeitstamm::navigationFuellen(this, m_art.tabelle, m_art.schluessel);
    CursorFuellen();
    Refresh();
    return true;
}
