/*
 * Shows and edits the count of one inventory, either a stored one or one started on opening. The
 * constructor turns the arguments into m_kopf, Init loads or starts the inventory and reads its
 * lines into m_zeilen, and gridZeigen draws them. m_zeilen is the working copy: counts, prices and
 * sorting change it first, and saving and printing read from it. Grid row i must be entry i of
 * m_zeilen, so each reordering is followed by a redraw. m_neu marks an inventory started here and
 * not yet saved, which Verwerfen deletes again.
 */
#include "forms/lager/veartiinve.h"

#include "forms/lager/inventurdruck.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/umgebung/umgebung.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {

const QString kKopf = QStringLiteral("liefkopf");

// Four decimals with a decimal comma and no thousands separator: 12.5 becomes "12,5000". zahlLesen
// reads this form back.
QString zahl(double v)
{
    return QString::number(v, 'f', 4).replace(u'.', u',');
}

// Dots count as thousands separators and go first; only then does the comma become the decimal
// point, or that point would be removed as well. "1.234,5" turns into "1234,5", then "1234.5". An
// empty text is 0, so clearing a cell counts zero, while a text such as "abc" gives nullopt and
// lets the caller refuse it.
std::optional<double> zahlLesen(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

veartiinve::veartiinve(const QVariantList &a, QWidget *parent) : frmstammdaten(QStringLiteral("veartiinve"), parent)
{
    setObjectName(QStringLiteral("veartiinve"));
    cProgrammname = QStringLiteral("veartiinve");
    setWindowTitle(QStringLiteral("Inventur"));
    // The arguments are read by position, and one that is missing gives an invalid QVariant, hence
    // 0, false or an empty text. A number of 0 leads Init to start a new inventory.
    m_kopf.liefkopf_nr = a.value(0).toLongLong();
    m_kopf.lsdatum = a.value(1).toDate();
    m_kopf.lage_nr = vz::db::trimRight(a.value(2).toString());
    m_kopf.abinve = a.value(3).toBool();
    m_statustext = a.value(4).toString().trimmed();
    m_kopf.lort_nr = vz::db::trimRight(a.value(5).toString());
    m_kopf.deaktiv = a.value(6).toBool();
    // The lock depends on the status text handed in, compared exactly and with upper case. Any
    // other text, such as "IN ARBEIT", leaves the inventory open for entries.
    m_kopf.abgeschlossen = m_statustext == u"ABGESCHLOSSEN";

    vz::db::CursorObject k;
    k.name = QStringLiteral("Cursor1");
    k.database = vz::db::kDatabaseFile;
    k.cursorSource = kKopf;
    k.order = QStringLiteral("liefkopf_2");
    k.buffering = vz::db::Buffering::Table;
    k.readOnly = true;
    DataEnvironment().cursors().append(k);
    InitialSelectedAlias = kKopf;

    const auto beschriftung = [this](const QString &text, int x, int y, int b) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    const auto feld = [this](const char *name, int x, int y, int b) {
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setReadOnly(true);
        f->setGeometry(x, y, b, 22);
        return f;
    };
    getNummer = feld("getNummer", 660, 10, 100);
    beschriftung(QStringLiteral("Datum"), 660, 40, 100);
    getDatum = feld("getDatum", 660, 60, 100);
    beschriftung(QStringLiteral("Lager"), 660, 90, 100);
    getLage = feld("getLage", 660, 110, 100);
    beschriftung(QStringLiteral("Lagerort"), 660, 140, 100);
    getLort = feld("getLort", 660, 160, 100);
    getchkAlle = new getkontroll(this);
    getchkAlle->setObjectName(QStringLiteral("getchkAlle"));
    getchkAlle->setCaption(QStringLiteral("Alle"));
    getchkAlle->setEnabled(false);
    getchkAlle->setGeometry(770, 160, 60, 22);
    beschriftung(QStringLiteral("Lagerbewertung"), 660, 190, 160);
    getcboBewertung = new getcombobox(this);
    getcboBewertung->setObjectName(QStringLiteral("getcboBewertung"));
    getcboBewertung->setSpaltenbreiten(QStringLiteral("200"));
    // The position in this list, counted from 1, is the value kept in invepreis: 1 for the simple
    // average price, 2 for the moving one. Changing the order of the entries would change the
    // meaning of stored inventories.
    getcboBewertung->setWerteliste(QStringLiteral("Einfachen Durchschnittspreis,gleitenden Durchschnittspreis"));
    getcboBewertung->setEnabled(false);
    getcboBewertung->setGeometry(660, 210, 200, 22);
    // activated comes only from a choice by the user, so setting the combo back in
    // bewertungGewaehlt does not ask the question again.
    connect(getcboBewertung, &QComboBox::activated, this, [this](int) { bewertungGewaehlt(); });
    getchkDeaktiv = new getkontroll(this);
    getchkDeaktiv->setObjectName(QStringLiteral("getchkDeaktiv"));
    getchkDeaktiv->setCaption(QStringLiteral("Deaktive Aetikel"));
    getchkDeaktiv->setToolTip(QStringLiteral("Deaktive Artikel werden nicht in die Inventuerliste übernommen"));
    getchkDeaktiv->setEnabled(false);
    getchkDeaktiv->setGeometry(660, 240, 200, 22);
    labStatus = beschriftung(m_statustext, 660, 270, 200);
    labStatus->setObjectName(QStringLiteral("labStatus"));
    labAbschluss = beschriftung(QStringLiteral("ABSCHLUSS-INVENTUR"), 660, 295, 200);
    labAbschluss->setObjectName(QStringLiteral("labAbschluss"));
    labAbschluss->hide();

    getgrid1 = new getgrid(this);
    getgrid1->setObjectName(QStringLiteral("getgrid1"));
    getgrid1->setColumnCount(8);
    getgrid1->setHorizontalHeaderLabels({QStringLiteral("Art.-Nr."), QStringLiteral("Artikel"),
                                         QStringLiteral("Lagerort"), QStringLiteral("Einheit"),
                                         QStringLiteral("Soll-Menge"), QStringLiteral("Differenz"),
                                         QStringLiteral("Ist-Menge"), QStringLiteral("Inv-Preis")});
    getgrid1->setGeometry(10, 10, 640, 420);
    const int breiten[] = {70, 150, 60, 55, 75, 70, 75, 60};
    for (int i = 0; i < 8; ++i)
        getgrid1->setColumnWidth(i, breiten[i]);
    // itemChanged also fires when code changes a cell, which is why zelleGeaendert checks
    // m_imFuellen.
    connect(getgrid1, &QTableWidget::itemChanged, this, &veartiinve::zelleGeaendert);
    // Sorts m_zeilen and not the grid, because row numbers are used as indexes into m_zeilen.
    // Clicks on headers other than article and storage place do nothing.
    connect(getgrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == SArtikel)
            vz::lager::inventurNachArtikel(m_zeilen);
        else if (spalte == SLort)
            vz::lager::inventurNachLagerort(m_zeilen);
        else
            return;
        gridZeigen();
    });

    const auto knopf = [this](const char *name, const QString &caption, int y) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(caption);
        b->setGeometry(660, y, 120, 26);
        return b;
    };
    butListen = knopf("butListen", QStringLiteral("\\<Inventurlisten"), 340);
    butListen->setClick([this](bool) { inventurlisten(); });
    butSpeichern = knopf("butSpeichern", QStringLiteral("\\<Speichern"), 372);
    // The form closes only after a successful save; a refusal leaves it open with its counts.
    butSpeichern->setClick([this](bool) {
        if (Speichern())
            Verlassen();
    });
    butAbbrechen = knopf("butAbbrechen", QStringLiteral("A\\<bbrechen"), 404);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    resize(870, 440);
}

veartiinve::~veartiinve() = default;

bool veartiinve::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // The search controls of the base form have no use here. Each pointer is checked because a
    // control may not exist.
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    const bool lesen = nStatus < 2;
    // A preset for closing inventories; a valid value stored in the header replaces it below.
    if (m_kopf.abinve) {
        labAbschluss->show();
        m_kopf.invepreis = 2;
    }
    if (m_kopf.liefkopf_nr > 0) {
        const auto s = datensitzung();
        auto r = s->query(vz::db::Query(
            QStringLiteral("SELECT \"invepreis\", \"deaktiv\", \"abinve\", \"lsdatum\" FROM {liefkopf} "
                           "WHERE \"liefkopf_nr\" = ? AND \"art\" = 4"),
            {m_kopf.liefkopf_nr}));
        if (!r) {
            glDatenfehler(r.error());
            return false;
        }
        if (r->rows.isEmpty()) {
            // A number without an inventory header is treated like 0, so the form goes on to start
            // a new inventory, or refuses with read-only rights.
            m_kopf.liefkopf_nr = 0;
        } else {
            const QList<QVariant> &z = r->rows.front();
            // Only 1 and 2 are valid price kinds. With any other stored value, for example 0, the
            // earlier setting stays.
            if (z.value(0).toInt() == 1 || z.value(0).toInt() == 2)
                m_kopf.invepreis = z.value(0).toInt();
            // reopened with the choice made at its start
            m_kopf.deaktiv = z.value(1).toBool();
            m_kopf.abinve = z.value(2).toBool();
            // A date handed in by the caller wins over the stored one.
            if (!m_kopf.lsdatum.isValid())
                m_kopf.lsdatum = z.value(3).toDate();
        }
    }
    if (m_kopf.liefkopf_nr <= 0) {
        // Starting an inventory writes to the database, so read-only users are turned away before
        // neu() runs. They can still open a stored one.
        if (lesen) {
            glMeldung(QStringLiteral("Sie haben nur Leserechte und können keine Inventur beginnen!"));
            return false;
        }
        if (!neu())
            return false;
    }
    getNummer->setWert(QString::number(m_kopf.liefkopf_nr));
    getDatum->setWert(m_kopf.lsdatum.toString(QStringLiteral("dd.MM.yyyy")));
    getLage->setWert(m_kopf.lage_nr);
    getLort->setWert(m_kopf.lort_nr);
    getchkAlle->setWert(m_kopf.lort_nr.isEmpty());
    getchkDeaktiv->setWert(m_kopf.deaktiv);
    labAbschluss->setVisible(m_kopf.abinve);
    getcboBewertung->setListIndex(m_kopf.invepreis);
    m_bewertungVorher = m_kopf.invepreis;
    // The price kind can be changed only for a closing inventory that is still open, and only with
    // write rights.
    getcboBewertung->setEnabled(m_kopf.abinve && !m_kopf.abgeschlossen && !lesen);
    butSpeichern->setEnabled(!m_kopf.abgeschlossen && !lesen);
    if (!zeilenLesen())
        return false;
    // A sum of 0 is taken as a list without prices, which is then filled by the current price
    // kind. If even one line has a price, say 2.50 among zeros, the prices stay as read.
    double summe = 0;
    for (const vz::lager::Inventurzeile &z : std::as_const(m_zeilen))
        summe += z.epreis;
    if (summe == 0) {
        if (const vz::db::Status st = vz::lager::inventurPreiseFuellen(*datensitzung(), m_zeilen, m_kopf.invepreis, true);
            !st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    vz::lager::inventurNachArtikel(m_zeilen);
    gridZeigen();
    return true;
}

// Starts the inventory in the database at once and takes over its number, before anything has been
// counted. From then on m_neu obliges Verwerfen to remove it again. A refused check shows its own
// text, other failures go out as data errors; in both cases Init fails and the form does not open.
bool veartiinve::neu()
{
    vz::lager::Inventurstart start;
    start.lsdatum = m_kopf.lsdatum;
    start.lage_nr = m_kopf.lage_nr;
    start.lort_nr = m_kopf.lort_nr;
    start.abinve = m_kopf.abinve;
    start.deaktiv = m_kopf.deaktiv;
    auto nr = vz::lager::inventurStarten(*datensitzung(), start);
    if (!nr) {
        if (nr.error().number == int(vz::db::errc::CheckRefused))
            glMeldung(nr.error().text);
        else
            glDatenfehler(nr.error());
        return false;
    }
    m_kopf.liefkopf_nr = *nr;
    m_kopf.invepreis = 2;
    m_neu = true;
    lGeaendert = true;
    return true;
}

// m_zeilen is replaced only when the read succeeds; after an error the earlier lines remain.
bool veartiinve::zeilenLesen()
{
    auto z = vz::lager::inventurLesen(*datensitzung(), m_kopf);
    if (!z) {
        glDatenfehler(z.error());
        return false;
    }
    m_zeilen = *z;
    return true;
}

// Rebuilds all cells from m_zeilen. m_imFuellen is set meanwhile, or each cell placed in the count
// column would be taken for a user's entry. The grid owns the new items and deletes the ones they
// replace.
void veartiinve::gridZeigen()
{
    m_imFuellen = true;
    getgrid1->setRowCount(int(m_zeilen.size()));
    const bool eingabe = !m_kopf.abgeschlossen && nStatus >= 2;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const vz::lager::Inventurzeile &z = m_zeilen.at(i);
        const QStringList werte{z.arti_nr, z.arti_bez, z.lort_nr, z.einhbez, zahl(z.sollmenge),
                                zahl(z.diffmenge), zahl(z.istmenge), zahl(z.epreis)};
        for (int s = 0; s < werte.size(); ++s) {
            auto *item = new QTableWidgetItem(werte.at(s));
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Only the counted quantity can be typed in, and only while the inventory is open and
            // the user may write. The other columns follow from the lines.
            if (s == SIst && eingabe)
                f |= Qt::ItemIsEditable;
            item->setFlags(f);
            // From the target quantity on, the columns hold numbers.
            if (s >= SSoll)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            getgrid1->setItem(i, s, item);
        }
    }
    if (!m_zeilen.isEmpty())
        getgrid1->setCurrentCell(0, SIst);
    m_imFuellen = false;
}

// Takes a typed count into the line. Changes made by code and changes in other columns are
// ignored.
void veartiinve::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item || item->column() != SIst)
        return;
    const int i = item->row();
    if (i < 0 || i >= m_zeilen.size())
        return;
    vz::lager::Inventurzeile &z = m_zeilen[i];
    const auto wert = zahlLesen(item->text());
    // The setText calls below fire itemChanged again; the flag stops this method from calling
    // itself through them.
    m_imFuellen = true;
    // Unreadable text and amounts of 1e11 or more, positive or negative, are refused, and the cell
    // gets the line's previous count back.
    if (!wert || std::abs(*wert) >= 1e11) {
        glMeldung(QStringLiteral("Die Ist-Menge \"%1\" ist keine gültige Menge.").arg(item->text().trimmed()));
        item->setText(zahl(z.istmenge));
    } else {
        z.zaehlen(*wert);
        // Written back from the line, so the cell shows the usual form whatever was typed, and the
        // difference is refreshed with it.
        item->setText(zahl(z.istmenge));
        getgrid1->item(i, SDiff)->setText(zahl(z.diffmenge));
    }
    m_imFuellen = false;
}

// An inventory just started counts as changed even if no count was touched, because it already
// exists in the database and must be either saved or removed.
bool veartiinve::geaendert()
{
    if (m_neu || vz::lager::inventurGeaendert(m_zeilen, m_kopf.abinve))
        return true;
    return frmstammdaten::geaendert();
}

// Returns false for a closed inventory or without write rights, with no message; the button is
// disabled in these cases.
bool veartiinve::Speichern()
{
    if (m_kopf.abgeschlossen || nStatus < 2)
        return false;
    if (!m_kopf.lsdatum.isValid()) {
        glMeldung(QStringLiteral("Sie müssen ein Inventurdatum erfassen!"));
        getDatum->setFocus();
        return false;
    }
    // The combo is the source of the price kind at this point, as bewertungGewaehlt does not touch
    // m_kopf. Any position other than 1 is stored as 2.
    m_kopf.invepreis = getcboBewertung->listIndex() == 1 ? 1 : 2;
    auto r = vz::lager::inventurSpeichern(*datensitzung(), m_kopf, m_zeilen);
    // Runs before the result is checked, so the grid shows m_zeilen as the save leaves it, after a
    // failure too.
    gridZeigen();
    if (!r) {
        if (r.error().number == int(vz::db::errc::CheckRefused))
            glMeldung(r.error().text);
        else
            glDatenfehler(r.error());
        return false;
    }
    // Once saved, the inventory is no longer provisional; if m_neu stayed set, a later Verwerfen
    // would delete it.
    m_neu = false;
    lGeaendert = false;
    return true;
}

bool veartiinve::Verwerfen()
{
    // An inventory started here is deleted from the database. m_neu is cleared only after that
    // succeeds, so after an error the next attempt tries the deletion again.
    if (m_neu) {
        auto weg = vz::lager::leerenBelegLoeschen(*datensitzung(), m_kopf.liefkopf_nr);
        if (!weg) {
            glDatenfehler(weg.error());
            return false;
        }
        m_neu = false;
    }
    lGeaendert = false;
    if (!frmstammdaten::Verwerfen())
        return false;
    // Reading the lines again drops the counts typed since. If the read fails, the error is shown
    // but discarding still counts as done.
    if (zeilenLesen())
        gridZeigen();
    return true;
}

// Fills the prices by the newly chosen kind, once the user agrees that prices already changed are
// overwritten. Choosing the same entry again does nothing, and a "no" puts the combo back to
// m_bewertungVorher.
void veartiinve::bewertungGewaehlt()
{
    const int neu = getcboBewertung->listIndex();
    if (neu == m_bewertungVorher)
        return;
    if (!glFrageJN(QStringLiteral("Sie haben die Art der Lagerbewertung geändert!\n\nWollen Sie die Preise jetzt "
                                  "übernehmen?\nWenn Sie mit JA antworten, werden eventuell bereits geänderte Preise "
                                  "überschrieben!"))) {
        getcboBewertung->setListIndex(m_bewertungVorher);
        return;
    }
    m_bewertungVorher = neu;
    if (const vz::db::Status st = vz::lager::inventurPreiseFuellen(*datensitzung(), m_zeilen, neu); !st) {
        glDatenfehler(st.error());
        return;
    }
    // The lines go back to article order, even if the user had sorted them by storage place.
    vz::lager::inventurNachArtikel(m_zeilen);
    gridZeigen();
}

// Prints through the report named in the setting `DruckInventur`. The request travels in the
// project environment: report key, inventory number and the id of the session in which curLiBe has
// just been created.
void veartiinve::inventurlisten()
{
    if (ProjektUmgebung().text(QStringLiteral("DruckInventur")).trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist keine Anwahl für den Druck der Inventurlisten hinterlegt!"));
        return;
    }
    if (m_kopf.liefkopf_nr <= 0) {
        glMeldung(QStringLiteral("Sie haben keine Inventur ausgewählt!"));
        return;
    }
    // Comes before the environment is touched, so a failure here leaves no half-set print request
    // behind.
    if (!curLiBeSchreiben())
        return;
    projektumgebung &env = ProjektUmgebung();
    env.set(QStringLiteral("ToRepoKey"), env.text(QStringLiteral("DruckInventur")));
    env.set(QStringLiteral("ToRepoSeek"), QString::number(m_kopf.liefkopf_nr));
    env.set(QStringLiteral("ToAwKey"), QString::number(datensitzung()->id()));
    bhReport();
    // Emptied once bhReport returns, so that these values are not taken up by a later reader of
    // the same shared settings.
    env.set(QStringLiteral("ToAwKey"), QString());
    env.set(QStringLiteral("ToRepoKey"), QString());
    env.set(QStringLiteral("ToRepoSeek"), QString());
}

// Copies m_zeilen into the cursor curLiBe, so the data includes counts not saved yet, in the order
// the grid currently shows. A cursor from an earlier print is closed first and created anew;
// otherwise its rows would mix with the new ones.
bool veartiinve::curLiBeSchreiben()
{
    const auto s = datensitzung();
    if (s->cursor(QStringLiteral("curLiBe")))
        s->close(QStringLiteral("curLiBe"));
    auto c = s->createCursor(QStringLiteral("curLiBe"),
                             QStringLiteral("arti_nr C (10),arti_bez C (100),lort_nr C (10),sollmenge N (15,4),"
                                            "istmenge N (15,4),diffmenge N (15,4),epreis N (15,4),"
                                            "altmenge N (15,4),einhbez C (20)"));
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    for (const vz::lager::Inventurzeile &z : std::as_const(m_zeilen)) {
        const vz::db::Status st = (*c)->append({{QStringLiteral("arti_nr"), z.arti_nr},
                                                {QStringLiteral("arti_bez"), z.arti_bez},
                                                {QStringLiteral("lort_nr"), z.lort_nr},
                                                {QStringLiteral("sollmenge"), z.sollmenge},
                                                {QStringLiteral("istmenge"), z.istmenge},
                                                {QStringLiteral("diffmenge"), z.diffmenge},
                                                {QStringLiteral("epreis"), z.epreis},
                                                {QStringLiteral("altmenge"), z.altmenge},
                                                {QStringLiteral("einhbez"), z.einhbez}});
        // Stops at the first row that fails. The rows written so far stay in the cursor until the
        // next call closes it.
        if (!st) {
            glDatenfehler(st.error());
            return false;
        }
    }
    return true;
}

void veartiinveAnmelden()
{
    // The print forms of the inventory are registered along with this one, so a single call covers
    // both.
    inventurdruckAnmelden();
    vz::kl::formAnmelden(QStringLiteral("veartiinve"), [](const QVariantList &argumente) {
        // The form lives on the stack; runModal must not return before it is closed.
        veartiinve form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
