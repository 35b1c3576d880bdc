// Renders the start masks of the planning, booking, mail service, request
// and report programs for review, offscreen, without a database:
//   vr_programmmasken_render <output folder>
// writes startmaskeplanung.png (every mobile link switched on),
// startmaskeplanung_ohne_mobil.png (no mobile link, planning switched off),
// startmaskeplanung_menue.png (the mask with the main menu START_PLANUNG and
// its pad "Programme" open), startmaskebuchen.png, startmaskemail.png,
// startmaskeauftrag.png and startmaske_report.png (the report program's main
// window as its application object sets it up: the empty mask, the report
// toolbar with the business-year choice and the main menu), each after the
// login with an example installation and user. The pictures of the picture folder
// (setting bmppfad, the working folder's "bmp") are used when present.
// Exit code 0 when every picture was written.
#include "anwendung/projektapplikation_report.h"
#include "forms/shell/hauptmenue.h"
#include "forms/shell/startmaskeauftrag.h"
#include "forms/shell/startmaskebuchen.h"
#include "forms/shell/startmaskemail.h"
#include "forms/shell/startmaskeplanung.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt_report/tbstandardreport.h"
#include "klassen/shell/hauptfenster.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include <functional>

namespace {

void warten()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool speichern(const QPixmap &bild, const QString &datei)
{
    if (!bild.save(datei, "PNG")) {
        QTextStream(stderr) << datei << " kann nicht geschrieben werden.\n";
        return false;
    }
    QTextStream(stdout) << datei << '\n';
    return true;
}

// One main window with the mask `maske` makes after the login.
bool maskeRendern(const QString &datei, const QString &titel, const std::function<QWidget *(hauptfenster &)> &maske,
                  const QString &menue = QString(), const QString &offenerPad = QString())
{
    hauptfenster fenster;
    fenster.setUeberschrift(titel);
    QWidget *m = maske(fenster);
    if (auto *b = qobject_cast<startmaskebasis *>(m)) {
        fenster.setCentralWidget(b);
        b->labKopf->setCaption(QStringLiteral("Bauhof Musterstadt Betriebshof"));
        b->labUser->setCaption(QStringLiteral("Herr Max Mustermann"));
    }
    if (!menue.isEmpty())
        hauptmenueAusfuehren(menue, &fenster);
    fenster.resize(1280, 800);
    fenster.show();
    warten();
    QPixmap bild = fenster.grab();
    if (!offenerPad.isEmpty()) {
        // the open pad drawn where it drops from the menu bar
        if (auto *pad = fenster.menuBar()->findChild<QMenu *>(offenerPad)) {
            const QRect platz = fenster.menuBar()->actionGeometry(pad->menuAction());
            pad->adjustSize();
            QPainter p(&bild);
            p.drawPixmap(fenster.menuBar()->mapTo(&fenster, platz.bottomLeft()), pad->grab());
        }
    }
    return speichern(bild, datei);
}

// The report program's main window: the mask, the toolbar and the main menu
// through its application object, as its start shows them.
bool reportRendern(const QString &datei, const QString &titel)
{
    hauptfenster fenster;
    fenster.setUeberschrift(titel);
    projektapplikation_report app(&fenster);
    app.StartMaskeAnzeigen();
    app.ShowToolbar(QStringLiteral("tbStandardReport"));
    app.DoMenu();
    fenster.resize(1280, 800);
    fenster.show();
    warten();
    if (!qobject_cast<tbstandardreport *>(app.toolbar(QStringLiteral("tbStandardReport")))) {
        QTextStream(stderr) << "Die Symbolleiste tbStandardReport fehlt.\n";
        return false;
    }
    return speichern(fenster.grab(), datei);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/startmasken-review");
    if (!QDir().mkpath(ziel)) {
        QTextStream(stderr) << ziel << " kann nicht angelegt werden.\n";
        return 1;
    }
    const QDir out(ziel);

    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    env.set(QStringLiteral("planung"), QStringLiteral("1"));
    env.set(QStringLiteral("mobil"), QStringLiteral("1"));
    for (const char *name : {"mobil_pb", "mobil_redari", "mobil_opticon"})
        env.set(QString::fromLatin1(name), QStringLiteral("1"));
    shellMenuesAnmelden();

    auto planung = [](hauptfenster &f) -> QWidget * { return new startmaskeplanung(&f); };
    bool ok = maskeRendern(out.filePath(QStringLiteral("startmaskeplanung.png")),
                           QStringLiteral("KORVA Vazido Planung - Bauhof Musterstadt"), planung);
    ok = maskeRendern(out.filePath(QStringLiteral("startmaskeplanung_menue.png")),
                      QStringLiteral("KORVA Vazido Planung - Bauhof Musterstadt"), planung,
                      QStringLiteral("START_PLANUNG"), QStringLiteral("Programme"))
        && ok;
    for (const char *name : {"mobil", "planung", "mobil_pb", "mobil_redari", "mobil_opticon"})
        env.set(QString::fromLatin1(name), QStringLiteral("0"));
    ok = maskeRendern(out.filePath(QStringLiteral("startmaskeplanung_ohne_mobil.png")),
                      QStringLiteral("KORVA Vazido Planung - Bauhof Musterstadt"), planung)
        && ok;
    ok = maskeRendern(out.filePath(QStringLiteral("startmaskebuchen.png")),
                      QStringLiteral("KORVA Vazido Buchen - Bauhof Musterstadt"),
                      [](hauptfenster &f) -> QWidget * { return new startmaskebuchen(&f); }, QStringLiteral("START_BUCHEN"))
        && ok;
    ok = maskeRendern(out.filePath(QStringLiteral("startmaskemail.png")),
                      QStringLiteral("KORVA Vazido E-Mail Dienst - Bauhof Musterstadt"),
                      [](hauptfenster &f) -> QWidget * { return new startmaskemail(&f); }, QStringLiteral("STARTMAIL"))
        && ok;
    ok = maskeRendern(out.filePath(QStringLiteral("startmaskeauftrag.png")),
                      QStringLiteral("KORVA Vazido Auftrag - Bauhof Musterstadt"),
                      [](hauptfenster &f) -> QWidget * { return new startmaskeauftrag(&f); },
                      QStringLiteral("START_AUFTRAG"))
        && ok;
    vz::kl::projektReportToolbarsAnmelden();
    ok = reportRendern(out.filePath(QStringLiteral("startmaske_report.png")),
                       QStringLiteral("KORVA Vazido 5.9 Bauhof Musterstadt"))
        && ok;
    setProjektUmgebung(nullptr);
    return ok ? 0 : 1;
}
