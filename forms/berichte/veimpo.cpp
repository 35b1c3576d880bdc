#include "forms/berichte/veimpo.h"
#include "forms/berichte/ruecksicherungen.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/austausch/lieferungen.h"
#include "programs/glutil/glmeldung.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace {

veimpo::Ordnerwahl &ordnerwahl()
{
    static veimpo::Ordnerwahl w;
    return w;
}

} // namespace

void veimpo::setOrdnerwahl(Ordnerwahl wahl)
{
    ordnerwahl() = std::move(wahl);
}

void veimpoAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veimpo"), [](const QVariantList &) {
        veimpo form;
        vz::ui::formRunner().runModal(form);
    });
}

veimpo::veimpo(QWidget *parent) : frmbasisform(QStringLiteral("veimpo"), parent)
{
    setWindowTitle(QStringLiteral("Importieren"));
    setModal(true);

    vz::db::CursorObject info;
    info.name = QStringLiteral("info");
    info.cursorSource = QStringLiteral("info");
    info.database = vz::db::kDatabaseFile;
    info.readOnly = true;
    DataEnvironment().cursors().append(info);

    labPfad = new labfuehrungstext(QStringLiteral("Pfad"), this);
    labPfad->setObjectName(QStringLiteral("labPfad"));
    getPfad = new saytext(this);
    getPfad->setObjectName(QStringLiteral("getPfad"));
    butPfad = new cmddreipunkt(this);
    butPfad->setObjectName(QStringLiteral("butPfad"));
    butPfad->setClick([this](bool) { ordnerWaehlen(); });
    lstImport = new olelistbox(this);
    lstImport->setObjectName(QStringLiteral("lstImport"));
    lstImport->setColumnCount(2);
    lstImport->setColumnWidths(QStringLiteral("380,0"));
    lstImport->setMultiSelect(true);
    butImport = new cmdbutton(this);
    butImport->setObjectName(QStringLiteral("butImport"));
    butImport->setCaption(QStringLiteral("Import"));
    butImport->setClick([this](bool) { importStarten(); });

    resize(440, 330);
    labPfad->setGeometry(10, 14, 40, 20);
    getPfad->setGeometry(55, 10, 330, 24);
    butPfad->setGeometry(392, 10, 30, 24);
    lstImport->setGeometry(10, 44, 412, 230);
    butImport->setGeometry(322, 284, 100, 30);
}

veimpo::~veimpo() = default;

bool veimpo::Init()
{
    if (!frmbasisform::Init())
        return false;
    getPfad->setWert(vz::austausch::importordnerVorgabe());
    if (const auto sitzung = datensitzung()) {
        auto r = sitzung->query(vz::db::Query(QStringLiteral("SELECT \"name1\", \"name2\" FROM {info}")));
        if (r && !r->rows.isEmpty()) {
            name1 = r->rows.front().value(0).toString();
            name2 = r->rows.front().value(1).toString();
        }
    }
    listefuellen();
    return true;
}

void veimpo::listefuellen()
{
    lstImport->ClearList();
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    for (const vz::austausch::Importeintrag &e : vz::austausch::importliste(*sitzung))
        lstImport->AddRow({e.caption, e.schluessel});
}

void veimpo::ordnerWaehlen()
{
    const QString start = getPfad->wert().toString().trimmed();
    const QString gewaehlt = ordnerwahl() ? ordnerwahl()(this, start)
                                          : QFileDialog::getExistingDirectory(this, QStringLiteral("Importverzeichnis"), start);
    getPfad->setWert(gewaehlt.isEmpty() ? QString() : QDir::toNativeSeparators(gewaehlt));
}

void veimpo::importStarten()
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return;
    QStringList schluessel;
    for (int i = 0; i < lstImport->ListCount(); ++i)
        if (lstImport->ListSelect(i))
            schluessel.append(lstImport->CellText(i, 2));
    vz::db::CurrentSessionScope aktuell(sitzung); // the deliveries work on the form's session
    // the entries of the backups restore through the form's own service while it runs
    struct Einleser {
        explicit Einleser(veimpo *f)
        {
            vz::austausch::setSicherungseinleser([f](const QString &schluessel) {
                vz::berichte::Ruecksicherungsaufruf a;
                a.importordner = f->getPfad->wert().toString();
                a.tabellenSchliessen = [f] { f->DataEnvironment().closeTables(); };
                a.tabellenOeffnen = [f] {
                    if (const vz::db::Status s = f->DataEnvironment().openTables(); !s)
                        glDatenfehler(s.error());
                };
                a.name1 = f->name1;
                a.name2 = f->name2;
                a.eltern = f;
                QApplication::restoreOverrideCursor();
                vz::berichte::ruecksicherungAusfuehren(schluessel, a);
                QApplication::setOverrideCursor(Qt::WaitCursor);
            });
        }
        ~Einleser() { vz::austausch::setSicherungseinleser({}); }
    } einleser(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vz::austausch::importieren(*sitzung, getPfad->wert().toString(), schluessel);
    QApplication::restoreOverrideCursor();
}
