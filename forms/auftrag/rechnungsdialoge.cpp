/*
 * Two modal dialogs work for an invoice-run form that the caller passes in, and they leave their
 * results in that form and its cursors rather than in a return value. The proposal dialog
 * condenses the run's lines to one list row per order in Init, lets the user tick rows and writes
 * the ticks back to the cursors in Weiter. The list itself holds the ticks and amounts in between,
 * so Weiter and the total read them from its cells. The number dialog only copies a from/to pair
 * out of the form and back. Both are entered by name in the table of forms at the end, which has
 * to happen before anyone opens them by name.
 */
#include "forms/auftrag/rechnungsdialoge.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/rechnungslauf.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/ui/transienttext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/auftragutil/rechnungsvorschlag.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpressionValidator>

namespace {

// The argument arrives as a plain QObject, so the cast finds out at run time whether it also is an
// invoice-run form. A missing or unsuitable argument gives null, which both dialogs check for
// before using it.
vz::kl::Rechnungslaufform *hauptform(const QVariant &v)
{
    return dynamic_cast<vz::kl::Rechnungslaufform *>(v.value<QObject *>());
}

// Does nothing when the form, its session, its alias or the open cursor of that alias is missing,
// so closing a dialog that could not initialise stays silent.
void ersterAlias(vz::kl::Rechnungslaufform *haupt)
{
    if (!haupt)
        return;
    const auto s = haupt->rechnungslaufSitzung();
    const QString alias = haupt->ersterAlias();
    if (s && !alias.isEmpty() && s->cursor(alias))
        (void)s->select(alias);
}

// Column of the amount, counted from 1. It has to match the place of the amount in the headers and
// in the cells Init joins, because summeNeu reads the amounts back from this column.
const int kBetrag = 5;

} // namespace

// ------------------------------------------------------------ toawrevo

toawrevo::toawrevo(vz::kl::Rechnungslaufform *haupt, const QString &art, QWidget *parent)
    : frmbasisform(QStringLiteral("toawrevo"), parent), m_haupt(haupt), m_art(art)
{
    setObjectName(QStringLiteral("toawrevo"));
    cProgrammname = QStringLiteral("Rechnungsvorschlag").left(10);
    setWindowTitle(QStringLiteral("Rechnungsvorschlag"));
    setModal(true);
    if (haupt && haupt->rechnungslaufSitzung())
        datenumgebungImAufrufer(haupt->rechnungslaufSitzung());
    auto *lab = new QLabel(QStringLiteral("Zusammengefasst nach Auftrag"), this);
    lab->setGeometry(10, 8, 300, 20);
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(5);
    oleListbox->setColumnWidths(QStringLiteral("22,110,280,200,100"));
    for (int i = 1; i <= 5; ++i)
        oleListbox->setColumnText(i, QStringList{QString(), QStringLiteral("Auftrag"), QStringLiteral("Text"),
                                                 QStringLiteral("Name"), QStringLiteral("Betrag")}
                                         .at(i - 1));
    oleListbox->setColumnAlignment(kBetrag, Qt::AlignRight);
    oleListbox->setGeometry(10, 30, 730, 330);
    // The click reports the tick as it was, so the handler sets the opposite: 1 becomes 0, 0
    // becomes 1. The total follows afterwards because it reads the new tick.
    connect(oleListbox, &olelistbox::CheckClick, this, [this](int zeile, int spalte, int wert) {
        oleListbox->setCellCheck(zeile, spalte, wert ? 0 : 1);
        summeNeu();
    });
    auto *labSumme = new QLabel(QStringLiteral("Summe Vorschlag"), this);
    labSumme->setGeometry(440, 368, 110, 22);
    getSumme = new geteuro(this);
    getSumme->setObjectName(QStringLiteral("getSumme"));
    getSumme->setReadOnly(true);
    getSumme->setGeometry(560, 368, 180, 22);
    butAlle = new cmdbutton(this);
    butAlle->setObjectName(QStringLiteral("butAlle"));
    butAlle->setCaption(QStringLiteral("\\<Alle markieren"));
    butAlle->setGeometry(10, 368, 120, 26);
    butAlle->setClick([this](bool) { alleMarkieren(true); });
    butKeine = new cmdbutton(this);
    butKeine->setObjectName(QStringLiteral("butKeine"));
    butKeine->setCaption(QStringLiteral("\\<Keine markieren"));
    butKeine->setGeometry(136, 368, 120, 26);
    butKeine->setClick([this](bool) { alleMarkieren(false); });
    auto *paar = new butweiterabbrechen(this);
    paar->setGeometry(540, 402, 200, 30);
    butWeiter = paar->Command1;
    butAbbrechen = paar->Command2;
    butWeiter->setClick([this](bool) { Weiter(); });
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    resize(750, 440);
}

toawrevo::~toawrevo() = default;

// Without the form's session or an open `curDrucken` the dialog refuses to start. With no lines at
// all it shows a message but still succeeds; the list stays empty and Weiter then writes nothing.
bool toawrevo::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto s = m_haupt ? m_haupt->rechnungslaufSitzung() : nullptr;
    vz::db::Cursor *drucken = s ? s->cursor(QStringLiteral("curDrucken")) : nullptr;
    if (!drucken) {
        glFehler(QStringLiteral("Die Tabelle 'curDrucken' ist nicht geöffnet."));
        return false;
    }
    // the run's lines by order (curRevo): the sum, the rest from the last line read
    struct Revo {
        bool ok = false;
        QString text, name;
        double betrag = 0;
    };
    // The map sorts by the order number as text, and so does the list: "10" comes before "9".
    QMap<QString, Revo> revo;
    // The scan moves the caller's record pointer, so the position is noted here and put back after
    // the loop.
    const qint64 satz = drucken->recno();
    for ((void)drucken->first(); !drucken->eof(); (void)drucken->skip()) {
        // Trimmed here and again in Weiter, so that lines and list rows meet under the same key.
        // The first line of an order creates its entry with sum 0.
        Revo &r = revo[drucken->value(QStringLiteral("Auft_Nr")).toString().trimmed()];
        r.betrag += drucken->value(QStringLiteral("Betrag")).toDouble();
        // Lines of 100.00 with the tick and then 50.00 without it give one row of 150.00,
        // unticked.
        r.ok = drucken->value(QStringLiteral("lOk")).toBool();
        r.text = drucken->value(QStringLiteral("Auft_Text")).toString();
        // Kind "I" shows the office's name field, every other kind the line's `Name`.
        r.name = drucken->value(m_art.trimmed() == u"I" ? QStringLiteral("abam_bez") : QStringLiteral("Name")).toString();
    }
    if (satz > 0)
        (void)drucken->go(satz);
    if (revo.isEmpty()) {
        glMeldung(QStringLiteral("Für diese Selektion sind keine Datensätze vorhanden!"));
        return true;
    }
    const QChar b = olelistbox::breakchar();
    for (auto i = revo.cbegin(); i != revo.cend(); ++i) {
        // A sum of 0 leaves the cell empty. The trailing blanks keep the right-aligned figure off
        // the column's edge.
        const QString betrag =
            i->betrag == 0 ? QString() : mtZahlbild(i->betrag, u"###,###.##") + QStringLiteral("   ");
        // The first cell stays empty because it carries the tick. The order number gets a leading
        // blank for display, which Weiter trims off again.
        const int zeile = oleListbox->AddItem(QStringList{QString(), QLatin1Char(' ') + i.key(),
                                                          glMemofilter(i->text).left(50),
                                                          QLatin1Char(' ') + i->name.trimmed(), betrag}
                                                  .join(b));
        oleListbox->setCellCheck(zeile, 1, i->ok ? 1 : 0);
    }
    summeNeu();
    return true;
}

// Adds up the ticked rows from the displayed texts, starting at 0 each time. Any code that changes
// a tick has to call it afterwards.
void toawrevo::summeNeu()
{
    double summe = 0;
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        if (oleListbox->CellCheck(i, 1) == 1)
            summe += glListVal(oleListbox->CellText(i, kBetrag));
    getSumme->setWert(summe);
}

void toawrevo::alleMarkieren(bool an)
{
    for (int i = 0; i < oleListbox->ListCount(); ++i)
        oleListbox->setCellCheck(i, 1, an ? 1 : 0);
    summeNeu();
}

// Removals, ticks and tax bases run in this order under one status: the first failure skips the
// writes after it and is reported, and the dialog closes either way. `curMwst` may be missing, in
// which case only its step is left out.
void toawrevo::Weiter()
{
    const auto s = m_haupt ? m_haupt->rechnungslaufSitzung() : nullptr;
    vz::db::Cursor *drucken = s ? s->cursor(QStringLiteral("curDrucken")) : nullptr;
    vz::db::Cursor *aktualisieren = s ? s->cursor(QStringLiteral("curAktualisieren")) : nullptr;
    vz::db::Cursor *mwst = s ? s->cursor(QStringLiteral("curMwst")) : nullptr;
    if (drucken && aktualisieren && oleListbox->ListCount() > 0) {
        vz::db::Status st;
        QMap<QString, bool> haken;
        for (int i = 0; i < oleListbox->ListCount(); ++i) {
            vz::ui::transientText().show(QStringLiteral("Rechnungsvorschlag wird zusammengestellt! Auftrag: ")
                                         + oleListbox->CellText(i, 2));
            const QString nr = oleListbox->CellText(i, 2).trimmed();
            const bool an = oleListbox->CellCheck(i, 1) == 1;
            haken.insert(nr, an);
            if (!an) {
                // The record numbers are collected first and removed in one call, so the scan
                // never runs over a cursor that is losing rows.
                QList<qint64> weg;
                for ((void)aktualisieren->first(); !aktualisieren->eof(); (void)aktualisieren->skip())
                    if (aktualisieren->value(QStringLiteral("auft_nr")).toString().trimmed() == nr)
                        weg.append(aktualisieren->recno());
                if (!weg.isEmpty() && st.ok())
                    st = aktualisieren->removeRecords(weg);
            }
        }
        QList<vz::auftrag::Rechnungslinie> linien;
        for ((void)drucken->first(); st.ok() && !drucken->eof(); (void)drucken->skip()) {
            const QString nr = drucken->value(QStringLiteral("Auft_Nr")).toString().trimmed();
            const auto h = haken.constFind(nr);
            // An order that has no row in the list keeps its `lOk` unchanged.
            if (h != haken.cend())
                st = drucken->replace(QStringLiteral("lOk"), *h);
            const auto t = [drucken](const char *f) { return drucken->value(QString::fromLatin1(f)).toString(); };
            // Filled by position, so the order must match the members of Rechnungslinie. `lOk` is
            // read again after the replace above and therefore carries the new tick into the
            // bases.
            linien.append({t("Auft_Nr"), t("abam_nr"), t("kund_nr"), t("uhst_nr"), t("ehst_nr"), t("ustc_nr"),
                           drucken->value(QStringLiteral("ebetrag")).toDouble(),
                           drucken->value(QStringLiteral("lOk")).toBool()});
        }
        // the base of every invoice and VAT code
        if (mwst && st.ok()) {
            // The seek below needs this tag, whose key must be built like the keys of
            // rechnungBasen. The order active before is kept and set again after the loop.
            const QString vorher = mwst->order();
            st = mwst->setOrder(QStringLiteral("curMWSt_1"));
            // m_haupt cannot be null here, since `mwst` came from its session.
            const QMap<QString, double> basen =
                vz::auftrag::rechnungBasen(linien, m_art, m_haupt->getcboRgnrPro());
            for (auto i = basen.cbegin(); st.ok() && i != basen.cend(); ++i) {
                // A base whose key has no row is passed over; no row is added for it.
                const auto gefunden = mwst->seek(i.key());
                if (gefunden && *gefunden)
                    st = mwst->replace(QStringLiteral("ustbasisbg"), i.value());
            }
            (void)mwst->setOrder(vorher);
        }
        vz::ui::transientText().clear();
        if (!st.ok())
            glDatenfehler(st.error());
    }
    Verlassen();
}

// Nothing has to be undone, because the ticks live only in the list until Weiter writes them.
void toawrevo::Abbrechen()
{
    Verlassen();
}

// Done here rather than in the buttons, so that one place serves Weiter and Abbrechen alike.
void toawrevo::Unload()
{
    ersterAlias(m_haupt);
    frmbasisform::Unload();
}

// ------------------------------------------------------------ tovbrgnr

tovbrgnr::tovbrgnr(vz::kl::Rechnungslaufform *haupt, QWidget *parent)
    : frmbasisform(QStringLiteral("tovbrgnr"), parent), m_haupt(haupt)
{
    setObjectName(QStringLiteral("tovbrgnr"));
    setWindowTitle(QStringLiteral("Auswahl Rechnungsnummern"));
    setModal(true);
    const auto feld = [this](const char *name, const char *text, int y) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(10, y, 60, 22);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // whole numbers of up to 18 digits (the largest a number of the data layer holds exactly)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), e));
        e->setGeometry(75, y, 170, 22);
        return e;
    };
    getVon = feld("getVon", "Von Nr.", 10);
    getBis = feld("getBis", "Bis Nr.", 38);
    auto *paar = new butweiterabbrechen(this);
    paar->setGeometry(45, 70, 200, 30);
    butWeiter = paar->Command1;
    butAbbrechen = paar->Command2;
    butWeiter->setClick([this](bool) { Weiter(); });
    butAbbrechen->setClick([this](bool) { Abbrechen(); });
    resize(260, 108);
}

tovbrgnr::~tovbrgnr() = default;

bool tovbrgnr::Init()
{
    if (!frmbasisform::Init())
        return false;
    if (m_haupt) {
        // Zeros fill the number to the 18 digits the validator allows: 42 becomes sixteen zeros
        // and "42".
        getVon->setText(QString::number(m_haupt->nVonrgnr()).rightJustified(18, u'0'));
        getBis->setText(QString::number(m_haupt->nBisrgnr()).rightJustified(18, u'0'));
    }
    // The field is already full, so without the selection the validator would refuse further
    // digits; now typing replaces the old number.
    getVon->selectAll();
    return true;
}

void tovbrgnr::Weiter()
{
    // Leading zeros do not matter, as the text is read as decimal, and an emptied field counts as
    // 0. Eighteen digits always fit into 64 bits.
    if (m_haupt)
        m_haupt->setRgnrBereich(getVon->text().toLongLong(), getBis->text().toLongLong());
    Verlassen();
}

// Unlike the proposal's Abbrechen this one writes to the form: a range set earlier is lost.
void tovbrgnr::Abbrechen()
{
    if (m_haupt)
        m_haupt->setRgnrBereich(0, 0);
    Verlassen();
}

// ------------------------------------------------------------ the table of forms

void rechnungsdialogeAnmelden()
{
    // The dialog lives on the stack and runModal returns once it is closed. An argument left out
    // reads as an invalid value, giving a null form or an empty kind.
    vz::kl::formMitWertAnmelden(QStringLiteral("toawrevo"), [](const QVariantList &a) -> QVariant {
        toawrevo form(hauptform(a.value(0)), a.value(1).toString());
        vz::ui::formRunner().runModal(form);
        // The same answer after Weiter and Abbrechen, so a caller learns the outcome only from the
        // cursors.
        return false;
    });
    vz::kl::formMitWertAnmelden(QStringLiteral("tovbrgnr"), [](const QVariantList &a) -> QVariant {
        tovbrgnr form(hauptform(a.value(0)));
        vz::ui::formRunner().runModal(form);
        // True after Abbrechen as well; the caller has to read the range from the form, where 0
        // and 0 stand after a cancel.
        return true;
    });
}
