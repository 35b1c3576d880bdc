#pragma once

// The application's part of a switch of the data folder, recorded: each step
// it is asked for in `schritte` ("oeffnen <folder name>", "mini", "login",
// "version", "update", "ende"), the caption it is given, and the answers of
// the login and the version check as the test sets them. It is installed for
// its lifetime.

#include "klassen/projekt/wirtschaftsjahr.h"

#include <QDir>
#include <QStringList>

namespace vz::test {

class Jahresdienst : public vz::kl::JahreswechselDienst {
public:
    Jahresdienst(bool loginGelingt, bool versionPasst) : loginGelingt(loginGelingt), versionPasst(versionPasst)
    {
        vz::kl::setJahreswechselDienst(this);
    }
    ~Jahresdienst() override { vz::kl::setJahreswechselDienst(nullptr); }
    bool jahresDatenbankOeffnen(const QString &ordner) override
    {
        schritte << QStringLiteral("oeffnen ") + QDir(ordner).dirName();
        return true;
    }
    void jahresMinilesen() override { schritte << QStringLiteral("mini"); }
    bool jahresLogin() override
    {
        schritte << QStringLiteral("login");
        return loginGelingt;
    }
    bool jahresVersionPruefen() override
    {
        schritte << QStringLiteral("version");
        return versionPasst;
    }
    void jahresDatenbankUpdate() override { schritte << QStringLiteral("update"); }
    void jahresProgrammBeenden() override { schritte << QStringLiteral("ende"); }
    void jahresCaption(const QString &text) override { caption = text; }
    QString jahresProgrammVersion(const QString &infoVersion) override { return infoVersion; }

    bool loginGelingt;
    bool versionPasst;
    QStringList schritte;
    QString caption;
};

} // namespace vz::test
