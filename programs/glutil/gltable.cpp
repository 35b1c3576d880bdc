#include "programs/glutil/gltable.h"

#include "programs/glutil/glspeicherfehler.h"

#include "platform/db/connection.h"
#include "platform/db/cursorerrors.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <algorithm>

namespace {

thread_local glFormDaten *t_aktiveForm = nullptr;

using vz::db::Error;
using vz::db::Result;
using vz::db::Session;

struct Ziel {
    std::shared_ptr<Session> sitzung;
    QStringList aliase;
};

Error keineSitzung()
{
    return vz::db::makeError(vz::db::errc::AliasNotFound,
                             QStringLiteral("Es ist kein Formular mit geöffneten Tabellen aktiv."));
}

// The aliases to write or revert: the one given, or those of the active form.
Result<Ziel> zielAliase(const QString &pcAlias)
{
    if (!pcAlias.trimmed().isEmpty()) {
        auto sitzung = vz::db::currentSession();
        if (!sitzung)
            return keineSitzung();
        return Ziel{sitzung, {pcAlias.trimmed()}};
    }
    glFormDaten *form = glAktiveForm();
    if (!form) {
        auto sitzung = vz::db::currentSession();
        if (!sitzung)
            return keineSitzung();
        return Ziel{sitzung, sitzung->aliases()};
    }
    auto sitzung = form->datensitzung();
    if (!sitzung)
        return keineSitzung();
    const QList<glCursorObjekt> objekte = form->cursorObjekte();
    QStringList aliase;
    if (const std::optional<QStringList> liste = form->updateTables()) {
        for (const QString &name : *liste) {
            if (name.trimmed().isEmpty())
                continue;
            const auto it = std::find_if(objekte.begin(), objekte.end(), [&](const glCursorObjekt &o) {
                return o.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
            });
            if (it == objekte.end())
                return vz::db::makeError(vz::db::errc::AliasNotFound,
                                         QStringLiteral("„%1“ aus UpdateTables ist kein Cursor der Datenumgebung des "
                                                        "Formulars.")
                                             .arg(name.trimmed()));
            aliase.append(it->alias);
        }
    } else {
        for (const glCursorObjekt &o : objekte)
            if (o.name.startsWith(QLatin1String("Cursor"), Qt::CaseInsensitive))
                aliase.append(o.alias);
    }
    return Ziel{sitzung, aliase};
}

} // namespace

// ------------------------------------------------------------ active form

glDatenumgebungsForm::glDatenumgebungsForm(vz::db::DataEnvironment &datenumgebung,
                                           std::optional<QStringList> updateTables)
    : m_datenumgebung(datenumgebung), m_updateTables(std::move(updateTables))
{
}

std::shared_ptr<vz::db::Session> glDatenumgebungsForm::datensitzung() const
{
    return m_datenumgebung.session();
}

QList<glCursorObjekt> glDatenumgebungsForm::cursorObjekte() const
{
    QList<glCursorObjekt> out;
    for (const vz::db::CursorObject &c : m_datenumgebung.cursors())
        out.append(glCursorObjekt{c.name, c.effectiveAlias()});
    return out;
}

void glSetAktiveForm(glFormDaten *form)
{
    t_aktiveForm = form;
}

glFormDaten *glAktiveForm()
{
    return t_aktiveForm;
}

// ------------------------------------------------------------ saving

bool glDatenfehler(const vz::db::Error &fehler)
{
    if (!fehler.nativeCode.isEmpty() || !fehler.nativeText.isEmpty())
        glErrLog(QStringLiteral("%1 %2 [%3 %4]")
                     .arg(fehler.number)
                     .arg(vz::ohneRandBlanks(fehler.text), fehler.nativeCode, vz::ohneRandBlanks(fehler.nativeText)));
    if (vz::db::openLevelsOnThisThread() > 0
        && ProjektUmgebung().text(QStringLiteral("ohnemeldungen")) == QLatin1String("0")) {
        glLogbuch(QString::number(fehler.number) + QLatin1Char(' ') + vz::ohneRandBlanks(fehler.text));
        return true;
    }
    return glError(fehler.number, fehler.text, fehler.nativeText);
}

bool glTableUpdate(const QString &pcAlias)
{
    auto ziel = zielAliase(pcAlias);
    if (!ziel) {
        glDatenfehler(ziel.error());
        return false;
    }
    // Session::tableUpdate rolls its level back before it answers, so the
    // report below never waits for the user while this call holds a level.
    const vz::db::Status ergebnis = ziel->sitzung->tableUpdate(ziel->aliase);
    if (ergebnis.ok())
        return true;
    glSpeicherfehlerMelden(ergebnis.error());
    return false;
}

void glSpeicherfehlerMelden(vz::db::Error fehler)
{
    if (fehler.number == vz::db::errc::DuplicateKey)
        fehler.text = vz::db::duplicateKeyText();
    // a check inside the save speaks for itself (no number), once no level is open
    if (fehler.number == vz::db::errc::CheckRefused && vz::db::openLevelsOnThisThread() == 0)
        glMeldung(fehler.text);
    else
        glDatenfehler(fehler);
}

bool glTableRevert(const QString &pcAlias)
{
    auto ziel = zielAliase(pcAlias);
    if (!ziel) {
        glDatenfehler(ziel.error());
        return false;
    }
    const vz::db::Status ergebnis = ziel->sitzung->tableRevert(ziel->aliase);
    if (!ergebnis.ok()) {
        glDatenfehler(ergebnis.error());
        return false;
    }
    return true;
}
