/*
 * Collects the material and outside invoices charged to one person and shows them in a selection
 * list that cannot select anything. The constructor describes the list to the base class and turns
 * off the continue button. ListboxFuellen then runs two queries, one per kind of charge, and sends
 * their rows through the same lambda so that both share one cell layout with a hidden date key.
 */
#include "forms/personal/toakveaw.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/projekt/startdienste.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/glutil/gltext.h"

#include <cmath>

toakveaw::toakveaw(const QString &persNr, const QString &name, QWidget *parent)
    : frmauswahl(QStringLiteral("toakveaw"), parent), m_persNr(persNr.leftJustified(10).left(10))
{
    setObjectName(QStringLiteral("toakveaw"));
    vz::kl::Auswahlbeschreibung b;
    b.name = QStringLiteral("toakveaw");
    b.titel = QStringLiteral("Ausgabe: Arbeitskleidung / Material  ") + name;
    b.programmname = QStringLiteral("toakveaw");
    b.tabellen = {QStringLiteral("auftdisp"), QStringLiteral("auftarti"), QStringLiteral("artieinh"),
                  QStringLiteral("auftrech")};
    // The fourth width is 0 and its heading empty: that cell holds the sort key and stays out of
    // sight.
    b.breiten = QStringLiteral("80,90,400,0");
    b.kopf = {QStringLiteral("Datum"), QStringLiteral("Menge"), QStringLiteral("Bezeichnung"), QString()};
    b.nichtGefunden =
        QStringLiteral("Es sind keine Ausgaben für Arbeitskleidung / Material für diesen Mitarbeiter gebucht!");
    b.musterNie = true;
    b.einzelZeigen = true;
    beschreibungSetzen(b);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    olelistbox *liste = auswahlListe();
    liste->setTipstextinhalt({ZDatum, ZMenge, ZText});
    // a sort by the date column sorts by the hidden key
    connect(liste, &olelistbox::PreSort, this, [liste](int spalte) {
        // The visible date is day-first text, which would not sort by time, so the sort is moved
        // to the key column.
        if (spalte == ZDatum)
            liste->SortNewColumn(ZSortierung);
    });
    Butweiterabbrechen1->Command1->hide();
    Butweiterabbrechen1->Command1->setEnabled(false);
}

// llround rounds halves away from zero: 2.5 with unit "Stk " gives "3 Stk", and -2.5 gives "-3
// Stk".
QString toakveaw::mengenText(double menge, const QString &einheit)
{
    return QString::number(static_cast<qint64>(std::llround(menge))) + QLatin1Char(' ') + einheit.trimmed();
}

int toakveaw::ListboxFuellen()
{
    olelistbox *liste = auswahlListe();
    liste->ClearList();
    liste->setSortColumn(ZSortierung);
    const auto zeile = [liste](const QDate &d, const QString &menge, const QString &text) {
        // Cells are joined by line feeds, so a line feed inside a text would shift the cells after
        // it, the sort key included. As yyyyMMdd, 20240131 stands before 20240201.
        liste->AddItem(QStringList{vz::datumText(d), menge, text, d.toString(QStringLiteral("yyyyMMdd"))}.join(
            QLatin1Char('\n')));
    };
    // The trimmed number meets rtrim(pers_nr) in both queries, so padding on either side does not
    // matter.
    const QString nr = m_persNr.trimmed();
    for (const QList<QVariant> &z : abfragen(
             QStringLiteral("SELECT a.\"dispdat\", a.\"liefermenge\", a.\"einheit\", a.\"bez\" FROM {auftdisp} d "
                            "JOIN {auftarti} a ON a.\"auft_nr\" = d.\"auft_nr\" AND a.\"disp_nr\" = d.\"disp_nr\" "
                            "WHERE rtrim(d.\"pers_nr\", ' ') = ? AND d.\"ematkostbg\" <> 0 "
                            "ORDER BY d.\"auft_nr\", d.\"disp_nr\", a.\"lfd_nr\""),
             {nr}))
        zeile(z.value(0).toDate(), mengenText(z.value(1).toDouble(), bheinheit(z.value(2).toDouble())),
              z.value(3).toString().trimmed());
    for (const QList<QVariant> &z : abfragen(
             QStringLiteral("SELECT r.\"dispdat\", d.\"text\" FROM {auftdisp} d "
                            "JOIN {auftrech} r ON r.\"auft_nr\" = d.\"auft_nr\" AND r.\"disp_nr\" = d.\"disp_nr\" "
                            "WHERE rtrim(d.\"pers_nr\", ' ') = ? AND d.\"efrekostbg\" <> 0 "
                            "ORDER BY d.\"auft_nr\", d.\"disp_nr\""),
             {nr}))
        zeile(z.value(0).toDate(), QString(), glMemofilter(z.value(1).toString()).left(100));
    return liste->ListCount();
}

// There is nothing to hand back, so continuing ends the form the same way as cancelling.
void toakveaw::Weiter()
{
    Abbrechen();
}

void toakveawAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("toakveaw"), [](const QVariantList &argumente) {
        toakveaw form(argumente.value(0).toString(), argumente.value(1).toString());
        vz::ui::formRunner().runModal(form);
    });
}
