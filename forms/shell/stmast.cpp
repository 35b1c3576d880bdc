/*
 * Shows the rows of table `mast` in a list and keeps that list in step with the table.
 * MaskeFuellen takes a mode letter: "A" rebuilds the list in the order of mast_1, "B" rewrites the
 * selected row, "N" adds a row and selects it. In these modes the cells come from zeilentext,
 * which also computes the hidden key from KeyFeld. "B" and "N" first search the row by its key,
 * because the cells are read from wherever the cursor stands.
 */
#include "forms/shell/stmast.h"

#include "forms/shell/stmastbe.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/keyexpr.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"

namespace {

// List columns count from 1, in the order in which zeilentext joins its cells. SpSchluessel must
// stay last because it also serves as the column count.
enum Spalte { SpForm = 1, SpNummer, SpText, SpAktiv, SpSchluessel };

} // namespace

stmast::stmast(QWidget *parent) : frmstammdaten9(QStringLiteral("stmast"), parent)
{
    setWindowTitle(QStringLiteral("Maskensteuerung"));
    cProgrammname = QStringLiteral("stmast");
    KeyTyp = QStringLiteral("C");
    // STR pads the number with blanks to six places, so 12 becomes four blanks and "12". stmastbe
    // sets the same expression, and the two must stay equal.
    KeyFeld = QStringLiteral("mast_nr+STR(mask_nr,6)");

    vz::db::CursorObject mast;
    mast.name = QStringLiteral("Cursor1");
    mast.database = vz::db::kDatabaseFile;
    mast.cursorSource = QStringLiteral("mast");
    mast.order = QStringLiteral("mast_1");
    mast.buffering = vz::db::Buffering::Table;
    DataEnvironment().cursors().append(mast);
    InitialSelectedAlias = QStringLiteral("mast");

    oleListbox = new olelistboxstammdaten9(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(SpSchluessel);
    oleListbox->setColumnText(SpForm, QStringLiteral("Form"));
    oleListbox->setColumnText(SpNummer, QStringLiteral("Nummer"));
    oleListbox->setColumnText(SpText, QStringLiteral("Text"));
    oleListbox->setColumnText(SpAktiv, QStringLiteral("Aktiv"));
    oleListbox->setColumnWidths(QStringLiteral("120,60,230,50,0"));
    oleListbox->KeySpalte = SpSchluessel;
    oleListbox->setGeometry(10, 40, 470, 340);
    connect(oleListbox, &olelistbox::RightClick, this, [this] { aktion(); });
}

stmast::~stmast() = default;

std::unique_ptr<frmstammdatendetail> stmast::detailErzeugen(const QString &name)
{
    if (name.trimmed().compare(QLatin1String("stmastbe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stmastbe>();
    return frmstammdaten9::detailErzeugen(name);
}

bool stmast::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    MaskeFuellen(QStringLiteral("A"));
    return true;
}

QString stmast::zeilentext(const vz::db::Cursor &c) const
{
    QString schluessel;
    // If KeyFeld cannot be parsed, the key cell stays empty and the row is still listed.
    if (const auto ausdruck = vz::db::KeyExpression::parse(KeyFeld, c.table().fields))
        schluessel = ausdruck->evaluate(c.values()).toString();
    const QStringList zellen{c.value(QStringLiteral("mast_nr")).toString().trimmed(),
                             QString::number(c.value(QStringLiteral("mask_nr")).toInt()),
                             c.value(QStringLiteral("bez")).toString().trimmed(),
                             c.value(QStringLiteral("aktiv")).toBool() ? QStringLiteral("ja") : QStringLiteral("nein"),
                             schluessel};
    return zellen.join(olelistbox::breakchar());
}

void stmast::zeileSchreiben(int zeile, const vz::db::Cursor &c)
{
    const QStringList zellen = zeilentext(c).split(olelistbox::breakchar());
    // The cells count from 0, the list columns from 1.
    for (int i = 0; i < zellen.size(); ++i)
        oleListbox->setCellText(zeile, i + 1, zellen.at(i));
}

bool stmast::MaskeFuellen(const QString &pcModus)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return frmstammdaten9::MaskeFuellen(pcModus);
    if (pcModus == QLatin1String("A")) {
        oleListbox->ClearList();
        // The list is read in key order; the order set before is put back once the rows are read.
        const QString order = c->order();
        (void)c->setOrder(QStringLiteral("mast_1"));
        for (vz::db::Status s = c->first(); s.ok() && c->onRow(); s = c->skip(1))
            oleListbox->AddItem(zeilentext(*c));
        (void)c->setOrder(order);
        if (oleListbox->ListCount() > 0) {
            oleListbox->setListIndex(0);
            emit oleListbox->Click();
        }
    } else if (pcModus == QLatin1String("B")) {
        if (schluesselSuchen() && oleListbox->ListIndex() >= 0)
            zeileSchreiben(oleListbox->ListIndex(), *c);
    } else if (pcModus == QLatin1String("N")) {
        if (schluesselSuchen()) {
            // AddItem returns the index of the new row, which is selected at once; the emitted
            // Click tells the listeners of the list about it.
            oleListbox->setListIndex(oleListbox->AddItem(zeilentext(*c)));
            emit oleListbox->Click();
        }
    }
    return frmstammdaten9::MaskeFuellen(pcModus);
}

void stmastOeffnen()
{
    stmast form;
    vz::ui::formRunner().runModal(form);
}
