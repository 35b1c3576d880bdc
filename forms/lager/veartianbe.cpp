/*
 * Edits the opening stock, with quantity and average price per row, of one numbered document. Init
 * finds or creates the document and sets m_nr, cursorfuellen reads its rows into m_zeilen, and
 * gridZeigen draws them. Edits in the grid go through zelleGeaendert back into m_zeilen, and
 * Speichern hands over all loaded rows at once. Grid row i stands for m_zeilen[i], so sorting or
 * rereading the rows must be followed by gridZeigen. The flag m_imFuellen keeps cell changes made
 * by the code from being taken for input.
 */
#include "forms/lager/veartianbe.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/lagerutil/lagerbeleg.h"
#include "programs/umgebung/umgebung.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const QString kKopf = QStringLiteral("liefkopf");

// Built once, at the first call. The same picture formats the cell in gridZeigen and reads it in
// zelleGeaendert, so both sides agree on four decimals; changing it here changes both.
const vz::kl::Zahlenbild &mengenbild()
{
    static const vz::kl::Zahlenbild bild = vz::kl::zahlenbild(QStringLiteral("##,###,###.####"));
    return bild;
}

const vz::kl::Zahlenbild &preisbild()
{
    static const vz::kl::Zahlenbild bild = vz::kl::zahlenbild(QStringLiteral("###,###.####"));
    return bild;
}

QString zahl(double wert, const vz::kl::Zahlenbild &bild)
{
    return vz::kl::zahlText(wert, bild, vz::kl::Zahlzeichen{}).trimmed();
}

// Totals show two decimals, while the prices they come from are shown with four.
QString betrag(double wert)
{
    static const vz::kl::Zahlenbild bild = vz::kl::zahlenbild(QStringLiteral("##,###,###.## €"));
    return zahl(wert, bild);
}

// Separates a refused check, whose text is meant for the user, from a real data error.
void meldenOderFehler(const vz::db::Error &e)
{
    if (e.number == int(vz::db::errc::CheckRefused))
        glMeldung(e.text);
    else
        glDatenfehler(e);
}

} // namespace

veartianbe::veartianbe(const QVariantList &, QWidget *parent) : frmstammdaten(QStringLiteral("veartianbe"), parent)
{
    setObjectName(QStringLiteral("veartianbe"));
    cProgrammname = QStringLiteral("veartianbe");
    setWindowTitle(QStringLiteral("Anfangsbestand"));

    // Adds a table to the data environment, with the alias serving as source name too. It runs in
    // the constructor so that the entries exist before Init, which later asks the session for the
    // cursor `liefkopf`.
    const auto tabelle = [this](const char *alias, const char *tag, bool nurLesen) {
        vz::db::CursorObject c;
        c.name = QString::fromLatin1(alias);
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = QString::fromLatin1(alias);
        c.order = QString::fromLatin1(tag);
        c.buffering = vz::db::Buffering::Table;
        c.readOnly = nurLesen;
        DataEnvironment().cursors().append(c);
    };
    // the header is written by its own level; the stock mover works on the buffered articles and stock rows
    tabelle("liefkopf", "liefkopf_2", true);
    tabelle("arti", "arti_1", false);
    tabelle("artibest", "artibest_2", false);
    InitialSelectedAlias = kKopf;

    const auto beschriftung = [this](const QString &text, int x, int y, int b) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(x, y + 2, b, 18);
        return l;
    };
    // Used for the number, the date and the two totals: values the form shows but never takes as
    // input.
    const auto feld = [this](const char *name, int x, int y, int b) {
        auto *f = new geteingabefeld(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setReadOnly(true);
        f->setGeometry(x, y, b, 22);
        return f;
    };
    beschriftung(QStringLiteral("Intern-Nummer"), 10, 10, 97);
    sayLiefKopf_Nr = feld("sayLiefKopf_Nr", 108, 10, 100);
    beschriftung(QStringLiteral("Datum"), 228, 10, 45);
    getLsDatum = feld("getLsDatum", 273, 10, 90);
    getctrlNurNeue = new getkontroll(this);
    getctrlNurNeue->setObjectName(QStringLiteral("getctrlNurNeue"));
    getctrlNurNeue->setCaption(QStringLiteral("Nur neue Artikel "));
    getctrlNurNeue->setWert(true);
    getctrlNurNeue->setGeometry(400, 10, 160, 22);
    // When the read fails, cursorfuellen leaves m_zeilen alone, so the grid is not redrawn and
    // still matches the rows.
    connect(getctrlNurNeue, &getkontroll::interaktivGeaendert, this, [this] {
        // the grid is read again; what was typed is dropped
        if (cursorfuellen())
            gridZeigen();
    });

    gridLiBe = new getgrid(this);
    gridLiBe->setObjectName(QStringLiteral("gridLiBe"));
    gridLiBe->setColumnCount(6);
    gridLiBe->setHorizontalHeaderLabels({QStringLiteral("Art.-Nr."), QStringLiteral("Artikel"),
                                         QStringLiteral("Lagerort"), QStringLiteral("Menge"),
                                         QStringLiteral("Ø-Preis"), QStringLiteral("letzter EK")});
    gridLiBe->setGeometry(10, 42, 740, 360);
    const int breiten[] = {80, 240, 80, 110, 95, 95};
    for (int i = 0; i < 6; ++i)
        gridLiBe->setColumnWidth(i, breiten[i]);
    // Qt sends itemChanged for changes made by code as well as for typing, which is why
    // zelleGeaendert checks m_imFuellen first.
    connect(gridLiBe, &QTableWidget::itemChanged, this, &veartianbe::zelleGeaendert);
    // Sorts m_zeilen itself and redraws. Qt's own sorting would move only the cells and break the
    // match between grid row and list index. Typed values survive, since zelleGeaendert has
    // already put them into m_zeilen. Clicks on other headings do nothing.
    connect(gridLiBe->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (spalte == SArtikel)
            vz::lager::anfangsbestandNachArtikel(m_zeilen);
        else if (spalte == SLort)
            vz::lager::anfangsbestandNachLagerort(m_zeilen);
        else
            return;
        gridZeigen();
    });
    // Enter in the average price moves to the next row
    connect(gridLiBe->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hinweis) {
                // The Qt delegate closes the editor with SubmitModelCache on Enter; Escape and Tab
                // give other hints and are left to Qt. In the last row the cursor stays where it
                // is.
                const int r = gridLiBe->currentRow();
                if (hinweis == QAbstractItemDelegate::SubmitModelCache && gridLiBe->currentColumn() == SPreis
                    && r + 1 < gridLiBe->rowCount())
                    gridLiBe->setCurrentCell(r + 1, SPreis);
            });

    beschriftung(QStringLiteral("Summe Ø-Preis"), 10, 412, 95);
    getSummeDS = feld("getSummeDS", 105, 412, 130);
    getSummeDS->setAlignment(Qt::AlignRight);
    beschriftung(QStringLiteral("Summe letzter EK"), 250, 412, 110);
    getSummeEk = feld("getSummeEk", 360, 412, 130);
    getSummeEk->setAlignment(Qt::AlignRight);

    butListeDrucken = new cmdbutton(this);
    butListeDrucken->setObjectName(QStringLiteral("butListeDrucken"));
    butListeDrucken->setCaption(QStringLiteral("\\<Berichte drucken"));
    butListeDrucken->setGeometry(10, 446, 140, 26);
    butListeDrucken->setClick([this](bool) { berichteDrucken(); });
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setCaption(QStringLiteral("\\<Speichern"));
    // Leaves only after a successful save. Speichern has cleared the change flag by then, so the
    // saved rows no longer count as changed.
    butWeiterAbbrechen->Command1->setClick([this](bool) {
        if (Speichern())
            Verlassen();
    });
    butWeiterAbbrechen->setGeometry(510, 446, 240, 26);
    resize(760, 482);
}

veartianbe::~veartianbe() = default;

// The one condition for creating, editing and saving: a right of at least 2 and no closing
// inventory. m_abschluss is set in Init, so the answer is complete only after that check.
bool veartianbe::speichernMoeglich() const
{
    return nStatus >= 2 && !m_abschluss;
}

bool veartianbe::Init()
{
    if (!frmstammdaten::Init())
        return false;
    // Controls of the base form that have no use here; the test skips those that do not exist.
    for (QWidget *w : std::initializer_list<QWidget *>{Labfuehrungstext1, getcboSuch, Lin3d1, labAendernNeu})
        if (w)
            w->hide();
    const std::shared_ptr<vz::db::Session> s = datensitzung();
    auto abschluss = vz::lager::abschlussinventurNummer(*s);
    if (!abschluss) {
        glDatenfehler(abschluss.error());
        return false;
    }
    // A closing inventory does not end the form. It opens for viewing, and because the flag is set
    // before the documents are read, nothing can be created further down.
    if (*abschluss != 0) {
        m_abschluss = true;
        glMeldung(vz::lager::abschlussinventurMeldung());
    }
    auto belege = vz::lager::anfangsbestandsbelege(*s);
    if (!belege) {
        glDatenfehler(belege.error());
        return false;
    }
    if (belege->isEmpty()) {
        // The right is tested before the question, so a user who may not create is told that there
        // is no opening stock and is not asked. Someone who answers no gets no further message. In
        // both cases Init fails and the form does not open.
        const QDate beginn = vz::lager::geschaeftsjahrBeginn();
        if (!speichernMoeglich()
            || !glFrageJN(QStringLiteral("Es liegen keine Anfangsbestände vor.\n\nWollen Sie einen Anfangsbestand für "
                                         "das Geschäftsjahr ab dem %1 anlegen?")
                              .arg(beginn.toString(QStringLiteral("dd.MM.yyyy"))))) {
            if (!speichernMoeglich())
                glMeldung(QStringLiteral("Es liegen keine Anfangsbestände vor"));
            return false;
        }
        auto neu = vz::lager::anfangsbestandAnlegen(*s, beginn);
        if (!neu) {
            meldenOderFehler(neu.error());
            return false;
        }
        // From here on the new document is treated like one that was found.
        belege->append(*neu);
    }
    // The form works on the first document of the list; further ones are not looked at.
    const vz::lager::Anfangsbestandsbeleg erster = belege->front();
    m_datum = erster.lsdatum;
    if (erster.liefkopf_nr != 0) {
        vz::db::Cursor *kopf = s->cursor(kKopf);
        // A missing cursor is turned into "not found", so it ends in the message below and not in
        // a null access. A successful seek also leaves `liefkopf` on the header record.
        auto gefunden = kopf ? kopf->seek(erster.liefkopf_nr) : vz::db::Result<bool>(false);
        if (!gefunden) {
            glDatenfehler(gefunden.error());
            return false;
        }
        if (!*gefunden) {
            glMeldung(QStringLiteral("Die Intern-Nummer konnte nicht gelesen werden!"));
            return false;
        }
        m_nr = erster.liefkopf_nr;
    } else if (speichernMoeglich()) {
        // a document without number: a numbered one of the business year takes its date
        auto neu = vz::lager::anfangsbestandAnlegen(*s, m_datum);
        if (!neu) {
            meldenOderFehler(neu.error());
            return false;
        }
        m_nr = neu->liefkopf_nr;
    }
    // m_nr is still 0 when the document has no number and saving is not possible. The field then
    // stays empty, and berichteDrucken refuses to print.
    sayLiefKopf_Nr->setWert(m_nr != 0 ? QString::number(m_nr) : QString());
    getLsDatum->setWert(m_datum.isValid() ? m_datum.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    butWeiterAbbrechen->Command1->setEnabled(speichernMoeglich());
    getctrlNurNeue->setEnabled(!m_abschluss);
    // Needs m_nr and m_abschluss in their final state: the first selects the rows, the second
    // decides whether the form counts as changed.
    if (!cursorfuellen())
        return false;
    gridZeigen();
    gridLiBe->setFocus(Qt::OtherFocusReason);
    return true;
}

// Reads the rows of document m_nr again, limited by the check box. m_zeilen is replaced only on
// success, and with it go all edits that were not saved.
bool veartianbe::cursorfuellen()
{
    auto z = vz::lager::anfangsbestandLesen(*datensitzung(), m_nr, getctrlNurNeue->wert().toBool());
    if (!z) {
        glDatenfehler(z.error());
        return false;
    }
    m_zeilen = *z;
    // while it can be saved the form counts as changed: leaving asks
    m_geaendert = speichernMoeglich();
    return true;
}

void veartianbe::gridZeigen()
{
    // Each setItem below would otherwise reach zelleGeaendert, which would read the formatted text
    // back into the row and compute the totals again for every cell.
    m_imFuellen = true;
    gridLiBe->setRowCount(int(m_zeilen.size()));
    const bool eingabe = speichernMoeglich();
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const vz::lager::Anfangsbestandszeile &z = m_zeilen.at(i);
        // Must follow the order of the column headings, because s serves both as index into this
        // list and as grid column.
        const QStringList werte{z.arti_nr,          z.arti_bez,
                                z.lort_nr,          zahl(z.menge, mengenbild()),
                                zahl(z.epreis, preisbild()), zahl(z.eekpreis, preisbild())};
        for (int s = 0; s < werte.size(); ++s) {
            auto *item = new QTableWidgetItem(werte.at(s));
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // With saving possible, the average price can be edited in every row, the quantity
            // only where `jaab` is not set. A row with `jaab` set thus offers the price alone;
            // without the right to save the whole grid is read-only.
            if (eingabe && (s == SPreis || (s == SMenge && !z.jaab)))
                f |= Qt::ItemIsEditable;
            item->setFlags(f);
            if (s >= SMenge)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one that was in the cell
            // before.
            gridLiBe->setItem(i, s, item);
        }
    }
    if (!m_zeilen.isEmpty())
        gridLiBe->setCurrentCell(0, SMenge);
    m_imFuellen = false;
    summenZeigen();
}

// Adds up m_zeilen and not the cell texts, so the totals cover the rows loaded at the moment: with
// the check box on, the restricted selection.
void veartianbe::summenZeigen()
{
    const vz::lager::Anfangsbestandssummen s = vz::lager::anfangsbestandSummen(m_zeilen);
    getSummeDS->setWert(betrag(s.durchschnitt));
    getSummeEk->setWert(betrag(s.einkauf));
}

// Takes one typed cell into its row. Changes made by code and changes in columns other than
// quantity and average price are ignored.
void veartianbe::zelleGeaendert(QTableWidgetItem *item)
{
    if (m_imFuellen || !item || (item->column() != SMenge && item->column() != SPreis))
        return;
    const int i = item->row();
    if (i < 0 || i >= m_zeilen.size())
        return;
    vz::lager::Anfangsbestandszeile &z = m_zeilen[i];
    const bool menge = item->column() == SMenge;
    const vz::kl::Zahlenbild &bild = menge ? mengenbild() : preisbild();
    QString fehler;
    // No value means the text could not be read with this picture; `fehler` then holds the reason
    // for the message.
    const std::optional<double> wert = vz::kl::zahlLesen(item->text(), bild, vz::kl::Zahlzeichen{}, &fehler);
    // The setText below sends itemChanged again; without the flag this method would call itself.
    m_imFuellen = true;
    if (!wert) {
        // the cell keeps the value it had
        glMeldung(QStringLiteral("%1 \"%2\": %3").arg(menge ? QStringLiteral("Menge") : QStringLiteral("Ø-Preis"),
                                                        item->text().trimmed(), fehler));
    } else if (menge) {
        z.menge = *wert;
    } else {
        z.epreis = *wert;
    }
    // Written from the row and not from the input: an accepted number appears in the picture's
    // format, and a refused one gives way to the old value, as the row was not touched.
    item->setText(menge ? zahl(z.menge, bild) : zahl(z.epreis, bild));
    m_imFuellen = false;
    summenZeigen();
}

bool veartianbe::geaendert()
{
    return m_geaendert;
}

// Saves all loaded rows, edited or not. After a failure the flags and m_zeilen stay as they are,
// so the user can correct the input and save again.
bool veartianbe::Speichern()
{
    if (!speichernMoeglich())
        return false;
    auto r = vz::lager::anfangsbestandSpeichern(*datensitzung(), m_nr, m_zeilen);
    if (!r) {
        meldenOderFehler(r.error());
        return false;
    }
    // Both flags have to go: geaendert answers from m_geaendert, while lGeaendert is a separate
    // one.
    m_geaendert = false;
    lGeaendert = false;
    return true;
}

bool veartianbe::Verwerfen()
{
    // Clears the flags before the base form discards. m_zeilen is not restored here; cursorfuellen
    // is what brings back the stored values.
    m_geaendert = false;
    lGeaendert = false;
    return frmstammdaten::Verwerfen();
}

void veartianbe::berichteDrucken()
{
    const QString bericht = ProjektUmgebung().text(QStringLiteral("DruckAnfangsbestand"));
    if (bericht.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Es ist keine Anwahl für den Druck der Anfangsbestände hinterlegt!"));
        return;
    }
    // 0 means that Init found a document without number and could not create a numbered one, so
    // there is nothing to select the report by.
    if (m_nr == 0) {
        glMeldung(QStringLiteral("Sie haben keinen Anfangsbestands-Stapel ausgewählt!"));
        return;
    }
    // bhReport takes no arguments; report name, document number and session id are handed over
    // through the environment. They have to be set before the call and are emptied after it, so
    // that a later reader does not pick up old values.
    ProjektUmgebung().set(QStringLiteral("torepokey"), bericht);
    ProjektUmgebung().set(QStringLiteral("toreposeek"), QString::number(m_nr));
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString::number(datensitzung()->id()));
    bhReport();
    ProjektUmgebung().set(QStringLiteral("toawkey"), QString());
    ProjektUmgebung().set(QStringLiteral("torepokey"), QString());
    ProjektUmgebung().set(QStringLiteral("toreposeek"), QString());
}

void veartianbeAnmelden()
{
    // The constructor takes the arguments but does not use them: the form finds its document by
    // itself in Init.
    vz::kl::formAnmelden(QStringLiteral("veartianbe"), [](const QVariantList &argumente) {
        veartianbe form(argumente);
        vz::ui::formRunner().runModal(form);
    });
}
