/*
 * Shows one person's time accounts for a month and books hours between them. bemopers reads the
 * month into m_daten and lists it; its two buttons open bemospli modally, either to split the
 * chosen account or to add hours without a source. bemospli keeps the entered rows in m_ziele and
 * saves them in one call from Weiter. The caller reads gespeichert() after the dialog has closed
 * and fills its list again only then. Both dialogs share the caller's data session and change data
 * only while nStatus is 2.
 */
#include "forms/zeit/bemopers.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

namespace {

QLineEdit *anzeige(QWidget *eltern, const char *name)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight);
    return f;
}

} // namespace

void bemopersAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("bemopers"), [](const QVariantList &argumente) {
        // value(3) gives an invalid variant when the caller passes fewer arguments; it ends as an
        // empty person number instead of reading past the list.
        const QVariant person = argumente.value(3);
        QString pers_nr, name;
        // A list is the row built by bemopersPersonenzeile: index 0 holds the name and index 7 the
        // number. With a plain text the name stays empty and the heading falls back to the number.
        if (person.typeId() == QMetaType::QVariantList || person.typeId() == QMetaType::QStringList) {
            const QVariantList zeile = person.toList();
            name = zeile.value(0).toString();
            pers_nr = zeile.value(7).toString();
        } else {
            pers_nr = person.toString();
        }
        bemopers form(argumente.value(0).toDate(), pers_nr, name);
        vz::ui::formRunner().runModal(form);
    });
}

QVariantList bemopersPersonenzeile(const QString &pcName, const QString &pcPers_nr)
{
    // Eight entries, so that index 7 exists; the six between name and number stay invalid
    // variants. The indices must stay in step with those read in bemopersAnmelden.
    QVariantList zeile(8);
    zeile[0] = pcName;
    zeile[7] = pcPers_nr;
    return zeile;
}

// ------------------------------------------------------------ bemopers

bemopers::bemopers(const QDate &pdDatum, const QString &pcPers_nr, const QString &pcName, QWidget *parent)
    : frmbasisform(QStringLiteral("bemopers"), parent), m_datum(pdDatum), m_pers_nr(pcPers_nr), m_name(pcName)
{
    setWindowTitle(QStringLiteral("Personen Monatsübersicht ")
                   + QLocale(QLocale::German).toString(pdDatum, QStringLiteral("MMMM yyyy")));
    setModal(true);
    cProgrammname = QStringLiteral("bemopers");
    datenumgebungImAufrufer(vz::db::currentSession());

    labName = new labfuehrungstext(this);
    labName->setObjectName(QStringLiteral("labName"));
    labSaldo = new labfuehrungstext(QStringLiteral("Saldo + Vortrag"), this);
    labSaldo->setObjectName(QStringLiteral("labSaldo"));
    txtSaldo = anzeige(this, "txtSaldo");
    labUebertrag = new labfuehrungstext(QStringLiteral("Übertrag"), this);
    labUebertrag->setObjectName(QStringLiteral("labUebertrag"));
    txtUebertrag = anzeige(this, "txtUebertrag");
    txtUebertrag->setAlignment(Qt::AlignLeft);
    grdKonten = new QTableWidget(this);
    grdKonten->setObjectName(QStringLiteral("grdKonten"));
    grdKonten->setColumnCount(3);
    grdKonten->setHorizontalHeaderLabels({QStringLiteral("Zeitkonto"), QStringLiteral("Wert"), QStringLiteral("Status")});
    grdKonten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKonten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKonten->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKonten->verticalHeader()->hide();
    // Only the account and value columns (0 and 1) start a booking; a double click on the status
    // column does nothing. Umbuchen checks nStatus itself, because this way past the button is not
    // blocked by the button being disabled.
    connect(grdKonten, &QTableWidget::cellDoubleClicked, this, [this](int, int spalte) {
        if (spalte <= 1)
            Umbuchen();
    });
    labResturlaub = new labfuehrungstext(QStringLiteral(" Resturlaub"), this);
    labResturlaub->setObjectName(QStringLiteral("labResturlaub"));
    txtResturlaub = anzeige(this, "txtResturlaub");
    butUmbuchen = new cmdbutton(this);
    butUmbuchen->setObjectName(QStringLiteral("butUmbuchen"));
    butUmbuchen->setCaption(QStringLiteral("\\<Umbuchen"));
    butUmbuchen->setClick([this](bool) { Umbuchen(); });
    butHinzufuegen = new cmdbutton(this);
    butHinzufuegen->setObjectName(QStringLiteral("butHinzufuegen"));
    butHinzufuegen->setCaption(QStringLiteral("\\<Hinzufügen"));
    butHinzufuegen->setClick([this](bool) { Hinzufuegen(); });
    butOk = new cmdbutton(this);
    butOk->setObjectName(QStringLiteral("butOk"));
    butOk->setCaption(QStringLiteral("\\<OK"));
    butOk->setClick([this](bool) { Verlassen(); });

    resize(520, 440);
    labName->setGeometry(10, 10, 380, 20);
    labSaldo->setGeometry(10, 38, 130, 20);
    txtSaldo->setGeometry(145, 36, 90, 22);
    labUebertrag->setGeometry(250, 38, 60, 20);
    txtUebertrag->setGeometry(315, 36, 195, 22);
    grdKonten->setGeometry(10, 66, 500, 300);
    labResturlaub->setGeometry(10, 376, 80, 20);
    txtResturlaub->setGeometry(95, 374, 80, 22);
    butUmbuchen->setGeometry(190, 402, 100, 28);
    butHinzufuegen->setGeometry(300, 402, 100, 28);
    butOk->setGeometry(410, 402, 100, 28);
}

bemopers::~bemopers() = default;

bool bemopers::Init()
{
    if (!frmbasisform::Init())
        return false;
    labName->setCaption(m_name.trimmed().isEmpty() ? m_pers_nr.trimmed() : m_name.trimmed());
    const bool schreiben = nStatus == 2;
    butUmbuchen->setEnabled(schreiben);
    butHinzufuegen->setEnabled(schreiben);
    fuellen();
    return true;
}

// Reads the whole month again and rebuilds the rows in the order of m_daten.konten without leaving
// one out. Umbuchen depends on this: it uses the grid row directly as the index into that list, so
// sorting or filtering the grid would need a mapping.
void bemopers::fuellen()
{
    vz::mt::Kontext k(*datensitzung());
    m_daten = mtPersonenmonat(k, m_pers_nr, m_datum);
    labSaldo->setCaption(m_daten.saldoText);
    txtSaldo->setText(mtStundenBild(m_daten.saldoStunden));
    txtUebertrag->setText(m_daten.uebertragBez);
    // The marked row is noted before the row count changes and is then held within the new list:
    // row 4 becomes row 2 when three rows are left, and -1 (no row yet) becomes 0.
    const int alt = grdKonten->currentRow();
    grdKonten->setRowCount(int(m_daten.konten.size()));
    for (int r = 0; r < m_daten.konten.size(); ++r) {
        const MtPeriodenkonto &z = m_daten.konten[r];
        grdKonten->setItem(r, 0, new QTableWidgetItem(z.bez.isEmpty() ? z.zkto_nr.trimmed() : z.bez));
        auto *wert = new QTableWidgetItem(mtStundenBild(z.stunden));
        wert->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdKonten->setItem(r, 1, wert);
        grdKonten->setItem(r, 2, new QTableWidgetItem(z.cStatus));
    }
    if (grdKonten->rowCount() > 0)
        grdKonten->setCurrentCell(qBound(0, alt, grdKonten->rowCount() - 1), 0);
    txtResturlaub->setText(mtStundenBild(m_daten.resturlaub));
    QPalette p = txtResturlaub->palette();
    // A negative remainder is red; zero counts as not negative and is blue.
    p.setColor(QPalette::Text, m_daten.resturlaub < 0 ? Qt::red : Qt::blue);
    txtResturlaub->setPalette(p);
}

bool bemopers::Umbuchen()
{
    const int r = grdKonten->currentRow();
    if (nStatus != 2 || r < 0 || r >= m_daten.konten.size())
        return false;
    // A copy, not a reference: fuellen replaces m_daten further down, and the account must not
    // change while the dialog is in use.
    const MtPeriodenkonto quelle = m_daten.konten[r];
    if (!mtUmbuchenErlaubt(quelle.typ)) {
        glMeldung(QStringLiteral("Dieses Zeitkonto darf nicht manuell verändert werden!"));
        return false;
    }
    bemospli split(m_datum, m_pers_nr, quelle, false, this);
    // Replaces the session set in the constructor by the one of this form, so that the booking and
    // the fuellen after it work on the same tables.
    split.datenumgebungImAufrufer(datensitzung());
    vz::ui::formRunner().runModal(split);
    if (split.gespeichert())
        fuellen();
    return split.gespeichert();
}

bool bemopers::Hinzufuegen()
{
    if (nStatus != 2)
        return false;
    // The empty account together with true makes the dialog hide its source fields, offer accounts
    // by the type range and save without a source number.
    bemospli neu(m_datum, m_pers_nr, {}, true, this);
    neu.datenumgebungImAufrufer(datensitzung());
    vz::ui::formRunner().runModal(neu);
    if (neu.gespeichert())
        fuellen();
    return neu.gespeichert();
}

// ------------------------------------------------------------ bemospli

bemospli::bemospli(const QDate &pdDatum, const QString &pcPers_nr, const MtPeriodenkonto &quelle, bool plNeu,
                   QWidget *parent)
    : frmbasisform(QStringLiteral("bemospli"), parent), m_datum(pdDatum), m_pers_nr(pcPers_nr), m_quelle(quelle),
      m_neu(plNeu), m_quellwert(quelle.stunden), m_ziele(5)
{
    setWindowTitle(QStringLiteral("Zeitkonten Buchen"));
    setModal(true);
    cProgrammname = QStringLiteral("bemopers");
    datenumgebungImAufrufer(vz::db::currentSession());

    labQuelle = new labfuehrungstext(QStringLiteral("Zeitkonto"), this);
    labQuelle->setObjectName(QStringLiteral("labQuelle"));
    txtQuelle = anzeige(this, "txtQuelle");
    txtQuelle->setAlignment(Qt::AlignLeft);
    txtQuellwert = anzeige(this, "txtQuellwert");
    for (QWidget *w : std::initializer_list<QWidget *>{labQuelle, txtQuelle, txtQuellwert})
        w->setVisible(!m_neu);
    // The five rows match the five entries of m_ziele, the loop in Init and the range checks in
    // setKonto and setWert; a change to one of them has to be made in all.
    grdZiele = new QTableWidget(5, 2, this);
    grdZiele->setObjectName(QStringLiteral("grdZiele"));
    grdZiele->setHorizontalHeaderLabels({QStringLiteral("Zeitkonto"), QStringLiteral("Stunden")});
    grdZiele->verticalHeader()->hide();
    butWeiter = new cmdbutton(this);
    butWeiter->setObjectName(QStringLiteral("butWeiter"));
    butWeiter->setCaption(QStringLiteral("\\<Weiter"));
    butWeiter->setClick([this](bool) { Weiter(); });
    butAbbrechen = new cmdbutton(this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butAbbrechen->setCaption(QStringLiteral("A\\<bbrechen"));
    butAbbrechen->setClick([this](bool) { Verlassen(); });

    resize(420, 280);
    // Without a source the grid moves up into the space of the hidden fields, and the buttons
    // follow it.
    const int oben = m_neu ? 10 : 40;
    labQuelle->setGeometry(10, 12, 70, 20);
    txtQuelle->setGeometry(85, 10, 200, 22);
    txtQuellwert->setGeometry(295, 10, 90, 22);
    grdZiele->setGeometry(10, oben, 400, 190);
    butWeiter->setGeometry(200, oben + 200, 100, 28);
    butAbbrechen->setGeometry(310, oben + 200, 100, 28);
}

bemospli::~bemospli() = default;

// Null until Init has put the combos into the grid, which is why setKonto tests the result.
QComboBox *bemospli::kontoFeld(int zeile) const
{
    return qobject_cast<QComboBox *>(grdZiele->cellWidget(zeile, 0));
}

void bemospli::quelleZeigen()
{
    txtQuellwert->setText(mtStundenBild(m_quellwert));
}

bool bemospli::Init()
{
    if (!frmbasisform::Init())
        return false;
    // the accounts a row may take: those of the source's type, or types 2 to 5
    auto r = datensitzung()->query(vz::db::Query(
        m_neu ? QStringLiteral("SELECT \"zkto_nr\", \"bez\" FROM {zkto} WHERE \"typ\" >= 2 AND \"typ\" <= 5 ORDER BY \"bez\"")
              : QStringLiteral("SELECT \"zkto_nr\", \"bez\" FROM {zkto} WHERE \"typ\" = ? ORDER BY \"bez\""),
        m_neu ? QVariantList{} : QVariantList{m_quelle.typ}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    for (int z = 0; z < 5; ++z) {
        auto *konto = new QComboBox(grdZiele);
        // The blank entry at index 0 stands for "no account". setKonto selects it when the number
        // is not found, since findData then returns -1.
        konto->addItem(QString(), QString());
        for (const auto &zeile : r->rows)
            konto->addItem(zeile.value(1).toString().trimmed(), zeile.value(0).toString());
        // activated is emitted for a choice by the user and not for setCurrentIndex, so setKonto
        // can set the combo without being called again.
        connect(konto, &QComboBox::activated, this,
                [this, z, konto](int) { setKonto(z, konto->currentData().toString()); });
        grdZiele->setCellWidget(z, 0, konto);
        grdZiele->setItem(z, 1, new QTableWidgetItem(mtStundenBild(0)));
    }
    // Connected after the loop on purpose: setting the first texts would otherwise already run
    // setWert for each row.
    connect(grdZiele, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
        if (spalte != 1 || !grdZiele->item(zeile, 1))
            return;
        bool ok = false;
        // The text is read in German notation, so "7,5" gives 7.5. Text that is no number, or a
        // value setWert refuses, is replaced by the last accepted value with the signals blocked,
        // as the correction would come back here as a new entry.
        const double h = QLocale(QLocale::German).toDouble(grdZiele->item(zeile, 1)->text(), &ok);
        if (!ok || !setWert(zeile, h)) {
            const QSignalBlocker b(grdZiele);
            grdZiele->item(zeile, 1)->setText(mtStundenBild(m_ziele[zeile].stunden));
        }
    });
    txtQuelle->setText(m_quelle.bez);
    quelleZeigen();
    return true;
}

bool bemospli::setKonto(int zeile, const QString &zkto_nr)
{
    if (zeile < 0 || zeile >= 5)
        return false;
    if (QComboBox *c = kontoFeld(zeile)) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(qMax(0, c->findData(zkto_nr)));
    }
    const bool vorher = !m_ziele[zeile].zkto_nr.trimmed().isEmpty();
    const bool jetzt = !zkto_nr.trimmed().isEmpty();
    // a value typed before the account lowers the source once the account is there
    if (!m_neu && vorher != jetzt)
        m_quellwert += jetzt ? -m_ziele[zeile].stunden : m_ziele[zeile].stunden;
    m_ziele[zeile].zkto_nr = zkto_nr;
    quelleZeigen();
    return true;
}

bool bemospli::setWert(int zeile, double stunden)
{
    if (zeile < 0 || zeile >= 5)
        return false;
    if (const QString f = mtUmbuchungsWertPruefen(stunden); !f.isEmpty()) {
        glMeldung(f);
        return false;
    }
    // The result of glTimeExact is stored, shown and charged alike, so the source does not drift
    // away from the rows.
    const double neu = glTimeExact(stunden);
    // Only the difference is charged, and only for a row with an account. If the source stands at
    // 7 and the row goes from 3 to 5, it becomes 7 + 3 - 5 = 5. The old value must therefore still
    // be in m_ziele here.
    if (!m_neu && !m_ziele[zeile].zkto_nr.trimmed().isEmpty())
        m_quellwert += m_ziele[zeile].stunden - neu;
    m_ziele[zeile].stunden = neu;
    if (QTableWidgetItem *item = grdZiele->item(zeile, 1)) {
        const QSignalBlocker b(grdZiele);
        item->setText(mtStundenBild(neu));
    }
    quelleZeigen();
    return true;
}

// Hands over all five rows, blank ones included. Any result other than Gespeichert leaves the
// dialog open with its entries, so the user can correct them or cancel.
void bemospli::Weiter()
{
    if (nStatus != 2)
        return;
    vz::mt::Kontext k(*datensitzung());
    const MtUmbuchung e = mtZeitperiBuchen(k, m_pers_nr, m_datum, m_ziele, m_neu ? QString() : m_quelle.zkto_nr);
    if (e != MtUmbuchung::Gespeichert)
        return;
    // Set before the form closes, because the opener reads it as soon as runModal returns.
    m_gespeichert = true;
    Verlassen();
}
