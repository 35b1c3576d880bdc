#include "forms/shell/startmaske.h"

#include "forms/shell/startmaske_flyouts.h"
#include "klassen/glbutton/bilder.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/db/session.h"
#include "programs/glutil/gllogin.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/glsql.h"
#include "programs/glutil/gluebergabe.h"
#include "programs/glutil/glupdate.h"
#include "programs/umgebung/installation.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <csignal>

namespace {

projektumgebung &env()
{
    return ProjektUmgebung();
}

QString mitTrenner(const QString &ordner)
{
    if (ordner.isEmpty() || ordner.endsWith(QLatin1Char('\\')) || ordner.endsWith(QLatin1Char('/')))
        return ordner;
    return ordner + QLatin1Char('\\');
}

QLabel *linkLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setCursor(Qt::PointingHandCursor);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

cmdbutton *knopf(const QString &name, const QString &caption, QWidget *parent)
{
    auto *k = new cmdbutton(parent);
    k->setObjectName(name);
    k->setCaption(caption);
    return k;
}

} // namespace

startmaske::startmaske(QWidget *parent) : startmaskebasis(parent)
{
    startmaskeFlyoutsAnmelden();
    Labfuehrungstext1->setCaption(QStringLiteral("Hauptprogramm"));

    labJahr = new labfuehrungstext(QStringLiteral("Wirtschaftsjahr"), this);
    labJahr->setObjectName(QStringLiteral("labJahr"));
    labJahr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboBuchungsJahr = new cbobuchungsjahr(this);
    // no choice before the right to switch has been tested for the logged-in user
    cboBuchungsJahr->setEnabled(false);

    Container1 = new box3d(this);
    Container1->setObjectName(QStringLiteral("Container1"));
    Container1Titel = new labrahmentext(QStringLiteral(" Aktuelle Anfragen "), this);
    Container1Titel->setObjectName(QStringLiteral("Container1Titel"));
    labAnfragen = new QLabel(QStringLiteral("Es wird nach aktuellen Anfragen gesucht.."), Container1);
    labAnfragen->setObjectName(QStringLiteral("labAnfragen"));
    labAnfragen->setWordWrap(true);
    butAnfragen = knopf(QStringLiteral("butAnfragen"), QStringLiteral("Anfragen"), Container1);
    butAnfragen->setToolTip(QStringLiteral("Anfragen übernehmen  und bearbeiten"));
    butAnfragen->setClick([this](bool) { butAnfragenClick(); });
    butAnfragen->hide();

    timerWeb = new QTimer(this);
    timerWeb->setObjectName(QStringLiteral("timerWeb"));
    timerWeb->setInterval(60 * 1000);
    connect(timerWeb, &QTimer::timeout, this, &startmaske::timerWebTick);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60 * 1000);
    connect(Timer1, &QTimer::timeout, this, &startmaske::Timer1Tick);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1200 * 1000);
    connect(Timer2, &QTimer::timeout, this, &startmaske::Timer2Tick);

    labVersionText1 =
        new labfuehrungstext(QStringLiteral("Die aktuelleste Vesion wurde heruntergeladen und gespeichert."), this);
    labVersionText1->setObjectName(QStringLiteral("labVersionText1"));
    labVersionText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labVersionText1->hide();
    labVersionText2 = linkLabel(QStringLiteral("labVersionText2"), QStringLiteral("Jetzt downloaden"), this);
    labVersionText2->hide();
    labVersionText2->installEventFilter(this);
    imgVersion = new QLabel(this);
    imgVersion->setObjectName(QStringLiteral("imgVersion"));
    imgVersion->setCursor(Qt::PointingHandCursor);
    const QIcon update = vz::kl::knopfBild(QStringLiteral("icon_update.jpg"));
    if (!update.isNull())
        imgVersion->setPixmap(update.pixmap(32, 32));
    imgVersion->hide();
    imgVersion->installEventFilter(this);
    butUpdateStarten = knopf(QStringLiteral("butUpdateStarten"), QStringLiteral("Neue Version jetzt entpacken"), this);
    butUpdateStarten->setClick([this](bool) { butUpdateStartenClick(); });
    butUpdateStarten->hide();

    contUpdate = new QFrame(this);
    contUpdate->setObjectName(QStringLiteral("contUpdate"));
    contUpdate->setFrameShape(QFrame::Box);
    contUpdateLabel1 = new QLabel(QStringLiteral("KORVA Zorido Zizuva 5.3"), contUpdate);
    contUpdateLabel1->setObjectName(QStringLiteral("Label1"));
    labUpdate = new QLabel(contUpdate);
    labUpdate->setObjectName(QStringLiteral("labUpdate"));
    contUpdateCmdbutton1 = knopf(QStringLiteral("Cmdbutton1"), QStringLiteral("Jetzt downloaden"), contUpdate);
    contUpdateCmdbutton1->setClick([this](bool) { contUpdateDownloadClick(); });
    contUpdateButUpdateStarten = knopf(QStringLiteral("butUpdateStarten"), QStringLiteral("Update starten"), contUpdate);
    contUpdateButUpdateStarten->setClick([this](bool) { contUpdateStartenClick(); });
    contUpdateButUpdateStarten->hide();
    contUpdateLabel1->setGeometry(10, 8, 300, 20);
    labUpdate->setGeometry(10, 30, 300, 20);
    contUpdateCmdbutton1->setGeometry(10, 56, 140, 26);
    contUpdateButUpdateStarten->setGeometry(160, 56, 140, 26);
    contUpdate->resize(320, 92);
    contUpdate->hide();

    butDrucker = new QLabel(this);
    butDrucker->setObjectName(QStringLiteral("butDrucker"));
    butDrucker->setToolTip(QStringLiteral("Auswertungen als eigenes Programm starten"));
    const QIcon drucker = vz::kl::knopfBild(QStringLiteral("reportopen.bmp"));
    if (!drucker.isNull())
        butDrucker->setPixmap(drucker.pixmap(48, 48));
    else
        butDrucker->setText(QStringLiteral("Auswertungen"));
    butDrucker->setEnabled(false);
    butDrucker->hide();
    butDrucker->installEventFilter(this);

    eintraegeAnlegen();
    Timer1->start();
    Timer2->start();
}

startmaske::~startmaske() = default;

void startmaske::eintraegeAnlegen()
{
    hauptEintrag(QStringLiteral("labMenue1_1"), QStringLiteral("Heute zu  erledigen"),
                 QStringLiteral("startmaske_heutezutun"));
    eintragsLuecke();
    hauptEintrag(QStringLiteral("Labstartmaske2"), QStringLiteral("Leistungserfassung"),
                 QStringLiteral("startmaske_leistungserfassung"));
    hauptEintrag(QStringLiteral("Labstartmaske3"), QStringLiteral("Aufträge"), QStringLiteral("startmaske_auftraege"));
    hauptEintrag(QStringLiteral("Labstartmaske4"), QStringLiteral("Abrechnung"), QStringLiteral("startmaske_abrechnung"));
    eintragsLuecke();
    hauptEintrag(QStringLiteral("Labstartmaske5"), QStringLiteral("Personal"), QStringLiteral("startmaske_personen"));
    hauptEintrag(QStringLiteral("Labstartmaske6"), QStringLiteral("Fuhrpark"), QStringLiteral("startmaske_fuhrpark"));
    hauptEintrag(QStringLiteral("Labstartmaske7"), QStringLiteral("Maschinen"), QStringLiteral("startmaske_maschinen"));
    hauptEintrag(QStringLiteral("Labstartmaske8"), QStringLiteral("Lager"), QStringLiteral("startmaske_lager"));
    hauptEintrag(QStringLiteral("Labstartmaske9"), QStringLiteral("Stammdaten"), QStringLiteral("startmaske_stammdaten"));
    eintragsLuecke();
    hauptEintrag(QStringLiteral("Labstartmaske10"), QStringLiteral("Einstellungen"), {}, [this] { Einstellungen(); });
    hauptEintrag(QStringLiteral("Labstartmaske11"), QStringLiteral("Auswertungen"), {}, [this] { Auswertungen(); });
    hauptEintrag(QStringLiteral("Labstartmaske1"), QStringLiteral("Angebot"), {}, [this] { Angebot(); });
    hauptEintrag(QStringLiteral("Labstartmaske13"), QStringLiteral("Abschreibung"), {}, [this] { Abschreibung(); });
    eintragsLuecke();
    hauptEintrag(QStringLiteral("Labstartmaske12"), QStringLiteral("Beenden"), {}, [] { glShutdown(); });
}

bool startmaske::watchAn() const
{
    return ProjektUmgebung().trimmedFlag("webauftrag") || ProjektUmgebung().trimmedFlag("anfragen");
}

bool startmaske::Init()
{
    Resize();
    const bool watch = watchAn();
    labAnfragen->setEnabled(watch);
    labAnfragen->setVisible(watch);
    butAnfragen->setEnabled(watch);
    butAnfragen->setVisible(watch);
    if (watch)
        timerWeb->start();
    else
        timerWeb->stop();
    if (vz::istInstallation(vz::Installation::Bfvw)) {
        butDrucker->setEnabled(true);
        butDrucker->show();
    }
    eintrag(QStringLiteral("Labstartmaske1"))->setEnabled(!ProjektUmgebung().text("angebotpfad").trimmed().isEmpty());
    eintrag(QStringLiteral("Labstartmaske13"))
        ->setEnabled(!ProjektUmgebung().text("abschreibungpfad").trimmed().isEmpty());
    cboBuchungsJahr->fuellen();
    env().set(QStringLiteral("lfdjahr"), true);
    return true;
}

void startmaske::Resize()
{
    startmaskebasis::Resize();
    if (!cboBuchungsJahr)
        return; // still in the base's construction
    const int b = width();
    const int h = height();
    cboBuchungsJahr->setGeometry(b - 10 - 80, 10, 80, 24);
    cboBuchungsJahr->raise();
    labJahr->setGeometry(cboBuchungsJahr->x() - 10 - 120, 10, 120, 24);
    labJahr->raise();

    const int rechts = qMax(flyoutLinks + 460, b - 20);
    Container1->setGeometry(rechts - 320, kopfHoehe + 24, 320, 96);
    Container1Titel->move(Container1->x() + 10, Container1->y() - Container1Titel->sizeHint().height() / 2);
    Container1Titel->adjustSize();
    Container1Titel->raise();
    labAnfragen->setGeometry(12, 16, 296, 40);
    butAnfragen->setGeometry(12, 60, 120, 26);
    butDrucker->setGeometry(Container1->x(), Container1->y() + Container1->height() + 16, 56, 56);

    labVersionText1->setGeometry(b - 100 - 480, h - 100, 480, 20);
    labVersionText2->setGeometry(labVersionText1->x() + 50, h - 60, 200, 20);
    imgVersion->setGeometry(labVersionText1->x(), h - 70, 36, 36);
    butUpdateStarten->setGeometry(imgVersion->x(), imgVersion->y(), 220, 28);
    contUpdate->move(b - 100 - contUpdate->width(), qMax(kopfHoehe, h - 230));
}

startmaske *startmaske::von(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *m = qobject_cast<startmaske *>(w))
            return m;
    return nullptr;
}

QString startmaske::programmImProgrammordner(const QString &name)
{
    return glProgrammOrdner() + name;
}

// ---- the request watch ------------------------------------------------------------

void startmaske::pruefeauft()
{
    qint64 anzahl = 0;
    if (const auto session = vz::db::currentSession()) {
        auto r = session->query(vz::db::Query(QStringLiteral("SELECT COUNT(*) FROM {auft} WHERE \"status\" = ?"), {3}));
        if (!r)
            glFehler(r.error().text);
        else if (!r->rows.isEmpty())
            anzahl = r->rows.first().value(0).toLongLong();
    }
    if (anzahl == 0) {
        labAnfragen->setText(QStringLiteral("Keine neuen Anfragen vorhanden."));
        butAnfragen->hide();
    } else {
        labAnfragen->setText(QStringLiteral("Neue Anfragen: --> ") + QString::number(anzahl));
        butAnfragen->show();
    }
}

std::optional<int> startmaske::webAnfragenZaehlen()
{
    const QString dsn = ProjektUmgebung().text("odbcweb").trimmed();
    const int h = glSQLConnect(dsn);
    if (h < 0) {
        glMeldung(QStringLiteral("Es kann zur Zeit keine Verbindung zum KORVA_Webauftrag hergestellt werden: ODBC ")
                  + dsn);
        return std::nullopt;
    }
    const QString cursor = QStringLiteral("curwebanfragen");
    const bool ok = glSQLExec(h, QStringLiteral("SELECT COUNT(*) AS anzahl FROM auft WHERE status >= ? AND exportiert = ?"),
                              cursor, {3, 0});
    const auto session = vz::db::currentSession();
    vz::db::Cursor *c = ok && session ? session->cursor(cursor) : nullptr;
    if (!c) {
        glMeldung(QStringLiteral("Die MySQL-Datenbank liefert zur Zeit kein Ergebnis"));
        glSQLDisconnect(h);
        return std::nullopt;
    }
    glSQLDisconnect(h);
    const int n = c->onRow() ? c->value(0).toInt() : 0;
    session->close(cursor);
    return n;
}

bool startmaske::pruefeweb()
{
    const std::optional<int> n = webAnfragenZaehlen();
    if (!n)
        return false;
    const bool keine = labAnfragen->text() == QLatin1String("Keine neuen Anfragen vorhanden.");
    if (*n == 0) {
        if (keine)
            butAnfragen->hide();
        return true;
    }
    if (keine)
        labAnfragen->setText(QStringLiteral("Neue Anfragen WEB: --> ") + QString::number(*n));
    else
        labAnfragen->setText(labAnfragen->text() + QStringLiteral(" /  WEB: --> ") + QString::number(*n));
    butAnfragen->show();
    return true;
}

void startmaske::timerWebTick()
{
    if (!env().flag(QStringLiteral("eingeloggt")))
        return;
    timerWeb->stop();
    const QString user = ProjektUmgebung().text("user_nr").trimmed();
    timerWeb->setInterval((user == QLatin1String("*") || user.compare(QLatin1String("DEMO"), Qt::CaseInsensitive) == 0)
                              ? 20 * 1000
                              : 900 * 1000);
    pruefeauft();
    if (ProjektUmgebung().text("webauftrag").trimmed() == QLatin1String("0"))
        return;
    if (!pruefeweb()) {
        labAnfragen->setText(QStringLiteral("Achtung: Keine Verbindung zu KORVA WEB-Auftrag"));
        return;
    }
    timerWeb->start();
}

void startmaske::butAnfragenClick()
{
    vz::kl::oeffneFormAusEintrag(QStringLiteral("veanüb"));
    timerWebTick();
    if (labAnfragen->text().startsWith(QLatin1String("Keine"))) {
        butAnfragen->hide();
        labAnfragen->clear();
    }
    einzelExport();
}

void startmaske::einzelExport()
{
    vz::kl::einzelExportAusfuehren();
}

// ---- the year list and the update check ----------------------------------------------

void startmaske::Timer1Tick()
{
    const QChar recht = glRechteZeichen(ProjektUmgebung().text("rechteprog"), 71);
    cboBuchungsJahr->setEnabled(recht != QLatin1Char('0') && recht != QLatin1Char(' '));
    if (!ProjektUmgebung().text("user_nr").trimmed().isEmpty())
        Timer1->stop();
}

bool startmaske::updateVorhanden(const QString &version)
{
    return glCheckUpdate(version);
}

bool startmaske::versionsUpdateVorhanden(const QString &version)
{
    return glCheckVersionsUpdate(version);
}

bool startmaske::updateLaden(const QString &version)
{
    return glUpdate(version);
}

bool startmaske::versionsUpdateLaden(const QString &version)
{
    return glUpdateVersion(version);
}

void startmaske::Timer2Tick()
{
    if (m_updateGeprueft || !env().flag(QStringLiteral("eingeloggt")))
        return;
    // once per program run
    m_updateGeprueft = true;
    Timer2->stop();
    if (!ProjektUmgebung().trimmedFlag("updatetrigger") || !glFunktionenRechte(148))
        return;
    const QString version = ProjektUmgebung().text("version");
    labVersionText1->setCaption(QStringLiteral("Suche nach aktueller Version.."));
    if (updateVorhanden(version)) {
        labVersionText1->show();
        const QString archiv = glPfad(glUpdateArchiv(ProjektUmgebung().text("versionftp")));
        if (!archiv.isEmpty() && QFileInfo(archiv).isFile()) {
            labVersionText1->setCaption(QStringLiteral("Die aktuelleste Version wurde bereits heruntergeladen."));
            butUpdateStarten->show();
            butUpdateStarten->setEnabled(true);
            return;
        }
        labVersionText2->show();
        imgVersion->show();
        labVersionText1->setCaption(QStringLiteral("Es ist eine aktuellere Version von KORVA Vazido verfügbar! (")
                                    + ProjektUmgebung().text("versionftp") + QLatin1Char(')'));
    }
    if (versionsUpdateVorhanden(version)) {
        contUpdate->show();
        contUpdate->raise();
        labUpdate->setText(QStringLiteral("Es ist ein neues Update für KORVA Vazido verfügbar."));
        labVersionText1->setCaption(QStringLiteral("KORVA Zorido Zizuva ")
                                    + ProjektUmgebung().text("versionupdateftp"));
    }
}

void startmaske::labVersionText2Click()
{
    if (!updateLaden(ProjektUmgebung().text("version")))
        return;
    labVersionText1->setCaption(QStringLiteral("Die aktuelleste Vesion wurde heruntergeladen und gespeichert."));
    labVersionText1->show();
    labVersionText2->hide();
    imgVersion->hide();
    butUpdateStarten->show();
    butUpdateStarten->setEnabled(true);
}

bool startmaske::unpackerStarten(const char *name, const char *standard)
{
    QString programm = ProjektUmgebung().text(name).trimmed();
    if (programm.isEmpty())
        programm = QString::fromUtf8(standard);
    // the buttons only disable themselves when the unpacker is missing
    const QString pfad = glLokalerPfad(programm);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    return glProgrammStarten(programm);
}

void startmaske::butUpdateStartenClick()
{
    unpackerStarten("updateprogramm", "vr_update.exe");
    butUpdateStarten->setEnabled(false);
}

void startmaske::contUpdateDownloadClick()
{
    contUpdateCmdbutton1->setEnabled(false);
    if (!versionsUpdateLaden(ProjektUmgebung().text("version")))
        return;
    labVersionText1->setCaption(QStringLiteral("Die aktuelleste Vesion wurde heruntergeladen und gespeichert."));
    labVersionText1->show();
    labVersionText2->hide();
    imgVersion->hide();
    contUpdateButUpdateStarten->show();
    contUpdateButUpdateStarten->setEnabled(true);
    contUpdateCmdbutton1->hide();
}

void startmaske::contUpdateStartenClick()
{
    unpackerStarten("update53programm", "update53.exe");
    contUpdateButUpdateStarten->setEnabled(false);
}

void startmaske::butDruckerDblClick()
{
    if (!butDrucker->isEnabled() || !vz::kl::bhPruefRecht(QStringLiteral("PROG"), QStringLiteral("VR_REPORT")))
        return;
    glProgrammStarten(programmImProgrammordner(QStringLiteral("vr_report")), {QStringLiteral("EXTERN")});
}

bool startmaske::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == labVersionText2 || watched == imgVersion)) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            labVersionText2Click();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == butDrucker) {
        butDruckerDblClick();
        return true;
    }
    return startmaskebasis::eventFilter(watched, event);
}

// ---- the program entries ----------------------------------------------------------

void startmaske::Einstellungen()
{
    if (!vz::kl::bhPruefRecht(QStringLiteral("PROG"), QStringLiteral("VR_SYSTEM")))
        return;
    QString ordner;
    if (!IniPfad)
        ordner = mitTrenner(ProjektUmgebung().text("prgpfad").trimmed());
    else if (!IniPfad->trimmed().isEmpty())
        ordner = mitTrenner(IniPfad->trimmed());
    // a user known by his account name hands over no password: the system
    // program then logs him in its own way
    const QString passwort = glAnmeldungPerKonto() ? QString() : ProjektUmgebung().text("passwort");
    glProgrammMitAnmeldungStarten(programmImProgrammordner(QStringLiteral("vr_system")),
                                  ProjektUmgebung().text("kennwort"), passwort, ordner);
}

void startmaske::berichtsprogrammWarten(pid_t pid)
{
    // the program runs in place of this one until it ends; this window takes
    // no input meanwhile
    QWidget *fenster = window();
    fenster->setEnabled(false);
    QEventLoop schleife;
    QTimer blick;
    connect(&blick, &QTimer::timeout, &schleife, [&] {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            schleife.quit();
    });
    blick.start(200);
    schleife.exec();
    fenster->setEnabled(true);
}

void startmaske::Auswertungen()
{
    if (!vz::kl::bhPruefRecht(QStringLiteral("PROG"), QStringLiteral("VR_REPORT")))
        return;
    if (!ProjektUmgebung().trimmedFlag("vr_report")) {
        vz::kl::oeffneFormAusEintrag(QStringLiteral("glrepo"));
        return;
    }
    QString ordner;
    if (!IniPfad)
        ordner = mitTrenner(ProjektUmgebung().text("prgpfad").trimmed());
    else if (!IniPfad->trimmed().isEmpty())
        ordner = mitTrenner(IniPfad->trimmed());
    const QString passwort = glAnmeldungPerKonto() ? QString() : ProjektUmgebung().text("passwort");
    pid_t pid = 0;
    if (glProgrammMitAnmeldungStarten(programmImProgrammordner(QStringLiteral("vr_report")),
                                      ProjektUmgebung().text("kennwort"), passwort, ordner, &pid)
        && pid > 0)
        berichtsprogrammWarten(pid);
}

void startmaske::aussenprogramm(const char *recht, const char *ordnerEinstellung, const char *programm)
{
    if (!vz::kl::bhPruefRecht(QStringLiteral("PROG"), QString::fromUtf8(recht)))
        return;
    const QString datei = glProgrammDatei(programmImProgrammordner(QString::fromUtf8(programm)));
    if (datei.isEmpty())
        return; // reported
    const QString arbeitsordner = glLokalerOrdner(ProjektUmgebung().text(ordnerEinstellung));
    if (arbeitsordner.isEmpty() || !QFileInfo(arbeitsordner).isDir()) {
        glFehler(QStringLiteral("Der Ordner '%1' ist nicht vorhanden.").arg(ProjektUmgebung().text(ordnerEinstellung)));
        return;
    }
    // the outside program expects user id and password as its two
    // arguments; it runs in its own folder, this program's stays as it is
    if (!QProcess::startDetached(datei, {ProjektUmgebung().text("kennwort"), ProjektUmgebung().text("passwort")},
                                 arbeitsordner))
        glFehler(QStringLiteral("Das Programm '%1' konnte nicht gestartet werden.").arg(datei));
}

void startmaske::Angebot()
{
    aussenprogramm("VR_ANGEBOT", "angebotpfad", "vr_angebot");
}

void startmaske::Abschreibung()
{
    aussenprogramm("VR_AFA", "abschreibungpfad", "vr_afa");
}
