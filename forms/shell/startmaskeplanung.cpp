#include "forms/shell/startmaskeplanung.h"

#include "forms/shell/start_planung.h"
#include "forms/shell/startmaskebuchen.h"
#include "klassen/glbutton/bilder.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/mobilabgleich.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glprogramm.h"
#include "programs/planutil/planutil.h"
#include "programs/umgebung/umgebung.h"

#include <QDateTime>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QToolButton>

namespace {

bool aus(const char *name)
{
    return ProjektUmgebung().text(QString::fromUtf8(name)).trimmed() == QLatin1String("0");
}

QString mitTrenner(QString ordner)
{
    ordner = ordner.trimmed();
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('\\')) && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('\\');
    return ordner;
}

} // namespace

startmaskeplanung::startmaskeplanung(QWidget *parent) : startmaskebasis(parent)
{
    Labfuehrungstext1->setCaption(QStringLiteral("Auftragsplanung"));

    cboBuchungsJahr = planungsJahresliste(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QIcon bild = vz::kl::knopfBild(QStringLiteral("start_planung.gif"));
    if (!bild.isNull()) {
        const QList<QSize> groessen = bild.availableSizes();
        Image1->setPixmap(bild.pixmap(groessen.isEmpty() ? QSize(320, 240) : groessen.first()));
    }

    // 1. the mobile settings of the installation
    if (const auto sitzung = vz::db::currentSession())
        plan_mobminiLesen(*sitzung);

    auto form = [](const char *name) {
        return [name] { vz::kl::oeffneFormAusEintrag(QString::fromUtf8(name)); };
    };
    labstartmaske *planung = hauptEintrag(QStringLiteral("labAuftragsplanung"), QStringLiteral("Auftragsplanung"),
                                          QString(), form("veplan"));
    planung->setToolTip(QStringLiteral("Planung aller Auftragsarten"));
    hauptEintrag(QStringLiteral("labAnfragen"), QStringLiteral("Anfragen"), QString(), [this] { Anfragen(); })
        ->setToolTip(QStringLiteral("Übernahme der Anfragen von KORVA Auftrag"));
    eintragsLuecke();
    hauptEintrag(QStringLiteral("labSchnellerfassung"), QStringLiteral("Schnellerfassung"), QString(), form("veauftff"))
        ->setToolTip(QStringLiteral("Leistungserfassung Personen / Fahrzeuge"));
    hauptEintrag(QStringLiteral("labPersonenuebersicht"), QStringLiteral("Personenübersicht"), QString(),
                 form("vepersue"))
        ->setToolTip(QStringLiteral("Anzeige und Planung von Mitarbeitern, Bearbeitung Sondertage"));
    labstartmaske *mobil = hauptEintrag(QStringLiteral("labMobileGeraete"), QStringLiteral("Mobile Geräte"),
                                        QString(), form("stunitue"));
    mobil->setToolTip(
        QStringLiteral("Verwaltung und Zuordnung Mobiler Geräte / Export von Daten zu den mobilen Geräten"));
    hauptEintrag(QStringLiteral("labKorrekturBelegleser"), QStringLiteral("Korrektur Belegleser"), QString(),
                 form("vemokoscan"))
        ->setToolTip(QStringLiteral("Sichtkontrolle und Korrektur Buchungen von Scannern (Texterkennung)"));
    hauptEintrag(QStringLiteral("labTeamListen"), QStringLiteral("Team Listen"), QString(), form("stteliue"))
        ->setToolTip(QStringLiteral("Verwaltung der Stammdaten fürs Teams"));
    hauptEintrag(QStringLiteral("labTourenBuchen"), QStringLiteral("Touren Buchen"), QString(), form("vetourbuch"))
        ->setToolTip(QStringLiteral("Buchen von Touren"));
    eintragsLuecke();
    hauptEintrag(QStringLiteral("labFuhrparkuebersicht"), QStringLiteral("Fuhrparkübersicht"), QString(), [] {
        const vz::kl::SatzartSetzen art(cFumaSatzart, QStringLiteral("F"));
        vz::kl::oeffneFormAusEintrag(QStringLiteral("vefumaue"));
    });
    hauptEintrag(QStringLiteral("labMaschinenuebersicht"), QStringLiteral("Maschinenübersicht"), QString(), [] {
        const vz::kl::SatzartSetzen art(cFumaSatzart, QStringLiteral("M"));
        vz::kl::oeffneFormAusEintrag(QStringLiteral("vefumaue"));
    });
    eintragsLuecke();
    hauptEintrag(QStringLiteral("labProgrammVerlassen"), QStringLiteral("Programm verlassen"), QString(),
                 [] { glShutdown(); });

    butSyncPB = bildKnopf(QStringLiteral("butSyncPB"), QStringLiteral("imgmobsyncpunchbyte.jpg"),
                          QStringLiteral("PB MoBeLe"), QString());
    connect(butSyncPB, &QToolButton::clicked, this, [this] { synchronisieren(QStringLiteral("PB")); });
    butSyncRedari = bildKnopf(QStringLiteral("butSyncRedari"), QStringLiteral("imgmobsyncsaskia.jpg"),
                              QStringLiteral("REDARI Mobil"), QString());
    connect(butSyncRedari, &QToolButton::clicked, this, [this] { synchronisieren(QStringLiteral("REDARI")); });
    butKorrWeb = bildKnopf(QStringLiteral("butKorrWeb"), QStringLiteral("imgmobkorrweb.jpg"),
                           QStringLiteral("Korrektur Mobil"), QString());
    connect(butKorrWeb, &QToolButton::clicked, this, [this] { korrekturWeb(); });
    butKorrOpticon = bildKnopf(QStringLiteral("butKorrOpticon"), QStringLiteral("imgmobkorropticon.jpg"),
                               QStringLiteral("Korrektur Opticon"), QString());
    connect(butKorrOpticon, &QToolButton::clicked, this, [] { vz::kl::oeffneFormAusEintrag(QStringLiteral("vemokoopti")); });
    butTeamviewer = bildKnopf(QStringLiteral("butTeamviewer"), QStringLiteral("teamviewer.jpg"),
                              QStringLiteral("TeamViewer"), QStringLiteral("Fernwartung TeamViewer starten"));
    connect(butTeamviewer, &QToolButton::clicked, this, [] { fernwartungStarten(); });

    // 2. to 6. the switches, read once
    const bool pb = ProjektUmgebung().trimmedFlag("mobil_pb");
    const bool redari = ProjektUmgebung().trimmedFlag("mobil_redari");
    const bool opticon = ProjektUmgebung().trimmedFlag("mobil_opticon");
    mobil->setEnabled(!aus("mobil"));
    planung->setEnabled(!aus("planung"));
    if (pb || redari || opticon)
        mobil->setEnabled(true);
    knopfSchalten(butSyncPB, pb);
    knopfSchalten(butSyncRedari, redari);
    knopfSchalten(butKorrWeb, pb || redari);
    knopfSchalten(butKorrOpticon, opticon);
    knopfSchalten(butTeamviewer, true);

    // 7.
    Resize();
}

QToolButton *startmaskeplanung::bildKnopf(const QString &name, const QString &bild, const QString &ersatz,
                                          const QString &tipp)
{
    auto *k = new QToolButton(this);
    k->setObjectName(name);
    k->setAutoRaise(true);
    k->setFocusPolicy(Qt::NoFocus); // not in the tab order
    const QIcon icon = vz::kl::knopfBild(bild);
    if (icon.isNull()) {
        // without its picture the button would not be seen at all
        k->setText(ersatz);
        k->setToolButtonStyle(Qt::ToolButtonTextOnly);
        k->setAutoRaise(false);
    } else {
        k->setIcon(icon);
        k->setIconSize(QSize(64, 48));
    }
    k->setFixedSize(icon.isNull() ? 124 : 72, 56);
    k->setCursor(Qt::PointingHandCursor);
    if (!tipp.isEmpty())
        k->setToolTip(tipp);
    return k;
}

void startmaskeplanung::knopfSchalten(QToolButton *knopf, bool an)
{
    knopf->setVisible(an);
    knopf->setEnabled(an);
}

void startmaskeplanung::Resize()
{
    startmaskebasis::Resize();
    if (!cboBuchungsJahr)
        return; // the base arranges its frame before the mask's members exist
    const int h = height();
    jahreslisteAnordnen(cboBuchungsJahr, this);

    const int links = flyoutLinks + 40;
    if (!Image1->pixmap().isNull()) {
        Image1->adjustSize();
        Image1->move(links, kopfHoehe + 30);
    }
    // the picture buttons in a row at the bottom, the remote support last
    int x = links;
    const int y = qMax(kopfHoehe, h - 70);
    for (QToolButton *k : {butSyncPB, butSyncRedari, butKorrWeb, butKorrOpticon, butTeamviewer}) {
        if (!k->isVisibleTo(this))
            continue;
        k->move(x, y);
        x += k->width() + 8;
    }
}

void startmaskeplanung::Anfragen()
{
    if (aus("webauftrag") && aus("anfragen")) {
        glMeldung(QStringLiteral("Das Modul Anfragen muss in den Programmeinstellungen freigeschaltet werden!"));
        return;
    }
    vz::kl::oeffneFormAusEintrag(QStringLiteral("veanüb"));
}

void startmaskeplanung::korrekturWeb()
{
    butKorrWeb->setEnabled(false);
    vz::kl::oeffneFormAusEintrag(QStringLiteral("mobstapue"));
    butKorrWeb->setEnabled(true);
}

void startmaskeplanung::synchronisieren(const QString &system)
{
    const bool pb = system == QLatin1String("PB");
    QToolButton *knopf = pb ? butSyncPB : butSyncRedari;

    // 1. the right of the mobile batch overview
    if (!vz::kl::bhPruefRecht(QStringLiteral("PROG"), QStringLiteral("MOBSTAPUE ")))
        return;

    // 2. the newest import of all batches
    QString letzte = QStringLiteral("keine");
    if (const auto session = vz::db::currentSession()) {
        auto r = session->query(vz::db::Query(QStringLiteral("SELECT MAX(\"import_ts\") FROM {mob_scan}")));
        if (!r)
            glError(r.error().number, r.error().text);
        else if (!r->rows.isEmpty()) {
            const QDateTime ts = r->rows.first().value(0).toDateTime();
            if (ts.isValid())
                letzte = ts.date().toString(QStringLiteral("dd.MM.yyyy"));
        }
    }

    // 3. the question, No by default
    const QString frage = QStringLiteral("Soll die Synchronsation zu ")
        + (pb ? QStringLiteral("PB MoBeLe") : QStringLiteral("REDARI Mobil"))
        + QStringLiteral(" durchgeführt werden?\r\rLetzte Übernahme: ") + letzte;
    if (!glFrageJN(frage, false))
        return;

    // 4. and 5. the outside synchronisation, waited for
    knopf->setEnabled(false);
    const vz::kl::AbgleichErgebnis e = pb ? vz::kl::bhImExportVarerarez(QStringLiteral("G")) : vz::kl::bhImExportREDARI();
    // the import reads what the synchronisation brought: without a finished
    // synchronisation there is nothing new to read
    if (e == vz::kl::AbgleichErgebnis::Fertig) {
        // 6. and 7.
        glWaitWindow(QStringLiteral("Buchungsstapel eingelesen und geprüft....."));
        mobimportAusfuehren(system);
        // 8.
        glKommentar(QString());
        glWaitWindow(QString());
    }
    knopf->setEnabled(true);
}

void startmaskeplanung::mobimportAusfuehren(const QString &system)
{
    const QString datei = glProgrammDatei(mitTrenner(ProjektUmgebung().text(QStringLiteral("fxppfad")))
                                          + QStringLiteral("std_mobimport"));
    if (datei.isEmpty())
        return; // reported
    glKommentar(datei);
    QProcess prozess;
    QEventLoop warten;
    connect(&prozess, &QProcess::finished, &warten, &QEventLoop::quit);
    connect(&prozess, &QProcess::errorOccurred, &warten, [&](QProcess::ProcessError fehler) {
        if (fehler == QProcess::FailedToStart)
            warten.quit();
    });
    prozess.start(datei, {system, QStringLiteral("0")});
    if (prozess.state() != QProcess::NotRunning)
        warten.exec();
    if (prozess.error() == QProcess::FailedToStart)
        glFehler(QStringLiteral("Das Programm '") + datei + QStringLiteral("' konnte nicht gestartet werden."));
}
