/*
 * Shows the tenants of the tenant file and delivers the local folder of the chosen one. datenlesen
 * reads the file and fills the list, Wechseln takes the selected row, and waehlen sets m_pfad and
 * closes the form. m_ersterOrdner keeps the folder of the file's first tenant, to which Verlassen
 * falls back when the user leaves without choosing. symandWaehlen wraps the whole run for callers.
 */
#include "forms/shell/symand.h"

#include "platform/core/localpath.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

symand::symand(QWidget *parent) : frmbasisform(QStringLiteral("symand"), parent)
{
    setObjectName(QStringLiteral("Mandanten"));
    setWindowTitle(QStringLiteral("Mandanten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    auto *labSuchen = new QLabel(QStringLiteral("Suchen"), this);
    getsuch = new QLineEdit(this);
    getsuch->setObjectName(QStringLiteral("getsuch"));
    labSuchen->setBuddy(getsuch);

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(2);
    oleListbox->setColumnText(1, QStringLiteral("Mandant"));
    oleListbox->setColumnText(2, QStringLiteral("Ordner"));
    oleListbox->setColumnWidths(QStringLiteral("180,300"));
    // A double click and Enter choose the row as the button does.
    oleListbox->setDoppelclickmethode(QStringLiteral("butWechseln.click()"));

    butWechseln = new QPushButton(QStringLiteral("Mandant &wechseln"), this);
    butWechseln->setObjectName(QStringLiteral("butWechseln"));
    // Otherwise Enter in the search field could press this button in a dialog.
    butWechseln->setAutoDefault(false);

    auto *suche = new QHBoxLayout;
    suche->addWidget(labSuchen);
    suche->addWidget(getsuch, 1);
    auto *knopf = new QHBoxLayout;
    knopf->addStretch(1);
    knopf->addWidget(butWechseln);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(suche);
    layout->addWidget(oleListbox, 1);
    layout->addLayout(knopf);
    resize(520, 320);

    // Qt also sends this signal when the field loses the focus, which can happen while the form
    // closes; a closed form must not read the list again.
    connect(getsuch, &QLineEdit::editingFinished, this, [this] {
        if (!isClosed())
            datenlesen(getsuch->text());
    });
    // A search with a single hit can close the form, so the focus moves only while it is open.
    connect(getsuch, &QLineEdit::returnPressed, this, [this] {
        if (!isClosed())
            oleListbox->setFocus();
    });
    connect(butWechseln, &QPushButton::clicked, this, [this] { Wechseln(); });
}

// Sets the status outright; no right is looked up here.
bool symand::vorlauf()
{
    nStatus = 2;
    return true;
}

bool symand::Init()
{
    const QString datei = mandantenDatei();
    // Ends without a message, unlike a file that exists but cannot be read, which datenlesen
    // reports.
    if (!QFileInfo::exists(datei))
        return false;
    // The empty search lists all tenants. If there is just one, it is chosen during this call.
    datenlesen(QString());
    if (!m_ersterOrdner)
        return false; // no tenant in the list, or the file could not be opened
    return true;
}

// A second call returns at once and leaves the path alone. If QueryUnload refuses, the form stays
// open.
bool symand::Verlassen()
{
    if (isClosed())
        return true;
    if (!QueryUnload())
        return false;
    m_pfad.clear();
    if (m_ersterOrdner) {
        const QString ordner = glLokalerOrdner(*m_ersterOrdner);
        m_pfad = ordner; // empty after the report of an unmapped drive
    }
    closeForm(QDialog::Rejected);
    return true;
}

// The search compares the start of the name without regard to case: "be" finds "Bergamt" but not
// "Oberberg".
void symand::datenlesen(const QString &such)
{
    oleListbox->ClearList();
    const std::optional<QList<Mandant>> mandanten = mandantenLesen(mandantenDatei());
    if (!mandanten) {
        glMeldung(QStringLiteral("Die Mandantendatei konnte nicht geöffnet werden!"));
        return;
    }
    // Taken from the full list and set only once, so later searches do not change the fallback.
    if (!m_ersterOrdner && !mandanten->isEmpty())
        m_ersterOrdner = mandanten->first().ordner;
    const QString suchGross = such.toUpper();
    for (const Mandant &m : *mandanten) {
        if (!suchGross.isEmpty() && !m.name.toUpper().startsWith(suchGross))
            continue;
        oleListbox->AddItem(m.name + olelistbox::breakchar() + m.ordner);
    }
    // With a row selected, the button works without a further click.
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
    // A single hit counts as the choice, so typing enough of a name is all it takes.
    if (oleListbox->ListCount() == 1)
        Wechseln();
}

void symand::Wechseln()
{
    if (isClosed())
        return;
    const int zeile = oleListbox->ListIndex();
    // A negative index means that the list has no current row.
    if (zeile < 0 || !oleListbox->ListSelect(zeile)) {
        glMeldung(QStringLiteral("Sie haben keinen Mandanten ausgewählt"));
        return;
    }
    // Rows count from 0 but columns from 1, so 2 is the folder.
    waehlen(oleListbox->CellText(zeile, 2));
}

// The folder is resolved before anything changes; on failure m_pfad keeps its value.
bool symand::waehlen(const QString &ordner)
{
    const QString lokal = glLokalerOrdner(ordner);
    if (lokal.isEmpty())
        return false; // the unmapped drive has been reported; the form stays
    m_pfad = lokal;
    closeForm(QDialog::Accepted);
    return true;
}

// No value means that runModal returned false. A returned path can still be empty, namely when the
// fallback folder's drive is not mapped.
std::optional<QString> symandWaehlen()
{
    symand form;
    if (!vz::ui::formRunner().runModal(form))
        return std::nullopt;
    return form.Pfad();
}
