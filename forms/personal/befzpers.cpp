/*
 * Plans absences by half day for one person over a date range and shows leave and balance figures
 * next to the year grid. The base form drives the work through the overridden hooks: personLaden
 * fills the half-day lists and the old balance, planZeigen repaints grid and figures,
 * planSchreiben books or clears the range. The hooks that touch the database build a
 * vz::mt::Kontext on the session from datensitzung() and stop early without one. The calculation
 * and the booking themselves lie in the pt functions; this code collects their input and paints
 * their results.
 */
#include "forms/personal/befzpers.h"

#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/projekt/fehlzeit.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "klassen/projekt/zsontag.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/farbtext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/personaltag/urlaubsplanung.h"
#include "programs/umgebung/umgebung.h"

#include <QGroupBox>
#include <QLocale>
#include <QPalette>

namespace {

// Stands in for a special day whose colour text yields no colour, so a planned half is still
// visible in the grid.
const QColor kGruen(0, 255, 0);

// An invalid date gives an empty text, so a tooltip built with it simply ends after "bis".
QString datumText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QGroupBox *kasten(QWidget *form, const QString &titel, int x, int y, int breite, int hoehe)
{
    auto *k = new QGroupBox(titel, form);
    k->setGeometry(x, y, breite, hoehe);
    return k;
}

// The position counts from the top left corner of the box, not of the form. The field is read-only
// because its value is set by figurSetzen alone.
geteingabefeld *figur(QWidget *kasten, const char *name, int x, int y)
{
    auto *f = new geteingabefeld(kasten);
    f->setObjectName(QString::fromLatin1(name));
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight);
    f->setGeometry(x, y, 64, 22);
    return f;
}

void beschriftung(QWidget *kasten, const char *text, int x, int y, int breite = 60)
{
    auto *l = new labfuehrungstext(QString::fromUtf8(text), kasten);
    l->setGeometry(x, y, breite, 20);
}

} // namespace

// Static because the constructor passes the result to the base class before the object itself
// exists; it must not touch members.
Jahresplanungsart Planungurlaub::planungsart()
{
    Jahresplanungsart a;
    a.formklasse = QStringLiteral("Planungurlaub");
    a.caption = QStringLiteral("Planung Urlaub");
    a.programmname = QStringLiteral("befzpers");
    a.hilfedokument = QStringLiteral("06_PlanungUrlaub.pdf");
    a.logBuchen = QStringLiteral("Sondertage eingetragen: ");
    a.logLoeschen = QStringLiteral("Sondertage geloescht: ");
    a.loeschen = true;
    a.personGesperrtIn = {QStringLiteral("VR_BUCHEN"), QStringLiteral("VR_PLANUNG"), QStringLiteral("VR_PERSINF")};
    a.personInInit = false;
    a.festeZellen = false;
    a.neuSperrtPerson = false;
    return a;
}

// Relies on the base constructor having built the grid, the buttons and the cursor list. Cursors
// named in the list are replaced in place by buffered ones; the others stay as the base entered
// them.
Planungurlaub::Planungurlaub(const JahresplanungAufruf &aufruf, QWidget *parent)
    : frmjahresplanung(planungsart(), aufruf, parent)
{
    // what a run writes, in the form's buffers until it saves them in one transaction
    for (vz::db::CursorObject &c : DataEnvironment().cursors())
        for (const auto &[name, tag] : {std::pair{"pers", "pers_1"}, std::pair{"zpla", "zpla_1"},
                                        std::pair{"zeitwert", "zeitwert_1"}, std::pair{"purl", "purl_1"},
                                        std::pair{"info", ""}})
            if (c.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                c = tabellenobjekt(QString::fromLatin1(name), QString::fromLatin1(tag), true);

    // the boxes right of the range, above the grid's buttons
    const int rechts = raster->x() + raster->width();
    // The boxes start 34 pixels below the top edge of Command1 and are 76 high, and the form ends
    // 10 below them. With Command1 at 500 they span 534 to 610 and the form becomes 620 high.
    const int unten = Command1->y();
    QGroupBox *grund = kasten(this, QStringLiteral(" Fehlgrund "), 10, unten + 34, 290, 76);
    fehlzeit1 = new fehlzeit(grund);
    fehlzeit1->setObjectName(QStringLiteral("fehlzeit1"));
    fehlzeit1->setGeometry(8, 18, 274, 52);

    QGroupBox *urlaub = kasten(this, QStringLiteral(" Urlaub "), 310, unten + 34, 170, 76);
    beschriftung(urlaub, "Anspruch", 8, 20);
    txtSonder1 = figur(urlaub, "txtSonder1", 96, 18);
    beschriftung(urlaub, "Rest", 8, 46);
    txtRest = figur(urlaub, "txtRest", 96, 44);

    QGroupBox *saldo = kasten(this, QStringLiteral(" Saldo "), 490, unten + 34, 170, 76);
    beschriftung(saldo, "bis heute", 8, 20);
    txtSaldoAlt = figur(saldo, "txtSaldoAlt", 96, 18);
    txtSaldoNeu = figur(saldo, "txtSaldoNeu", 96, 44);
    QGroupBox *saldo2 = kasten(this, QStringLiteral(" Saldo 2 "), 670, unten + 34, 170, 76);
    beschriftung(saldo2, "bis heute", 8, 20);
    txtSaldoAlt2 = figur(saldo2, "txtSaldoAlt2", 96, 18);
    txtSaldoNeu2 = figur(saldo2, "txtSaldoNeu2", 96, 44);
    txtSaldoAlt->setToolTip(QStringLiteral("Saldo ALT berechnet bis ") + datumText(dDatum));
    txtSaldoNeu->setToolTip(QStringLiteral("Saldo NEU berechnet bis ") + datumText(dDatumBis));
    txtSaldoAlt2->setToolTip(txtSaldoAlt->toolTip());
    txtSaldoNeu2->setToolTip(txtSaldoNeu->toolTip());
    // The form is only ever widened here: it keeps its width unless the grid's right edge plus 10
    // needs more.
    resize(std::max(width(), rechts + 10), unten + 34 + 76 + 10);
}

Planungurlaub::~Planungurlaub() = default;

// Asks for the running program on each call, ignoring case, so no state has to be kept in step.
bool Planungurlaub::nurAnzeigen() const
{
    return vz::kl::laufendesProgramm().compare(QStringLiteral("VR_PERSINF"), Qt::CaseInsensitive) == 0;
}

bool Planungurlaub::datumsfelderFreigeben() const
{
    return !nurAnzeigen();
}

// The locks come after the base call so that nothing it does to these controls can undo them. The
// two date fields match the answer of datumsfelderFreigeben.
void Planungurlaub::firstShown()
{
    frmjahresplanung::firstShown();
    if (nurAnzeigen()) {
        for (QWidget *w : std::initializer_list<QWidget *>{Command1, Command2, fehlzeit1->getZson_nr1,
                                                            fehlzeit1->getZson_nr2, getVonDatum, getBisDatum})
            w->setEnabled(false);
    }
}

// The key is padded with blanks to 10 places: "U" becomes "U" and nine blanks. An empty choice
// becomes ten blanks, the same value a deletion run passes. A half other than 1 reads the second
// list.
QString Planungurlaub::zson(int haelfte) const
{
    const getcombobox *c = haelfte == 1 ? fehlzeit1->getZson_nr1 : fehlzeit1->getZson_nr2;
    return vz::db::padText(c->wert().toString().trimmed(), 10);
}

// Leave figures get one decimal, balances two, in German notation: -3.5 shows as "-3,5" in txtRest
// and as "-3,50" in txtSaldoNeu. The colour follows the unrounded value, so -0.004 is red although
// it rounds to zero; zero itself is blue.
void Planungurlaub::figurSetzen(geteingabefeld *feld, double wert)
{
    const int stellen = feld == txtSonder1 || feld == txtRest ? 1 : 2;
    feld->setWert(QLocale(QLocale::German).toString(wert, 'f', stellen));
    QPalette p = feld->palette();
    p.setColor(QPalette::Text, wert < 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
    feld->setPalette(p);
}

// Answers false only when there is no session. A day without a plan row is no failure.
bool Planungurlaub::personLaden()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    const auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"zson_nr1\", \"zson_nr2\" FROM {zpla} WHERE "
                                                         "\"pers_nr\" = ? AND \"datum\" = ?"),
                                          {cPers_nr.trimmed(), dDatum}));
    // A failed query and an empty result are treated alike: both lists keep their present choice.
    if (r && !r->rows.isEmpty()) {
        fehlzeit1->getZson_nr1->setWert(r->rows.front().value(0).toString().trimmed());
        fehlzeit1->getZson_nr2->setWert(r->rows.front().value(1).toString().trimmed());
    }
    vz::mt::Kontext k(*s);
    // Start and end are both dDatum because only the old balance is taken from this result; the
    // figures for the range follow in UrlaubZeigen.
    const PtUrlaubsfiguren f = ptUrlaubsfiguren(k, cPers_nr, jahr(), dDatum, dDatum);
    figurSetzen(txtSaldoAlt, f.saldoAlt);
    if (f.zweiterSaldo)
        figurSetzen(txtSaldoAlt2, f.saldoAlt2);
    return true;
}

void Planungurlaub::planZeigen(const QString &pcPers_nr, int pnJahr)
{
    UrlaubZeigen(pcPers_nr, pnJahr);
}

// The grid is emptied before the checks, so an empty person or a missing session leaves a blank
// year, not the previous person's plan. The loop covers 31 days in each month, so zelle must also
// return a cell for days such as 30 February.
void Planungurlaub::UrlaubZeigen(const QString &pcPers_nr, int pnJahr)
{
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t)
            raster->zelle(m, t)->leeren();
    const auto s = datensitzung();
    if (!s || pcPers_nr.trimmed().isEmpty())
        return;
    vz::mt::Kontext k(*s);
    const PtUrlaubsfiguren f = ptUrlaubsfiguren(k, pcPers_nr, pnJahr, dDatum, dDatumBis);
    figurSetzen(txtSonder1, f.anspruch);
    figurSetzen(txtRest, f.rest);
    figurSetzen(txtSaldoNeu, f.saldoNeu);
    if (f.zweiterSaldo)
        figurSetzen(txtSaldoNeu2, f.saldoNeu2);
    // Each entry covers one half, so a day planned with two different special days arrives as two
    // entries and gets two colours. The halves without an entry stay as leeren left them.
    for (const PtHalbtag &h : ptUrlaubsplanJahr(k, pcPers_nr, pnJahr)) {
        zsontag *z = raster->zelle(h.tag.month(), h.tag.day());
        zsonhalbtag *halb = h.haelfte == 1 ? z->Zsonhalbtag1 : z->Zsonhalbtag2;
        halb->setBackColor(vz::ui::farbeAusText(h.farbe).value_or(kGruen));
        halb->setToolTip(h.text);
        halb->cWerBinIch = h.text;
    }
}

// Deleting is the same run with blanks for both halves and loeschlauf set. The range comes from
// the arguments, while the person, the year and dDatum come from the form.
bool Planungurlaub::planSchreiben(const QDate &von, const QDate &bis, bool loeschen)
{
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::mt::Kontext k(*s);
    PtUrlaubsplanung lauf;
    lauf.pers_nr = cPers_nr;
    lauf.von = von;
    lauf.bis = bis;
    lauf.zson1 = loeschen ? QString(10, u' ') : zson(1);
    lauf.zson2 = loeschen ? QString(10, u' ') : zson(2);
    lauf.loeschlauf = loeschen;
    lauf.jahr = jahr();
    lauf.datum = dDatum;
    return ptUrlaubsplanungBuchen(k, lauf);
}

// Only the range and, for a booking, the two keys go into the text. For a deletion the keys stay
// at their defaults, unlike the ten blanks in planSchreiben.
QString Planungurlaub::logText(const QDate &von, const QDate &bis, bool loeschen) const
{
    PtUrlaubsplanung lauf;
    lauf.von = von;
    lauf.bis = bis;
    if (!loeschen) {
        lauf.zson1 = zson(1);
        lauf.zson2 = zson(2);
    }
    return ptUrlaubsplanungLogtext(lauf);
}

// The name equals programmname in planungsart(); change both together.
void befzpersAnmelden()
{
    jahresplanungAnmelden<Planungurlaub>(QStringLiteral("befzpers"));
}
