/*
 * Closes a period in one of two modes fixed at construction: the weekly close ("WZ") or the change
 * of the booking period ("B"). Init() reads the stored dates from {info} and fills the labels,
 * Weiter() hands the work to the mt functions, and the form is left after that single run. In the
 * weekly close, Weiter() supplies two callbacks, one showing the rows in the modal grid vepebukz
 * and one previewing the protocol. The grid and its caller share one list of rows, into which
 * vepebukz::escape() writes the edited flags.
 */
#include "forms/zeit/vepebu.h"

#include "klassen/glbericht/berichtlauf.h"
#include "klassen/glbericht/berichtsdienste.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/mtutil/mtzeitwert.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>

namespace {

// Used doubled in the messages, so that a blank line separates their two sentences.
const QString kCr = QStringLiteral("\r");

// An invalid date gives an empty text, so callers can pass missing dates straight to a label.
QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd.MM.yyyy") : QString();
}

// Reads one date column from the first row of {info}. A failed query, an empty table and an empty
// field all give an invalid date, and only the failed query has been reported by then. The column
// name goes into the SQL text as it stands, so pass literals only.
QDate infoDatum(vz::db::Session &s, const char *feld)
{
    auto r = s.query(vz::db::Query(QStringLiteral("SELECT \"%1\" FROM {info}").arg(QLatin1String(feld))));
    if (!r) {
        glDatenfehler(r.error());
        return {};
    }
    return r->rows.isEmpty() ? QDate() : r->rows.front().value(0).toDate();
}

// Two decimals with a point, whatever the locale: 7.5 becomes "7.50".
QString stunden(double h)
{
    return QString::number(h, 'f', 2);
}

} // namespace

void vepebuAnmelden()
{
    // The form lives on the stack of this lambda, so runModal() must not return before the form is
    // finished with. Without an argument, value(0) yields an empty text and the form opens in mode
    // "B".
    vz::kl::formAnmelden(QStringLiteral("vepebu"), [](const QVariantList &argumente) {
        vepebu form(argumente.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}

// Normalises the mode once, so that later code need only compare with two values: " wz " becomes
// "WZ", anything else becomes "B".
vepebu::vepebu(const QString &pcArt, QWidget *parent)
    : frmbasisform(QStringLiteral("vepebu"), parent),
      cArt(pcArt.trimmed().toUpper() == u"WZ" ? QStringLiteral("WZ") : QStringLiteral("B"))
{
    const bool woche = cArt == u"WZ";
    setWindowTitle(woche ? QStringLiteral("Abschluß Wochen / Zeiterfassung") : QStringLiteral("Buchungszeitraum"));
    setModal(true);
    cProgrammname = QStringLiteral("vepebu");

    vz::db::CursorObject info;
    info.name = QStringLiteral("info");
    info.cursorSource = QStringLiteral("info");
    info.database = vz::db::kDatabaseFile;
    DataEnvironment().cursors().append(info);

    fraPeriode = new QGroupBox(woche ? QStringLiteral("Letzte Periode:") : QStringLiteral("Abgeschlossene Periode:"), this);
    fraPeriode->setObjectName(QStringLiteral("fraPeriode"));
    labVon = new labfuehrungstext(fraPeriode);
    labVon->setObjectName(QStringLiteral("labVon"));
    labBis = new labfuehrungstext(fraPeriode);
    labBis->setObjectName(QStringLiteral("labBis"));
    labVon->setGeometry(12, 24, 90, 20);
    labBis->setGeometry(130, 24, 90, 20);

    fraNeu = new QGroupBox(QStringLiteral("Neue Periode:"), this);
    fraNeu->setObjectName(QStringLiteral("fraNeu"));
    labNeuVon = new labfuehrungstext(fraNeu);
    labNeuVon->setObjectName(QStringLiteral("labNeuVon"));
    labNeuBis = new labfuehrungstext(fraNeu);
    labNeuBis->setObjectName(QStringLiteral("labNeuBis"));
    labNeuVon->setGeometry(12, 24, 90, 20);
    labNeuBis->setGeometry(130, 24, 90, 20);
    // This group and the month and year row below overlap in the layout, so only one of them may
    // be visible in a given mode.
    fraNeu->setVisible(woche);

    labNeuerZeitraum = new labfuehrungstext(QStringLiteral("Neuer Buchungszeitraum ab "), this);
    labNeuerZeitraum->setObjectName(QStringLiteral("labNeuerZeitraum"));
    cboMonat = new getcbomonat(this);
    cboMonat->setObjectName(QStringLiteral("cboMonat"));
    cboJahr = new getcbojahr(this);
    cboJahr->setObjectName(QStringLiteral("cboJahr"));
    for (QWidget *w : std::initializer_list<QWidget *>{labNeuerZeitraum, cboMonat, cboJahr})
        w->setVisible(!woche);
    // These also fire while Init() presets the boxes, when year and month may not belong together
    // yet; bisAnzeigen() only sets a label, so the intermediate state does no harm.
    connect(cboMonat, &QComboBox::currentIndexChanged, this, [this] { bisAnzeigen(); });
    connect(cboJahr, &QComboBox::currentIndexChanged, this, [this] { bisAnzeigen(); });

    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });

    resize(380, 200);
    fraPeriode->setGeometry(10, 10, 240, 56);
    fraNeu->setGeometry(10, 74, 240, 56);
    labNeuerZeitraum->setGeometry(10, 84, 160, 20);
    cboMonat->setGeometry(170, 80, 100, 24);
    cboJahr->setGeometry(275, 80, 80, 24);
    butWeiterAbbrechen->setGeometry(160, 156, 210, 32);
}

vepebu::~vepebu() = default;

// The first day of the chosen month, or an invalid date unless the month is 1 to 12 and the year
// positive.
QDate vepebu::neuerBeginn() const
{
    const int jahr = cboJahr->wert().toInt();
    const int monat = cboMonat->monat();
    return monat >= 1 && monat <= 12 && jahr > 0 ? QDate(jahr, monat, 1) : QDate();
}

// The closed period ends the day before the new one begins: March 2026 chosen shows 28.02.2026. An
// invalid start leaves the label empty.
void vepebu::bisAnzeigen()
{
    if (cArt == u"B")
        labBis->setCaption(datumText(neuerBeginn().addDays(-1)));
}

bool vepebu::Init()
{
    if (!frmbasisform::Init())
        return false;
    vz::db::Session &s = *datensitzung();
    if (cArt == u"WZ") {
        const QDate wvon = infoDatum(s, "wvondat");
        const QDate wbis = infoDatum(s, "wbisdat");
        labVon->setCaption(datumText(wvon));
        labBis->setCaption(datumText(wbis));
        {
            // The inner block ends the Kontext once the date is computed, before a message can be
            // shown.
            vz::mt::Kontext k(s);
            dNeuBisDat = mt_WoPeab_Bis(k, 2);
        }
        // The new period follows without a gap: an old end of 08.03.2026 gives 09.03.2026.
        labNeuVon->setCaption(datumText(wbis.isValid() ? wbis.addDays(1) : QDate()));
        labNeuBis->setCaption(datumText(dNeuBisDat));
        if (!dNeuBisDat.isValid()) {
            glMeldung(QStringLiteral("Das Bis-Datum für das Periodenende wurden nicht korrekt ermittelt!") + kCr + kCr
                      + QStringLiteral("Der Periodenabschluss kann nicht durchgeführt werden."));
            // The form still opens and shows the old period, but the close can't be started.
            butWeiterAbbrechen->Command1->setEnabled(false);
        }
        return true;
    }
    // Without a stored start there is nothing to derive a proposal from, so Init() answers false.
    m_von = infoDatum(s, "bvondatum");
    if (!m_von.isValid()) {
        glMeldung(QStringLiteral("Es ist keine Buchungsperiode in den Einstellungen hinterlegt.") + kCr + kCr
                  + QStringLiteral("Das Programm wird beendet!"));
        return false;
    }
    labVon->setCaption(datumText(m_von));
    const QDate neu = mtBuchungszeitraumVorschlag(m_von);
    cboJahr->setWert(neu.year());
    cboMonat->setMonat(neu.month());
    // Needed because the boxes signal only a changed index; if the proposal matches what they
    // already show, nothing else would fill labBis.
    bisAnzeigen();
    return true;
}

// Does nothing unless nStatus is 2. Otherwise it runs the close for the mode and then leaves the
// form, even when a failure was reported.
void vepebu::Weiter()
{
    if (nStatus != 2)
        return;
    vz::db::Session &s = *datensitzung();
    {
        // Confined to this block, so the Kontext is gone before Verlassen() runs.
        vz::mt::Kontext k(s);
        if (cArt == u"B") {
            bisAnzeigen();
            mtBuchungszeitraumUmstellen(k, neuerBeginn(), vz::Clock::today()); // reports its failures
        } else if (dNeuBisDat.isValid()) {
            // The grid changes the passed list in place, so the edited flags are there for the
            // caller when this returns.
            const auto wahl = [this](QList<MtWochenzeile> &zeilen) {
                vepebukz grid(zeilen, this);
                bhWartenFenster(mtWochenabschlussHinweis());
                vz::ui::formRunner().runModal(grid);
                bhWartenFenster(QString(), 0);
            };
            // Answers true only if the preview did not fail. The list parameter is unnamed because
            // the report takes its rows from the cursor curWoPeAb, which must exist by then;
            // curInfo adds only title and period.
            const auto druck = [this, &s](const QString &layout, const QList<MtWochenzeile> &, const QDate &von,
                                          const QDate &bis) {
                // the one-row head of the protocol
                if (s.cursor(QStringLiteral("curInfo")))
                    s.close(QStringLiteral("curInfo"));
                auto kopf = s.createCursor(QStringLiteral("curInfo"),
                                           QStringLiteral("titel C(60), vondatum D, bisdatum D"));
                if (!kopf) {
                    glDatenfehler(kopf.error());
                    return false;
                }
                if (const vz::db::Status st = (*kopf)->append(
                        {{QStringLiteral("titel"), QStringLiteral("Protokoll Buchugen Periodenabschluß: ")},
                         {QStringLiteral("vondatum"), von},
                         {QStringLiteral("bisdatum"), bis}});
                    !st) {
                    glDatenfehler(st.error());
                    // From its creation on, curInfo is closed on each way out, here and after the
                    // preview.
                    s.close(QStringLiteral("curInfo"));
                    return false;
                }
                // the protocol in the maximised preview, printed from there
                bool gedruckt = false;
                // Prepare, run and preview depend on each other; the first failure is reported and
                // leaves gedruckt false.
                if (auto lauf = glBerichtLauf::vorbereiten(s, layout, QStringLiteral("curWoPeAb")); !lauf) {
                    glFehler(lauf.error());
                } else if (auto dokument = lauf->report().run(); !dokument) {
                    glFehler(dokument.error());
                } else {
                    const vz::report::Outcome o = vz::kl::berichtsvorschauZeigen(*dokument, this);
                    if (o.state == vz::report::Outcome::State::Failed)
                        glFehler(o.message);
                    // Every state except Failed counts as printed.
                    gedruckt = o.state != vz::report::Outcome::State::Failed;
                }
                s.close(QStringLiteral("curInfo"));
                return gedruckt;
            };
            mtWochenabschlussWeiter(k, dNeuBisDat, wahl, druck); // reports its failures
        }
    }
    Verlassen();
}

// ------------------------------------------------------------ the flag grid

vepebukz::vepebukz(QList<MtWochenzeile> &zeilen, QWidget *parent)
    : frmbasisform(QStringLiteral("vepebukz"), parent), m_zeilen(zeilen)
{
    setWindowTitle(QStringLiteral("Abschluß Wochen / Zeiterfassung"));
    setModal(true);
    grdZeilen = new QTableWidget(this);
    grdZeilen->setObjectName(QStringLiteral("grdZeilen"));
    QStringList koepfe{QStringLiteral("Buchen als"), QStringLiteral("Person"), QStringLiteral("Name"),
                       QStringLiteral("Buchen Std.")};
    // With the four leading headings this makes 4 + 6 + 6 = 16 columns, in the order in which
    // Init() builds the cells.
    for (int i = 1; i <= 6; ++i)
        koepfe << QStringLiteral("Woche %1").arg(i);
    for (int i = 1; i <= 6; ++i)
        koepfe << QStringLiteral("Saldo %1").arg(i);
    grdZeilen->setColumnCount(int(koepfe.size()));
    grdZeilen->setHorizontalHeaderLabels(koepfe);
    resize(1000, 500);
}

vepebukz::~vepebukz() = default;

// Uses grdZeilen unchecked, so the constructor must create the grid before any resize.
void vepebukz::resizeEvent(QResizeEvent *e)
{
    frmbasisform::resizeEvent(e);
    grdZeilen->setGeometry(0, 0, width(), height());
}

// Table row r shows m_zeilen[r]. escape() relies on this match, so the rows must not be sorted or
// removed.
bool vepebukz::Init()
{
    if (!frmbasisform::Init())
        return false;
    grdZeilen->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const MtWochenzeile &z = m_zeilen[r];
        QStringList zellen{z.buchenAls, z.pers_nr.trimmed(), z.name, stunden(z.buch_STD)};
        for (double h : z.woche)
            zellen << stunden(h);
        for (double h : z.saldo)
            zellen << stunden(h);
        for (int c = 0; c < zellen.size(); ++c) {
            auto *item = new QTableWidgetItem(zellen[c]);
            // Only column 0, the flag, stays editable.
            if (c != 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdZeilen->setItem(r, c, item);
        }
    }
    grdZeilen->setGeometry(0, 0, width(), height());
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// Copies the flags back before the base class handles the exit; until then edits exist only in the
// table. The texts are taken over unchecked.
void vepebukz::escape()
{
    for (int r = 0; r < m_zeilen.size() && r < grdZeilen->rowCount(); ++r)
        if (const QTableWidgetItem *item = grdZeilen->item(r, 0))
            m_zeilen[r].buchenAls = item->text();
    frmbasisform::escape();
}
