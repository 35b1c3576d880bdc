/*
 * Adds the start mask, the toolbar's form actions and the business-year switch to the application
 * object. The constructor registers the object as the service for the year switch, and the
 * destructor withdraws that and the toolbar actions. Do frames the whole run: Starten logs in and
 * fills the mask's labels, then laufen takes over. For the year switch jahresDatenbankOeffnen
 * exchanges session and database, while most of the other jahres functions pass straight on to the
 * inherited steps.
 */
#include "klassen/app/projektapplikationstart.h"

#include "forms/shell/startmaske.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/gltoolba/tbstandard.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/session.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glmeldung.h"

#include <QDir>

projektapplikationstart::projektapplikationstart(hauptfenster *fenster, QObject *parent)
    : projektapplikation(fenster, parent)
{
    vz::kl::setJahreswechselDienst(this);
    // the standard toolbar's buttons open their forms through the table of forms
    tbstandardvazido::Formen formen;
    formen.torech = [] { vz::kl::oeffneForm(QStringLiteral("torech")); };
    formen.vekennzahl = [](const QString &art) { vz::kl::oeffneForm(QStringLiteral("vekennzahl"), {art}); };
    formen.vetodo = [] { vz::kl::oeffneForm(QStringLiteral("vetodo")); };
    formen.stdmsvorgbe = [] { vz::kl::oeffneForm(QStringLiteral("stdmsvorgbe")); };
    tbstandardvazido::setFormen(std::move(formen));
}

projektapplikationstart::~projektapplikationstart()
{
    // The actions are set for the toolbar class as a whole, not for one toolbar, so they are
    // emptied when this object goes.
    tbstandardvazido::setFormen({});
    // Only its own registration is withdrawn; a service that has been set since then stays.
    if (vz::kl::jahreswechselDienst() == this)
        vz::kl::setJahreswechselDienst(nullptr);
    // the start program takes the start mask off the main window
    delete m_startmaske.data();
}

void projektapplikationstart::StartMaskeAnzeigen()
{
    // A second call finds the mask already there and does nothing.
    if (m_startmaske || cprogramm == QLatin1String("SYS"))
        return; // the system program shows the system start mask
    auto *maske = new startmaske(m_fenster);
    m_startmaske = maske;
    if (m_fenster)
        m_fenster->setCentralWidget(maske);
    // The path and the heading are set before Init and show. Without `m_info` the heading is left
    // as the mask made it. The user name is still blank here and is filled in by Starten.
    maske->IniPfad = inipfad;
    if (m_info)
        maske->labKopf->setCaption(infoName(*m_info));
    maske->labUser->setCaption(QString());
    maske->Init();
    maske->show();
}

bool projektapplikationstart::Starten(const std::optional<LoginUebergabe> &uebergabe)
{
    const bool angemeldet = projektapplikation::Starten(uebergabe);
    // The labels are taken over whether or not the login succeeded; only the return value tells
    // the two apart.
    if (m_startmaske) {
        m_startmaske->labKopf->setCaption(labKopf);
        m_startmaske->labUser->setCaption(labUser);
    }
    return angemeldet;
}

bool projektapplikationstart::Do(const std::optional<LoginUebergabe> &uebergabe)
{
    // Registered before the login, so a failed start has to take it back before returning.
    shutdownAnmelden();
    if (!Starten(uebergabe)) {
        shutdownEntfernen();
        return false;
    }
    laufen();
    return true;
}

void projektapplikationstart::vetodoOeffnen()
{
    vz::kl::oeffneForm(QStringLiteral("vetodo"));
}

// ---- the business-year switch -------------------------------------------------------

bool projektapplikationstart::jahresDatenbankOeffnen(const QString &ordner)
{
    // Shows the message and returns false, so that each failing step below can end with a single
    // return.
    auto fehler = [&](const QString &text) {
        glFehler(QStringLiteral("Die Datenbank im Ordner ") + ordner + QStringLiteral(" kann nicht geöffnet werden.\r")
                 + text);
        return false;
    };
    // the chosen year's database is opened before the open one is given up
    QString grund;
    const auto config = glDatenbankKonfiguration(ordner, &grund);
    if (!config)
        return fehler(grund);
    auto db = vz::db::Database::open(*config, vz::db::OpenMode::Existing);
    if (!db)
        return fehler(db.error().text);
    auto session = vz::db::Session::create(*db);
    if (!session)
        return fehler(session.error().text);
    // Up to this point a failure leaves the old year fully in use. The current session is cleared
    // only if it is the one held here. `m_session` is then replaced before `m_db`, so the old
    // session is let go ahead of its database.
    if (m_session && vz::db::currentSession() == m_session)
        vz::db::setCurrentSession(nullptr);
    m_session = *session;
    m_db = *db;
    vz::db::setCurrentSession(m_session);
    // With SQLite `cdatabase` is the path of the database file inside the folder, with another
    // engine the folder itself.
    cdatabase = config->engine == vz::db::Engine::Sqlite ? QDir(ordner).filePath(vz::db::sqliteFileName()) : ordner;
    // Comes last, when the current session and `cdatabase` already belong to the new year.
    glSetDataEnv();
    return true;
}

void projektapplikationstart::jahresMinilesen()
{
    minilesen();
}

bool projektapplikationstart::jahresLogin()
{
    return login();
}

bool projektapplikationstart::jahresVersionPruefen()
{
    return VersionPruefen();
}

void projektapplikationstart::jahresDatenbankUpdate()
{
    DatenbankUpdate();
}

void projektapplikationstart::jahresProgrammBeenden()
{
    // The flag is set and the shutdown registration removed before Destroy, so both already hold
    // while it runs.
    m_jahresEnde = true;
    shutdownEntfernen();
    Destroy();
}

void projektapplikationstart::jahresCaption(const QString &caption)
{
    setCaption(caption);
}

QString projektapplikationstart::jahresProgrammVersion(const QString &infoVersion)
{
    return programmVersion(infoVersion);
}
