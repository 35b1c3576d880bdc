/*
 * Builds the controls that small-table editors share and works out from the table definition which
 * field and which tags carry the number and the description. Init binds the two entry fields,
 * selects the table and then has the derived form fill its list, in that order. The helpers turn
 * numbers into list text and typed text into numbers, so that derived forms fill, sort and search
 * by the same rules. Before a save, testen adds a check for duplicate numbers to the inherited
 * checks.
 */
#include "klassen/glauswahl/kleintabelleneditor.h"

#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"

#include <QLabel>

namespace vz::kl {

Kleintabelleneditor::Kleintabelleneditor(const QString &formName, QWidget *parent) : frmstammdaten(formName, parent)
{
    setWindowState(Qt::WindowNoState);
    resize(600, 330);
    // the card's navigation combo and line are not part of these forms
    setGetcboSuch(nullptr);
    Lin3d1->hide();

    Box3d2 = new box3d(this);
    Box3d2->setObjectName(QStringLiteral("Box3d2"));
    Box3d2->setGeometry(8, 16, 310, 300);
    Box3d1 = new box3d(this);
    Box3d1->setObjectName(QStringLiteral("Box3d1"));
    Box3d1->setGeometry(328, 16, 262, 100);
    Labrahmentext1 = new labrahmentext(QStringLiteral(" Alle "), this);
    Labrahmentext1->setObjectName(QStringLiteral("Labrahmentext1"));
    Labrahmentext1->move(18, 8);
    Labrahmentext2 = new labrahmentext(QStringLiteral(" Details "), this);
    Labrahmentext2->setObjectName(QStringLiteral("Labrahmentext2"));
    Labrahmentext2->move(338, 8);

    Nummer = new labfuehrungstext(QStringLiteral("Nummer"), this);
    Nummer->setObjectName(QStringLiteral("Nummer"));
    Nummer->setGeometry(338, 36, 76, 20);
    getNr = new getnummer(this);
    getNr->setObjectName(QStringLiteral("getNr"));
    getNr->setGeometry(418, 34, 100, 22);
    getBez = new gettext30(this);
    getBez->setObjectName(QStringLiteral("getBez"));
    getBez->setGeometry(418, 66, 164, 22);
    // the card's caption label is the description's caption here
    Labfuehrungstext1->setText(QStringLiteral("Bezeichnung"));
    Labfuehrungstext1->setGeometry(338, 68, 76, 20);
    getSuchfeld = new gettext30(this);
    getSuchfeld->setObjectName(QStringLiteral("getSuchfeld"));
    getSuchfeld->setGeometry(16, 286, 294, 22);
    getSuchfeld->setProperty("lSuchFeld", true);

    // textEdited comes only from typing, not from text set by code, so filling the field from the
    // program starts no search.
    connect(getSuchfeld, &QLineEdit::textEdited, this,
            [this](const QString &text) { suchen(text.trimmed()); });
    connect(getBez, &geteingabefeld::bestaetigt, this, [this] { bezeichnungBestaetigt(); });
}

Kleintabelleneditor::~Kleintabelleneditor() = default;

QString Kleintabelleneditor::nummernfeld() const
{
    if (!feldnr.trimmed().isEmpty())
        return feldnr.trimmed();
    return InitialSelectedAlias.trimmed() + QStringLiteral("_nr");
}

bool Kleintabelleneditor::nummerIstZahl() const
{
    const vz::db::Cursor *c = hauptTabelle();
    const vz::db::FieldDef *f = c ? c->table().field(nummernfeld()) : nullptr;
    // Without a table or the field the answer is false, and the number is then handled as text.
    return f && f->type != vz::db::FieldType::Character && f->type != vz::db::FieldType::Memo;
}

QString Kleintabelleneditor::nummernTag() const
{
    const vz::db::Cursor *c = hauptTabelle();
    // Tags are taken by position, so the table definition has to list the number's tag first and
    // the description's second.
    return c && !c->table().tags.isEmpty() ? c->table().tags.at(0).name : QString();
}

QString Kleintabelleneditor::bezeichnungsTag() const
{
    const vz::db::Cursor *c = hauptTabelle();
    return c && c->table().tags.size() > 1 ? c->table().tags.at(1).name : QString();
}

// The number 42 becomes eight blanks and "42". Derived lists can use this text to find a row
// again, so a change of width or alignment affects those lookups too.
QString Kleintabelleneditor::nummerText(const QVariant &nummer) const
{
    if (nummerIstZahl())
        return vz::db::xStr(nummer, 10, 0);
    return nummer.toString();
}

// Collects sign, digits and one decimal separator and stops at the first other character. A comma
// becomes a point, so "12,5 kg" gives 12.5, and a second separator ends the number. A lone sign
// does not convert and gives 0.
double Kleintabelleneditor::zahlwert(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    QString zahl;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        zahl += t.at(i++);
    bool komma = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch.isDigit()) {
            zahl += ch;
        } else if ((ch == u',' || ch == u'.') && !komma) {
            komma = true;
            zahl += u'.';
        } else {
            break;
        }
    }
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok ? wert : 0;
}

bool Kleintabelleneditor::Init()
{
    // the card's positioning and modes are not those of these editors
    if (!frmbasisform::Init())
        return false;
    UpdateTables = DataEnvironment().editableCursorNames();
    const QString alias = InitialSelectedAlias.trimmed();
    // Binding happens once, so a repeated Init leaves the sources alone; a source already set by
    // the derived form is kept.
    if (!m_gebunden) {
        m_gebunden = true;
        if (getNr->controlSource().isEmpty())
            getNr->setControlSource(alias + u'.' + nummernfeld());
        if (getBez->controlSource().isEmpty())
            getBez->setControlSource(alias + u'.' + feldbez);
    }
    tabelleWaehlen(alias);
    // Comes last because the fill needs the table selected.
    listboxfuellen();
    return true;
}

bool Kleintabelleneditor::testen()
{
    if (!frmstammdaten::testen())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    // Only a new row is checked; an existing one passes without a count.
    if (!c || !ModusNeu || !c->onRow())
        return true;
    const vz::db::FieldDef *f = c->table().field(nummernfeld());
    if (!f)
        return true;
    // the whole number, not a number that begins with it
    QVariant nummer = c->value(nummernfeld());
    // A character field is compared at its full width: "12" in a field of width 5 becomes "12" and
    // three blanks, so it does not match "123".
    if (f->type == vz::db::FieldType::Character)
        nummer = vz::db::padText(nummer.toString(), f->width);
    const auto anzahl = c->count(vz::db::Condition::eq(nummernfeld(), nummer));
    if (!anzahl) {
        glDatenfehler(anzahl.error());
        return false;
    }
    // The new row is already on the cursor and counts itself, so one hit is normal and only a
    // second means the number is taken.
    if (*anzahl > 1) {
        glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
        getNr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace vz::kl
