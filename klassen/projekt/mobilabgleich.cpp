/*
 * Runs an outside synchronisation program and uses a marker file to notice when it has finished.
 * abgleichAusfuehren creates the marker, starts the program and then alternates between checking
 * for the file and waiting one tick, until the file is gone, the user cancels or the bound is
 * reached. The tick is a replaceable function, by default a small window with its own event loop.
 * The two link functions only fill in the description of their program.
 */
#include "klassen/projekt/mobilabgleich.h"

#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/glutil/glmeldung.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace vz::kl {

namespace {

// The waiting window of the desktop: the text and "Abbrechen", on top of the
// main window, for one tick.
bool fensterWarten(const QString &text, int millisekunden)
{
    // Without a QApplication no widget can be created, so the tick only waits in an event loop and
    // cannot be cancelled.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QEventLoop schleife;
        QTimer::singleShot(millisekunden, &schleife, &QEventLoop::quit);
        schleife.exec();
        return true;
    }
    static QPointer<QWidget> fenster;
    static QPointer<QLabel> zeile;
    static bool abgebrochen = false;
    // The window is built once and reused for later ticks. The label is its child, so if the
    // window is destroyed both pointers become null together and both are rebuilt.
    if (!fenster) {
        fenster = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        fenster->setWindowTitle(QStringLiteral("Bitte warten"));
        auto *layout = new QVBoxLayout(fenster);
        zeile = new QLabel(fenster);
        layout->addWidget(zeile);
        auto *knopf = new QPushButton(QStringLiteral("Abbrechen"), fenster);
        layout->addWidget(knopf);
        QObject::connect(knopf, &QPushButton::clicked, fenster, [] { abgebrochen = true; });
    }
    // The flag outlives the call, so it must be cleared here, or one cancelled wait would end the
    // next at once.
    abgebrochen = false;
    zeile->setText(text);
    fenster->show();
    fenster->raise();
    QEventLoop schleife;
    QTimer uhr;
    uhr.setSingleShot(true);
    QObject::connect(&uhr, &QTimer::timeout, &schleife, &QEventLoop::quit);
    QTimer blick;
    // The button only sets the flag; this timer looks at it every 50 ms and ends the loop early.
    QObject::connect(&blick, &QTimer::timeout, &schleife, [&] {
        if (abgebrochen)
            schleife.quit();
    });
    uhr.start(millisekunden);
    blick.start(50);
    schleife.exec();
    const bool weiter = !abgebrochen;
    fenster->hide();
    return weiter;
}

AbgleichWarten &warten()
{
    static AbgleichWarten w;
    return w;
}

} // namespace

// An empty function brings back the waiting window. A running wait keeps the function it started
// with, as abgleichAusfuehren takes a copy.
void setAbgleichWarten(AbgleichWarten w)
{
    warten() = std::move(w);
}

AbgleichErgebnis abgleichAusfuehren(const Abgleich &a)
{
    // The marker must exist before the program starts; a quick program could otherwise finish
    // first, and its deletion would never be seen.
    const QString marker = bhDMYFileAnlegen(a.marker);
    if (marker.isEmpty() || !QFileInfo::exists(marker))
        return AbgleichErgebnis::NichtGestartet; // reported
    const QString programm =
        bhAussenprogramm(a.programmEinstellung, QStringLiteral("exportdbprgpfad"), a.programmName);
    if (!bhAussenprogrammStarten(programm, a.argumente)) {
        // nobody would take the marker away
        QFile::remove(marker);
        return AbgleichErgebnis::NichtGestartet;
    }

    const AbgleichWarten w = warten() ? warten() : AbgleichWarten(fensterWarten);
    int gewartet = 0;
    // The file is checked before the bound, so a marker deleted during the last tick still counts
    // as finished. The bound of 600000 ms is reached after 150 ticks of 4000 ms; the sum uses the
    // nominal tick length, not measured time.
    while (QFileInfo::exists(marker)) {
        if (gewartet >= abgleichHoechstWartezeitMs) {
            glMeldung(QStringLiteral("Das Programm '%1' hat die Datei %2 nach %3 Minuten noch nicht entfernt. "
                                     "Das Warten wurde beendet.")
                          .arg(programm, a.marker)
                          .arg(abgleichHoechstWartezeitMs / 60000));
            return AbgleichErgebnis::Zeitueberschreitung;
        }
        if (!w(a.wartetext, abgleichTaktMs))
            return AbgleichErgebnis::Abgebrochen;
        gewartet += abgleichTaktMs;
    }
    glLogbuch(QString(), a.log);
    return AbgleichErgebnis::Fertig;
}

AbgleichErgebnis bhImExportVarerarez(const QString &pcModus)
{
    Abgleich a;
    a.marker = QStringLiteral("PBIMPORT.DMY");
    a.programmEinstellung = QStringLiteral("syncvarerarezprogramm");
    a.programmName = QStringLiteral("SyncVarerarez.exe");
    // the words as the program's command line gives them
    a.argumente = pcModus.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    a.wartetext = QStringLiteral("Import Mobile Daten Varerarez läuft - Bitte warten...");
    a.log = gllog::PB_IMEX;
    return abgleichAusfuehren(a);
}

AbgleichErgebnis bhImExportREDARI(const QString &)
{
    Abgleich a;
    a.marker = QStringLiteral("REDARIIMPORT.DMY");
    a.programmEinstellung = QStringLiteral("webserviceredariprogramm");
    a.programmName = QStringLiteral("WebServiceRedariClient.exe");
    a.wartetext = QStringLiteral("Import Mobile Daten REDARI läuft - Bitte warten...");
    a.log = gllog::REDARI_IMEX;
    return abgleichAusfuehren(a);
}

} // namespace vz::kl
