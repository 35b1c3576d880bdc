/*
 * Hands links and mail drafts to the desktop and reports each outcome as an Uebergabe. Callers
 * reach the service through desktop(), which follows the global pointer set by setDesktop and
 * otherwise falls back to a ProzessDesktop. That one checks its input, finds the program and
 * starts it detached, while RecordingDesktop only stores the request and answers from its error
 * text.
 */
#include "platform/ui/desktop.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vz::ui {
namespace {

ProzessDesktop &prozessDesktop()
{
    // Built on the first call, so it does not exist while an installed service has always
    // answered.
    static ProzessDesktop d;
    return d;
}

Desktop *g_current = nullptr;

// The program to start, or empty when it is not installed.
QString programmPfad(const QString &name)
{
    // A name with a slash is taken as a path and not searched for; a relative one counts from the
    // working directory.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

QString nurName(const QString &programm)
{
    return QFileInfo(programm).fileName();
}

bool adresseUebergebbar(const QString &adresse)
{
    if (adresse.isEmpty() || adresse.startsWith(QLatin1Char('-')))
        return false;
    // This also refuses an address with a display name before it, because of the blank between
    // them.
    for (const QChar c : adresse)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return false;
    return true;
}

Uebergabe starten(const QString &programm, const QStringList &argumente, const QString &wozu)
{
    const QString pfad = programmPfad(programm);
    if (pfad.isEmpty())
        return {false, QStringLiteral("Das Programm \"%1\" ist nicht installiert: %2").arg(nurName(programm), wozu)};
    // Success means only that the process started. Its exit code is not seen, so a later failure
    // inside the program goes unreported.
    if (!QProcess::startDetached(pfad, argumente))
        return {false, QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden: %2").arg(nurName(programm), wozu)};
    return {true, {}};
}

} // namespace

Desktop &desktop()
{
    return g_current ? *g_current : static_cast<Desktop &>(prozessDesktop());
}

void setDesktop(Desktop *service)
{
    g_current = service;
}

ProzessDesktop::ProzessDesktop(QString xdgOpen, QString xdgEmail)
    : m_xdgOpen(std::move(xdgOpen)), m_xdgEmail(std::move(xdgEmail))
{
}

Uebergabe ProzessDesktop::oeffneUrl(const QUrl &url)
{
    // A bare host name or path has no scheme and stops here.
    if (!url.isValid() || url.scheme().isEmpty())
        return {false, QStringLiteral("Der Link \"%1\" ist ungültig.").arg(url.toString())};
    return starten(m_xdgOpen, {url.toString(QUrl::FullyEncoded)},
                   QStringLiteral("der Link kann nicht geöffnet werden."));
}

QStringList ProzessDesktop::xdgEmailArgumente(const MailEntwurf &mail)
{
    QStringList args = {QStringLiteral("--utf8")};
    for (const QString &cc : mail.cc)
        args << QStringLiteral("--cc") << cc;
    if (!mail.betreff.isEmpty())
        args << QStringLiteral("--subject") << mail.betreff;
    if (!mail.text.isEmpty())
        args << QStringLiteral("--body") << mail.text;
    // Relative paths are resolved here, against this process's working directory.
    for (const QString &anhang : mail.anhaenge)
        args << QStringLiteral("--attach") << QFileInfo(anhang).absoluteFilePath();
    args << mail.an;
    return args;
}

Uebergabe ProzessDesktop::mailUebergeben(const MailEntwurf &mail)
{
    // The first bad address in either list stops the whole mail before anything starts.
    for (const QStringList *liste : {&mail.an, &mail.cc})
        for (const QString &adresse : *liste)
            if (!adresseUebergebbar(adresse))
                return {false, QStringLiteral("Die E-Mail-Adresse \"%1\" ist ungültig.").arg(adresse)};
    return starten(m_xdgEmail, xdgEmailArgumente(mail),
                   QStringLiteral("die E-Mail kann nicht an das Mailprogramm übergeben werden."));
}

RecordingDesktop::~RecordingDesktop()
{
    // Nested recorders must be destroyed in reverse order of installing, or an older service comes
    // back too early.
    if (m_installed)
        setDesktop(m_previous);
}

void RecordingDesktop::install()
{
    // A second pass would store this object as its own predecessor, and the destructor would then
    // reinstall an object that is going away.
    if (m_installed)
        return;
    m_previous = g_current;
    setDesktop(this);
    m_installed = true;
}

Uebergabe RecordingDesktop::oeffneUrl(const QUrl &url)
{
    // Recorded before the answer is chosen, so failed hand-overs are listed too.
    m_urls.append(url);
    return m_fehler.isEmpty() ? Uebergabe{true, {}} : Uebergabe{false, m_fehler};
}

Uebergabe RecordingDesktop::mailUebergeben(const MailEntwurf &mail)
{
    m_mails.append(mail);
    return m_fehler.isEmpty() ? Uebergabe{true, {}} : Uebergabe{false, m_fehler};
}

} // namespace vz::ui
