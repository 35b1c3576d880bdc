/*
 * Sets up the general selection form for the table glrepo: which cursor to open, which fields to
 * compare and which four texts make up a list row. Searching and answering are left to the base
 * class.
 */
#include "forms/berichte/torepoaw.h"

#include "forms/berichte/berichtskatalog.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"

namespace {

// Counted from one: the last of the four columns, which has width 0 and so carries the key unseen.
constexpr int kSchluesselSpalte = 4;

} // namespace

torepoaw::torepoaw(QWidget *parent) : frmauswahl(QStringLiteral("torepoaw"), parent)
{
    setObjectName(QStringLiteral("torepoaw"));
    setWindowTitle(QStringLiteral("Auswahl Auswertung"));
    vz::db::CursorObject c;
    c.name = QStringLiteral("Cursor1");
    c.cursorSource = QStringLiteral("glrepo");
    c.database = vz::db::kDatabaseFile;
    c.order = QStringLiteral("repo_1");
    c.readOnly = true;
    DataEnvironment().cursors() << c;
    listeAnlegen(4, QStringLiteral("60,250,80,0"), true);
    oleListbox->setColumnType(kSchluesselSpalte, olelistbox::Spaltenart::Text);
    schluesselSpalte = kSchluesselSpalte;

    vz::kl::Auswahltabelle t;
    t.alias = QStringLiteral("glrepo");
    t.schluesselTag = QStringLiteral("repo_1");
    t.schluessel = {vz::kl::Vergleichsfeld::text(QStringLiteral("repo_nr"))};
    t.texte = {vz::kl::Vergleichsfeld::getrimmt(QStringLiteral("bez"))};
    // The displayed texts are trimmed, but the key is built from the untrimmed fields, group
    // first. The order of the texts must match the column widths given above.
    t.spalten = [](const vz::db::Cursor &c) {
        const QString repo = c.value(QStringLiteral("repo_nr")).toString();
        const QString regr = c.value(QStringLiteral("regr_nr")).toString();
        return QStringList{repo.trimmed(), c.value(QStringLiteral("bez")).toString().trimmed(), regr.trimmed(),
                           glRepoKey(regr, repo)};
    };
    setAuswahltabelle(t);
}

int torepoaw::ListboxFuellen()
{
    const int n = frmauswahl::ListboxFuellen();
    // sorted by the report key before the protocol decides
    oleListbox->setSortColumn(kSchluesselSpalte);
    return n;
}

void torepoawWaehlen(int pnModus, const QString &pcSuch)
{
    torepoaw form;
    // The call must be stored before the form runs, since mode and search text decide what it
    // lists.
    form.aufrufen(pnModus, pcSuch);
    vz::ui::formRunner().runModal(form);
}
