#pragma once

#include "anwendung/projektapplikation.h"
#include "klassen/projekt/wirtschaftsjahr.h"
#include "platform/db/session.h"
#include "programs/glutil/gldataenv.h"
#include "programs/glutil/glmeldung.h"

#include <QDir>

// An application object whose start mask has the year list: it serves the
// business-year switch (vz::kl::JahreswechselDienst, klassen/projekt/
// wirtschaftsjahr.h) for its lifetime. `Basis` is the application class it
// extends (a projektapplikationbasis).
//
// The chosen year's database is opened before the open one is given up, so a
// database that cannot be opened leaves the program on the data it had. The
// login of the switch is the class's own login(); the data's version is not
// checked unless a class says otherwise (jahresVersionPruefen).
template <class Basis>
class mitJahreswechsel : public Basis, public vz::kl::JahreswechselDienst {
public:
    explicit mitJahreswechsel(hauptfenster *fenster = nullptr, QObject *parent = nullptr) : Basis(fenster, parent)
    {
        vz::kl::setJahreswechselDienst(this);
    }
    ~mitJahreswechsel() override
    {
        if (vz::kl::jahreswechselDienst() == this)
            vz::kl::setJahreswechselDienst(nullptr);
    }

    bool jahresDatenbankOeffnen(const QString &ordner) override
    {
        auto fehler = [&](const QString &text) {
            glFehler(QStringLiteral("Die Datenbank im Ordner ") + ordner
                     + QStringLiteral(" kann nicht geöffnet werden.\r") + text);
            return false;
        };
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
        if (QString grund; !this->anwesenheitNehmen(**session, &grund))
            return fehler(grund); // the open folder stays held
        if (this->m_session && vz::db::currentSession() == this->m_session)
            vz::db::setCurrentSession(nullptr);
        this->m_session = *session;
        this->m_db = *db;
        vz::db::setCurrentSession(this->m_session);
        this->cdatabase = config->engine == vz::db::Engine::Sqlite
            ? QDir(ordner).filePath(vz::db::sqliteFileName())
            : ordner;
        glSetDataEnv();
        return true;
    }
    void jahresDatenbankSchliessen() override
    {
        if (this->m_session && vz::db::currentSession() == this->m_session)
            vz::db::setCurrentSession(nullptr);
        this->m_session.reset();
        this->m_db.reset();
    }
    void jahresMinilesen() override { this->minilesen(); }
    bool jahresLogin() override { return this->login(); }
    bool jahresVersionPruefen() override { return true; }
    void jahresDatenbankUpdate() override { this->DatenbankUpdate(); }
    void jahresProgrammBeenden() override
    {
        this->shutdownEntfernen();
        this->Destroy();
    }
    void jahresCaption(const QString &caption) override { this->setCaption(caption); }
    QString jahresProgrammVersion(const QString &infoVersion) override
    {
        return projektapplikationbasis::programmVersion(infoVersion);
    }
};
