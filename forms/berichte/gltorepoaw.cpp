/*
 * Offers the lines of a layout text as a list to choose from: the constructor sets up the columns,
 * ListboxFuellen fills them from the text and schluessel turns one row into its part of the
 * answer.
 */
#include "forms/berichte/gltorepoaw.h"

#include "forms/berichte/berichtskatalog.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"

namespace {

// Columns: 1 description, 2 layout name, 3 the line's place (hidden; the
// list keeps the order of the text).
constexpr int kName = 2;
constexpr int kPlatz = 3;

} // namespace

gltorepoaw::gltorepoaw(const QString &pcBerichte, QWidget *parent)
    : frmauswahl(QStringLiteral("gltorepoaw"), parent), m_berichte(pcBerichte)
{
    setObjectName(QStringLiteral("gltorepoaw"));
    setWindowTitle(QStringLiteral("Formularauswahl"));
    listeAnlegen(3, QStringLiteral("250,150,0"), true);
    // Sorted as a number, place 10 comes after 9; as text it would come before 2.
    oleListbox->setColumnType(kPlatz, olelistbox::Spaltenart::Zahl);
    schluesselSpalte = kName;
}

int gltorepoaw::ListboxFuellen()
{
    oleListbox->ClearList();
    oleListbox->setSortColumn(kPlatz);
    int n = 0;
    for (const QString &zeile : glRepoZeilen(m_berichte)) {
        if (zeile.trimmed().isEmpty())
            continue;
        const qsizetype semikolon = zeile.indexOf(QLatin1Char(';'));
        const QString name = (semikolon < 0 ? zeile : zeile.left(semikolon)).trimmed();
        const QString beschreibung = semikolon < 0 ? name : zeile.mid(semikolon + 1).trimmed();
        // The counter rises only for lines that are added, so the last place equals the returned
        // count: three lines with an empty one in the middle give places 1 and 2 and the result 2.
        oleListbox->AddItem(QStringList{beschreibung, name, QString::number(++n)}.join(olelistbox::breakchar()));
    }
    return n;
}

QString gltorepoaw::schluessel(int zeile) const
{
    return oleListbox->CellText(zeile, kName).trimmed() + QLatin1Char('\r');
}

void gltorepoawWaehlen(const QString &pcBerichte)
{
    gltorepoaw form(pcBerichte);
    vz::ui::formRunner().runModal(form);
}
