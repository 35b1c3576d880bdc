#include "anwendung/application.h"

#include "forms/shell/glpswd.h"
#include "klassen/glbasis/toolbardienst.h"
#include "klassen/glbericht/druckexport.h"
#include "klassen/gltoolba/toolbarklassen.h"
#include "klassen/projekt/projekttoolbars.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/syreorg/datenbankupdate.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QDir>

application *oApp = nullptr;
QString cExe;
double nMaskeSleep = 0.2;

namespace {

DatenbankUpdateFunktion &updateFunktion()
{
    static DatenbankUpdateFunktion f;
    return f;
}

} // namespace

void setDatenbankUpdateFunktion(DatenbankUpdateFunktion funktion)
{
    updateFunktion() = std::move(funktion);
}

bool datenbankUpdateAusfuehren(const std::shared_ptr<vz::db::Database> &db)
{
    const DatenbankUpdateFunktion &f = updateFunktion();
    if (f)
        return f(db);
    const bool weiter = ::DatenbankUpdate(db).weiter;
    if (weiter)
        ListenUpdate();
    return weiter;
}

std::optional<vz::db::DatabaseConfig> glDatenbankKonfiguration(const QString &ordner, QString *fehler,
                                                               const QString &datenbank)
{
    vz::db::DatabaseConfig config;
    config.dataFolder = ordner;
    const QString name = datenbank.trimmed().toLower();
    const bool zweite = !name.isEmpty() && name != vz::db::databaseName();
    if (zweite)
        config.name = name;
    const QString wert = ProjektUmgebung().text(QStringLiteral("sqldatenbank")).trimmed();
    const QStringList teile = wert.split(QLatin1Char(';'));
    const QString art = teile.value(0).trimmed().toUpper();
    auto falsch = [&] {
        if (fehler)
            *fehler = QStringLiteral("Die Einstellung sqldatenbank \"") + wert
                + QStringLiteral("\" nennt keine bekannte Datenbank (SQLITE;cache=... oder POSTGRESQL;host=...;"
                                 "port=...;dbname=...;user=...;service=...).");
        return std::nullopt;
    };
    const bool sqlite = art.isEmpty() || art == QLatin1String("SQLITE");
    if (!sqlite && art != QLatin1String("POSTGRESQL"))
        return falsch();
    config.engine = sqlite ? vz::db::Engine::Sqlite : vz::db::Engine::Postgres;
    for (qsizetype i = 1; i < teile.size(); ++i) {
        const QString eintrag = teile[i].trimmed();
        if (eintrag.isEmpty())
            continue;
        const qsizetype gleich = eintrag.indexOf(QLatin1Char('='));
        if (gleich <= 0)
            return falsch();
        const QString name = eintrag.left(gleich).trimmed().toLower();
        const QString text = eintrag.mid(gleich + 1).trimmed();
        if (sqlite) {
            bool ok = false;
            config.sqliteCacheMiB = text.toInt(&ok);
            if (name != QLatin1String("cache") || !ok || config.sqliteCacheMiB < 0 || config.sqliteCacheMiB > 65536)
                return falsch();
        } else if (name == QLatin1String("host"))
            config.host = text;
        else if (name == QLatin1String("port")) {
            bool ok = false;
            config.port = text.toInt(&ok);
            if (!ok || config.port <= 0 || config.port > 65535)
                return falsch();
        } else if (name == QLatin1String("dbname"))
            config.databaseName = text;
        else if (name == QLatin1String("user"))
            config.userName = text;
        else if (name == QLatin1String("service"))
            config.service = text;
        else
            return falsch();
    }
    if (zweite && !sqlite) {
        const QString einstellung = name + QStringLiteral("schema");
        config.schema = ProjektUmgebung().text(einstellung).trimmed();
        if (config.schema.isEmpty()) {
            if (fehler)
                *fehler = QStringLiteral("Für die Datenbank %1 ist kein Schema eingestellt (Einstellung %2).")
                              .arg(name, einstellung);
            return std::nullopt;
        }
    }
    return config;
}

vz::db::DatabaseOpener glDatenbankOeffner()
{
    return [](const QString &folder, const QString &name) -> vz::db::Result<std::shared_ptr<vz::db::Database>> {
        QString grund;
        const auto c = glDatenbankKonfiguration(folder, &grund, name);
        if (!c)
            return vz::db::Error{15, grund, {}, {}};
        return vz::db::Database::open(*c, vz::db::OpenMode::Existing);
    };
}

// ---- application --------------------------------------------------------------------

// The forms' toolbar service: the application object's toolbar list.
class application::DienstFuerFormen : public vz::kl::ToolbarDienst {
public:
    explicit DienstFuerFormen(application *app) : m_app(app) {}
    void showToolBar(const QString &klasse) override { m_app->ShowToolbar(klasse); }
    void refreshToolBar(const QString &klasse) override { m_app->RefreshToolbar(klasse); }
    void deactivateToolBar(const QString &klasse) override { m_app->DeactivateToolbar(klasse); }
    void releaseToolBar(const QString &klasse) override { m_app->ReleaseToolbar(klasse); }
    void addMenu(const QString &klasse) override { m_app->AddMenuToolbar(klasse); }
    int benutzer(const QString &klasse) const override { return m_app->nInstanz(klasse); }

private:
    application *m_app;
};

application::application(hauptfenster *fenster, QObject *parent)
    : QObject(parent), m_fenster(fenster), m_toolbarDienst(std::make_unique<DienstFuerFormen>(this))
{
    oToolBarName.append(QString());
    oToolBarInstanz.append(0);
    oToolBar.append(nullptr);
    if (m_fenster)
        m_fenster->installEventFilter(this);
    vz::kl::projektToolbarsAnmelden();
    vz::kl::setToolbarFenster(m_fenster);
    vz::kl::setToolbarDienst(m_toolbarDienst.get());
}

application::~application()
{
    if (&vz::kl::toolbarDienst() == m_toolbarDienst.get())
        vz::kl::setToolbarDienst(nullptr);
    for (const QPointer<tbbasis> &tb : std::as_const(oToolBar))
        delete tb.data();
    if (vz::kl::toolbarFenster() == m_fenster)
        vz::kl::setToolbarFenster(nullptr);
    if (m_fenster)
        m_fenster->removeEventFilter(this);
    shutdownEntfernen();
    if (m_session && vz::db::currentSession() == m_session)
        vz::db::setCurrentSession(nullptr);
    m_session.reset();
    m_db.reset();
    vz::db::setDatabaseOpener({});
    if (m_umgebung && &::ProjektUmgebung() == m_umgebung.get())
        setProjektUmgebung(nullptr);
}

bool application::umgebungAnlegen(const QString &ini)
{
    auto neu = std::make_unique<projektumgebung>();
    setProjektUmgebung(neu.get());
    if (!neu->Init(ini)) {
        m_fehlendeIni = neu->text(QStringLiteral("inidatei"));
        setProjektUmgebung(m_umgebung.get());
        return false;
    }
    m_umgebung = std::move(neu);
    m_fehlendeIni.clear();
    return true;
}

void application::setCaption(const QString &text)
{
    m_caption = text;
    if (m_fenster)
        m_fenster->setUeberschrift(text);
}

QString application::caption() const
{
    return m_caption;
}

bool application::Init(const QString &pcProgramm)
{
    cprogramm = pcProgramm.isEmpty() ? QStringLiteral("HAUPT") : pcProgramm;
    if (!umgebungAnlegen(QString()))
        return false;
    ShowToolbar(QStringLiteral("tbStandard"));
    setCaption(m_umgebung->text(QStringLiteral("screencaption")));
    return true;
}

bool application::datenbankOeffnen(const QString &ordnerText, bool melden)
{
    if (m_session && vz::db::currentSession() == m_session)
        vz::db::setCurrentSession(nullptr);
    m_session.reset();
    m_db.reset();
    auto fehler = [&](const QString &text) {
        if (melden)
            glFehler(QStringLiteral("Die Datenbank im Ordner ") + ordnerText
                     + QStringLiteral(" kann nicht geöffnet werden.\r") + text);
        return false;
    };
    const QString ordner = ordnerText.trimmed().isEmpty() ? QString() : glLokalerOrdner(ordnerText);
    if (ordner.isEmpty()) {
        anwesenheitAufgeben(); // nothing is open
        return fehler(QStringLiteral("Die Einstellung setpath nennt keinen Datenordner."));
    }
    QString text;
    const auto config = glDatenbankKonfiguration(ordner, &text);
    if (!config)
        return fehler(text);
    auto db = vz::db::Database::open(*config, vz::db::OpenMode::Existing);
    if (!db)
        return fehler(db.error().text);
    auto session = vz::db::Session::create(*db);
    if (!session)
        return fehler(session.error().text);
    if (QString grund; !anwesenheitNehmen(**session, &grund)) {
        anwesenheitAufgeben();
        return fehler(grund);
    }
    m_db = *db;
    m_session = *session;
    vz::db::setCurrentSession(m_session);
    // the data environments of the forms open their folders with the same engine
    vz::db::setDatabaseOpener(glDatenbankOeffner());
    cdatabase = config->engine == vz::db::Engine::Sqlite ? QDir(ordner).filePath(vz::db::sqliteFileName()) : ordner;
    return true;
}

bool application::anwesenheitNehmen(vz::db::Session &session, QString *fehler)
{
    auto halt = vz::db::takePresence(session, vz::db::LockMode::Shared);
    if (!halt) {
        *fehler = halt.error().text;
        return false;
    }
    if (!*halt) {
        *fehler = QStringLiteral("In diesem Datenbestand wird gerade eine Datensicherung eingelesen. Bitte starten Sie "
                                 "das Programm danach noch einmal.");
        return false;
    }
    m_anwesenheit = std::move(*halt); // the hold of the folder before ends here
    return true;
}

QString application::benutzerText()
{
    const projektumgebung &env = ::ProjektUmgebung();
    QStringList teile;
    for (const char *name : {"user_anrede", "user_name2", "user_name1"}) {
        const QString t = env.text(QLatin1String(name)).trimmed();
        if (!t.isEmpty())
            teile.append(t);
    }
    return teile.join(QLatin1Char(' '));
}

LoginProgramm application::loginProgramm() const
{
    LoginProgramm p = LoginProgramm::haupt(cExe.isEmpty() ? glLaufendesProgramm() : cExe);
    p.listen = false;
    return p;
}

bool application::loginSchritt(const LoginProgramm &programm, const std::optional<LoginUebergabe> &uebergabe)
{
    if (!m_session)
        return false;
    LoginStart start;
    start.uebergabe = uebergabe;
    start.kontoName = glKontoName();
    std::shared_ptr<vz::db::Database> db = m_db;
    start.formular = [db] { glpswdAnzeigen(db); };
    m_angemeldet = glLoginSchritt(*m_session, programm, start);
    return m_angemeldet;
}

bool application::login()
{
    return m_session && glLogin(*m_session, loginProgramm());
}

bool application::Do()
{
    return startenUndLaufen([this] {
        glSetDataEnv();
        StartMaskeAnzeigen();
        if (!datenbankOeffnen(glDBCPfad(), true))
            return false;
        glSetDataEnv();
        if (!loginSchritt(loginProgramm(), std::nullopt))
            return false;
        DoMenu();
        return true;
    });
}

void application::DoMenu()
{
    if (cExe == QLatin1String("UPDATE"))
        return;
    menu = cmainmenu;
}

void application::laufen()
{
    if (m_beendet)
        return;
    m_schleife.exec();
}

bool application::startenUndLaufen(const std::function<bool()> &starten)
{
    glPdfOrdnerLeeren();
    shutdownAnmelden();
    if (!starten()) {
        shutdownEntfernen();
        return false;
    }
    laufen();
    return true;
}

void application::shutdownAnmelden()
{
    glSetProgrammEnde([this] { Destroy(); });
}

void application::shutdownEntfernen()
{
    if (glShutdownInstalliert())
        glSetProgrammEnde({});
}

bool application::CleanUp()
{
    const QList<vz::ui::Form *> formulare = vz::ui::openForms();
    for (vz::ui::Form *f : formulare) {
        if (!vz::ui::openForms().contains(f))
            continue; // closed with another one
        f->escape();
        if (!f->isClosed())
            return false;
    }
    lIsClean = true;
    return true;
}

void application::verlassen()
{
    if (vz::ui::openForms().isEmpty())
        m_schleife.exit(0);
}

void application::Destroy()
{
    if (!lIsClean && !CleanUp()) {
        // a form kept its unsaved changes: the program goes on, and leaving
        // it asks again
        shutdownAnmelden();
        return;
    }
    ReleaseToolbar(standardToolbar());
    shutdownEntfernen();
    m_beendet = true;
    m_schleife.exit(0);
}

void application::minilesen(const QString &pcAlias)
{
    if (!m_session)
        return;
    const QString tabelle = pcAlias.trimmed().isEmpty() ? QStringLiteral("info") : pcAlias.trimmed();
    auto r = m_session->query(vz::db::Query(QStringLiteral("SELECT \"mini\" FROM {") + tabelle + u'}'));
    if (!r) {
        glFehler(r.error().text);
        return;
    }
    if (!r->rows.isEmpty())
        ::ProjektUmgebung().MemoLesen(r->rows.first().value(0).toString());
}

bool application::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fenster && event->type() == QEvent::Close && glShutdownInstalliert()) {
        // closing the main window is leaving the program: it stays open unless
        // the program has ended (No to the question, or a form that keeps its
        // changes, also while a form opened before the event loop is open)
        glShutdown();
        if (!m_beendet) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the toolbar list -------------------------------------------------------------

qsizetype application::toolbarSlot(const QString &tcToolBar) const
{
    const QString name = tcToolBar.trimmed();
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < oToolBarName.size(); ++i)
        if (!oToolBarName[i].isEmpty() && oToolBarName[i].trimmed() == name)
            return i;
    return -1;
}

int application::nInstanz(const QString &tcToolBar) const
{
    const qsizetype i = toolbarSlot(tcToolBar);
    return i < 0 ? 0 : oToolBarInstanz[i];
}

tbbasis *application::toolbar(const QString &tcToolBar) const
{
    const qsizetype i = toolbarSlot(tcToolBar);
    return i < 0 ? nullptr : oToolBar[i].data();
}

void application::ShowToolbar(const QString &tcToolBar)
{
    const QString name = tcToolBar.trimmed();
    if (name.isEmpty())
        return;
    qsizetype frei = -1;
    for (qsizetype i = 0; i < oToolBarName.size(); ++i) {
        if (oToolBarName[i].isEmpty()) {
            frei = i;
            continue;
        }
        if (oToolBarName[i].trimmed() == name) {
            ++oToolBarInstanz[i];
            if (oToolBar[i])
                oToolBar[i]->nInstanz = oToolBarInstanz[i];
            return;
        }
    }
    if (frei < 0) {
        oToolBarName.append(QString());
        oToolBarInstanz.append(0);
        oToolBar.append(nullptr);
        frei = oToolBarName.size() - 1;
    }
    oToolBarName[frei] = name;
    oToolBarInstanz[frei] = 1;
    oToolBar[frei] = vz::kl::toolbarErzeugen(name);
    if (oToolBar[frei])
        oToolBar[frei]->nInstanz = 1;
}

void application::RefreshToolbar(const QString &tcToolBar)
{
    tbbasis *tb = toolbar(tcToolBar);
    if (!tb)
        return;
    if (vz::kl::toolbarFenster())
        tb->show();
    tb->Refresh();
    tb->andocken();
}

void application::DeactivateToolbar(const QString &tcToolBar)
{
    tbbasis *tb = toolbar(tcToolBar);
    if (!tb)
        return;
    tb->Deactivate();
    tb->hide();
}

void application::AddMenuToolbar(const QString &tcToolBar)
{
    if (tbbasis *tb = toolbar(tcToolBar))
        tb->AddMenu();
}

void application::ReleaseToolbar(const QString &tcToolBar)
{
    const qsizetype i = toolbarSlot(tcToolBar);
    if (i < 0)
        return;
    if (--oToolBarInstanz[i] > 0) {
        if (oToolBar[i])
            oToolBar[i]->nInstanz = oToolBarInstanz[i];
        return;
    }
    toolbarFreigeben(i);
}

void application::toolbarFreigeben(qsizetype slot)
{
    QPointer<tbbasis> tb = oToolBar[slot];
    oToolBarName[slot].clear();
    oToolBarInstanz[slot] = 0;
    oToolBar[slot] = nullptr;
    if (!tb)
        return;
    tb->nInstanz = 0;
    tb->Destroy();
    if (auto *fenster = qobject_cast<QMainWindow *>(tb->parentWidget()))
        fenster->removeToolBar(tb);
    // released once the running step is over: the last release may come from
    // a click on one of the toolbar's own buttons
    tb->deleteLater();
}
