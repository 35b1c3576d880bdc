/*
 * Lets the user spread hours of one person's day over a fixed number of account lines and hands
 * them to ptAufteilungSpeichern in one go. The constructor fixes the mode and builds the grid;
 * Init then reads the source or the booking from the caller's cursors and fills the account
 * choices. The widgets change a line through setKonto and setWert, which keep m_a, the grid and
 * the remaining hours in step. Weiter saves m_a and not the cell texts, so a change that bypasses
 * these two methods would not be saved.
 */
#include "forms/personaltag/betaspli.h"

#include "forms/personaltag/knoepfe_p.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/mtutil/mtkontext.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The grid rows, both lists of combo boxes and m_a.zeilen are built with this count, and one line
// number indexes all of them.
constexpr int kZeilen = 5;

QString stunden(double wert, int breite)
{
    return bhFeldBetrag(wert, breite).trimmed();
}

} // namespace

void betaspliAnmelden()
{
    // Missing arguments arrive as empty values, so a call with three of them leaves plAuftneu
    // false. The answer is true only if the form opened and was not left through Abbrechen.
    vz::kl::formMitWertAnmelden(QStringLiteral("betaspli"), [](const QVariantList &a) {
        betaspli form(a.value(0).toDate(), a.value(1).toString(), a.value(2).toBool(), a.size() >= 4 && a.value(3).toBool());
        const bool offen = vz::ui::formRunner().runModal(form);
        return QVariant(offen && form.ergebnis());
    });
}

betaspli::betaspli(const QDate &pdDatum, const QString &pcPers_nr, bool plNeu, bool plAuftneu, QWidget *parent)
    : frmbasisform(QStringLiteral("betaspli"), parent)
{
    setWindowTitle(QStringLiteral("Zeitkonten Buchen"));
    setModal(true);
    cProgrammname = QStringLiteral("betaspli");
    datenumgebungImAufrufer(vz::db::currentSession());
    // plAuftneu counts only together with plNeu: (false, true) is still Umbuchen, (true, true) is
    // Buchung and (true, false) is Tag.
    m_a.modus = !plNeu ? PtAufteilModus::Umbuchen : plAuftneu ? PtAufteilModus::Buchung : PtAufteilModus::Tag;
    m_a.pers_nr = pcPers_nr;
    m_a.datum = pdDatum;
    // Thirty blanks stand for no order. Init replaces them in the Umbuchen and Buchung modes,
    // while Tag keeps them.
    m_a.auft_nr = QString(30, u' ');
    for (int i = 0; i < kZeilen; ++i)
        m_a.zeilen.append(PtAufteilZeile{});

    txtcboZkto_nr = new QComboBox(this);
    txtcboZkto_nr->setObjectName(QStringLiteral("txtcboZkto_nr"));
    txtcboZkto_nr->setEnabled(false);
    txtWert = new QLineEdit(this);
    txtWert->setObjectName(QStringLiteral("txtWert"));
    txtWert->setReadOnly(true);
    GridSplitt = new QTableWidget(kZeilen, 3, this);
    GridSplitt->setObjectName(QStringLiteral("GridSplitt"));
    GridSplitt->setHorizontalHeaderLabels({QStringLiteral("Zkto"), QStringLiteral("Zeitkonto"), QStringLiteral("Wert")});
    GridSplitt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridSplitt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridSplitt->verticalHeader()->setVisible(false);
    for (int i = 0; i < kZeilen; ++i) {
        auto *nummer = new QComboBox(GridSplitt);
        auto *name = new QComboBox(GridSplitt);
        m_nummern.append(nummer);
        m_namen.append(name);
        GridSplitt->setCellWidget(i, 0, nummer);
        GridSplitt->setCellWidget(i, 1, name);
        GridSplitt->setItem(i, 2, new QTableWidgetItem(stunden(0, 8)));
        // The activated signal comes from a user's choice only, so the setCurrentIndex calls
        // inside setKonto do not lead back here.
        for (QComboBox *c : {nummer, name})
            connect(c, &QComboBox::activated, this, [this, i, c](int) { setKonto(i, c->currentData().toString()); });
    }
    // Connected after the start values stand in the grid, so building it does not run setWert.
    connect(GridSplitt, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_laden && item->column() == 2)
            setWert(item->row(), glListVal(item->text()));
    });
    auto *gruppe =
        vz::pt::form::weiterAbbrechen(this, butWeiter, butAbbrechen, [this] { Weiter(); }, [this] { Abbrechen(); });

    const bool umbuchen = m_a.modus == PtAufteilModus::Umbuchen;
    const int oben = umbuchen ? 40 : 8;
    resize(420, oben + 226);
    txtcboZkto_nr->setGeometry(10, 10, 280, 22);
    txtWert->setGeometry(300, 10, 110, 22);
    txtcboZkto_nr->setVisible(umbuchen);
    txtWert->setVisible(umbuchen);
    GridSplitt->setGeometry(10, oben, 400, 182);
    GridSplitt->setColumnWidth(0, 90);
    GridSplitt->setColumnWidth(1, 210);
    GridSplitt->setColumnWidth(2, 80);
    gruppe->setGeometry(200, oben + 190, 210, 28);
}

betaspli::~betaspli() = default;

bool betaspli::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::mt::Kontext k(*s);
    if (m_a.modus == PtAufteilModus::Buchung) {
        vz::db::Cursor *b = s->cursor(QStringLiteral("curtempAuftTagPers"));
        // The caller's current row decides which booking is meant; a row with a blank auft_nr
        // counts as no booking too.
        if (!b || !b->onRow() || b->value(QStringLiteral("auft_nr")).toString().trimmed().isEmpty()) {
            glMeldung(QStringLiteral("Die Person hat an diesem Tag keine Buchung!"));
            return false;
        }
        m_a.auft_nr = ptBuchungsSchluessel(b->value(QStringLiteral("auft_nr")).toString(),
                                           b->value(QStringLiteral("disp_nr")).toDouble());
    }
    if (m_a.modus == PtAufteilModus::Umbuchen) {
        vz::db::Cursor *z = s->cursor(QStringLiteral("curtempZeitwertTagPers"));
        if (!z || !z->onRow())
            return false;
        m_a.quelle = z->value(QStringLiteral("zkto_nr")).toString();
        m_a.quelleStunden = z->value(QStringLiteral("summe")).toDouble();
        m_a.auft_nr = z->value(QStringLiteral("auft_nr")).toString().leftJustified(30, u' ', true);
        // The display box takes the accounts of the Tag mode, while the grid gets those of the
        // actual mode and source. Numbers are compared padded to 10; a source that is not in the
        // list leaves the box without a selection.
        for (const PtKonto &konto : ptAufteilKonten(k, PtAufteilModus::Tag))
            txtcboZkto_nr->addItem(konto.bez, konto.zkto_nr);
        txtcboZkto_nr->setCurrentIndex(txtcboZkto_nr->findData(vz::db::trimRight(m_a.quelle).leftJustified(10)));
    }
    m_konten = ptAufteilKonten(k, m_a.modus, m_a.quelle);
    for (int i = 0; i < kZeilen; ++i) {
        // This empty first entry is what setKonto finds when a line's account is cleared.
        m_nummern[i]->addItem(QString(), QString());
        m_namen[i]->addItem(QString(), QString());
        for (const PtKonto &konto : m_konten) {
            m_nummern[i]->addItem(konto.zkto_nr.trimmed() + QStringLiteral("  ") + konto.bez, konto.zkto_nr);
            m_namen[i]->addItem(konto.bez, konto.zkto_nr);
        }
    }
    restZeigen();
    butWeiter->setEnabled(nStatus == 2);
    return true;
}

// Looks the number up in the padded form the entries carry: "12" becomes "12" and eight blanks,
// while blanks alone become the empty entry. The boxes and m_a change only after the lookup
// succeeded, so a refused account leaves the line as it was.
bool betaspli::setKonto(int zeile, const QString &pcZkto_nr)
{
    if (zeile < 0 || zeile >= kZeilen)
        return false;
    const QString nr = pcZkto_nr.trimmed().isEmpty() ? QString() : vz::db::trimRight(pcZkto_nr).leftJustified(10);
    const int i = m_nummern[zeile]->findData(nr);
    if (i < 0)
        return false;
    m_nummern[zeile]->setCurrentIndex(i);
    m_namen[zeile]->setCurrentIndex(m_namen[zeile]->findData(nr));
    m_a.zeilen[zeile].zkto_nr = nr;
    restZeigen();
    return true;
}

// When ptAufteilWert refuses the value, m_a keeps its hours and they are written back into the
// cell, so the grid does not show an amount that would not be saved.
bool betaspli::setWert(int zeile, double pnStunden)
{
    if (zeile < 0 || zeile >= kZeilen)
        return false;
    QString fehler;
    const auto wert = ptAufteilWert(pnStunden, &fehler);
    if (wert)
        m_a.zeilen[zeile].stunden = *wert;
    else
        glMeldung(fehler);
    // Without this mark setText would raise itemChanged and call setWert again from within itself.
    m_laden = true;
    GridSplitt->item(zeile, 2)->setText(stunden(m_a.zeilen[zeile].stunden, 8));
    m_laden = false;
    restZeigen();
    return wert.has_value();
}

double betaspli::wert(int zeile) const
{
    return zeile >= 0 && zeile < kZeilen ? m_a.zeilen[zeile].stunden : 0;
}

void betaspli::restZeigen()
{
    txtWert->setText(stunden(ptAufteilRest(m_a), 9));
}

bool betaspli::Weiter()
{
    if (nStatus != 2)
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    bool ok;
    {
        // The context lives for the save only and is gone before Verlassen closes the form.
        vz::mt::Kontext k(*s);
        ok = ptAufteilungSpeichern(k, m_a);
    }
    if (!ok)
        return false;
    m_ergebnis = true;
    Verlassen();
    return true;
}

void betaspli::Abbrechen()
{
    // m_ergebnis starts as true; this is the only place that turns it to false.
    m_ergebnis = false;
    Verlassen();
}
