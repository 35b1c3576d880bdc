#include "programs/glutil/glupdate.h"

#include "platform/office/transfer.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <limits>
#include <optional>

using vz::office::TransferError;

namespace {

constexpr int kMaxZiffern = 18; // fits a 64-bit number

QString setting(const char *name) { return ProjektUmgebung().text(QLatin1String(name)); }

// The update server's address with a trailing "/", empty when none is set.
QString updateBasis()
{
    QString basis = setting("updateserver").trimmed();
    if (basis.isEmpty())
        return {};
    if (!basis.endsWith(QLatin1Char('/')))
        basis += QLatin1Char('/');
    return basis;
}

bool gueltigeVersion(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return re.match(text).hasMatch() && glVersionZiffern(text).size() <= kMaxZiffern;
}

// The version in the file `datei` of the server folder "vers", trimmed. No
// value when there is no update server or it does not answer (silently), or
// when the file holds no version (after a message).
std::optional<QString> serverVersion(const QString &datei)
{
    const QString basis = updateBasis();
    if (basis.isEmpty())
        return std::nullopt;
    vz::office::HttpOptions o;
    o.maxBytes = 1024;
    o.timeoutSeconds = 30;
    const vz::office::TextAnswer a = vz::office::httpGetText(basis + QStringLiteral("vers/") + datei, o);
    if (a.error == TransferError::BadRequest) {
        glFehler(QStringLiteral("Die Adresse des Update-Servers '%1' (Einstellung updateserver) ist ungültig.")
                     .arg(vz::office::displayUrl(basis)));
        return std::nullopt;
    }
    const QString kFehlerhaft =
        QStringLiteral("Die Versionsdatei '%1' des Update-Servers enthält keine gültige Versionsnummer.").arg(datei);
    if (a.error == TransferError::TooLarge) {
        glFehler(kFehlerhaft);
        return std::nullopt;
    }
    if (!a.ok())
        return std::nullopt;
    QByteArray body = a.body;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const QString version = QString::fromLatin1(body).trimmed();
    if (!gueltigeVersion(version)) {
        glFehler(kFehlerhaft);
        return std::nullopt;
    }
    return version;
}

bool updateAnbieten(const QString &cVersion, const char *zielEinstellung)
{
    const std::optional<QString> server = serverVersion(QStringLiteral("version.txt"));
    if (!server)
        return false;
    ProjektUmgebung().set(QLatin1String(zielEinstellung), *server);

    if (glVersionNummer(*server) <= glVersionNummer(cVersion)) {
        vz::ui::MessageBox box;
        box.icon = vz::ui::Icon::Information;
        box.buttons = vz::ui::Buttons::Ok;
        box.title = setting("screencaption");
        box.text = QStringLiteral("Sie haben die aktuellste Version!");
        vz::ui::interaction().show(box);
        return true;
    }
    if (server->left(3) != cVersion.left(3))
        return true;
    // the archive is looked for where the download puts it
    const QString ordner = glLokalerOrdner(glProgrammOrdner());
    if (ordner.isEmpty())
        return false; // its drive is not mapped: reported
    const QString archiv = glUpdateArchiv(*server);
    if (QFileInfo(ordner + archiv).isFile())
        return true;

    if (!glFrageJN(QStringLiteral("Möchten Sie die aktuelle Version (") + *server + QStringLiteral(") herunterladen?")))
        return false;
    if (!glDownloadDatei(updateBasis() + QStringLiteral("vers/") + archiv, ordner + archiv))
        return false;
    glLogbuch(QStringLiteral("Aktuelle Version wurde heruntergeladen!(") + *server + QLatin1Char(')'));
    return true;
}

bool entpacken(const char *einstellung, const char *standard)
{
    QString programm = setting(einstellung).trimmed();
    if (programm.isEmpty())
        programm = QLatin1String(standard);
    const QString datei = glProgrammDatei(programm);
    if (datei.isEmpty())
        return false;
    if (!glFrageJN(QStringLiteral("Soll die heruntergeladene Version jetzt mit '") + programm
                   + QStringLiteral("' entpackt werden?")))
        return false;
    return glProgrammStarten(datei);
}

QString fortschrittText(qint64 gelesen, qint64 gesamt)
{
    if (gesamt > 0)
        return QStringLiteral("Download Datei... %1 %").arg(qMin<qint64>(100, gelesen * 100 / gesamt));
    return QStringLiteral("Download Datei... %1 KB").arg(gelesen / 1024);
}

} // namespace

// ---- Version rules ---------------------------------------------------------

QString glVersionZiffern(const QString &cVersion)
{
    QString ziffern = cVersion;
    ziffern.remove(QLatin1Char('.'));
    return ziffern;
}

namespace {

// The numeric value of a text as far as it holds a whole number.
qint64 zahlWert(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negativ = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negativ = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 wert = 0;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int ziffer = text.at(i).unicode() - '0';
        wert = wert > (kMax - ziffer) / 10 ? kMax : wert * 10 + ziffer;
    }
    return negativ ? -wert : wert;
}

} // namespace

qint64 glVersionNummer(const QString &cVersion) { return zahlWert(glVersionZiffern(cVersion)); }

qint64 glVersionHauptnummer(const QString &cVersion) { return zahlWert(glVersionZiffern(cVersion).left(2)); }

QString glUpdateArchiv(const QString &cVersion)
{
    return QStringLiteral("vr_exen") + glVersionZiffern(cVersion) + QStringLiteral(".zip");
}

// ---- Checks and offers -----------------------------------------------------

bool glCheckUpdate(const QString &cVersion)
{
    const std::optional<QString> server = serverVersion(QStringLiteral("version.txt"));
    if (!server)
        return false;
    ProjektUmgebung().set(QStringLiteral("versionftp"), *server);
    if (glVersionHauptnummer(*server) != glVersionHauptnummer(cVersion))
        return false; // a new main version is offered by glCheckVersionsUpdate
    return glVersionNummer(*server) > glVersionNummer(cVersion);
}

bool glCheckVersionsUpdate(const QString &cVersion)
{
    const std::optional<QString> server = serverVersion(QStringLiteral("update_version.txt"));
    if (!server)
        return false;
    ProjektUmgebung().set(QStringLiteral("versionupdateftp"), *server);
    return glVersionHauptnummer(*server) > glVersionHauptnummer(cVersion);
}

bool glUpdate(const QString &cVersion) { return updateAnbieten(cVersion, "versionftp"); }

bool glUpdateVersion(const QString &cVersion) { return updateAnbieten(cVersion, "versionupdateftp"); }

// ---- Transfers -------------------------------------------------------------

bool glDownloadDatei(const QString &cUrl, const QString &cDatei)
{
    vz::office::DownloadOptions o;
    o.checksumUrl = cUrl + QStringLiteral(".sha256");
    QString letzterText;
    o.progress = [&letzterText](qint64 gelesen, qint64 gesamt) {
        const QString text = fortschrittText(gelesen, gesamt);
        if (text != letzterText) {
            letzterText = text;
            glKommentar(text);
        }
    };
    const vz::office::TransferResult r = vz::office::httpDownload(cUrl, cDatei, o);
    if (!letzterText.isEmpty())
        glKommentar(QString());
    switch (r.error) {
    case TransferError::None:
        return true;
    case TransferError::Unavailable:
        vz::ui::interaction().notice(QStringLiteral("Es konnte keine Verbindung aufgebaut werden"));
        return false;
    case TransferError::BadRequest:
    case TransferError::NoConnection:
    case TransferError::NoAnswer:
        vz::ui::interaction().notice(QStringLiteral("Versionstrigger antwortet nicht"));
        return false;
    default:
        glFehler(r.message);
        return false;
    }
}

qint64 glDateiHttpBytes(const QString &cUrl) { return vz::office::httpContentLength(cUrl); }

namespace {

// Host and port of a server text; no value when it is not one.
std::optional<vz::office::FtpTarget> ftpServer(const QString &cServer)
{
    QString s = cServer.trimmed();
    if (s.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        s = s.mid(6);
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    vz::office::FtpTarget t;
    QString portText;
    if (s.startsWith(QLatin1Char('['))) {
        const qsizetype zu = s.indexOf(QLatin1Char(']'));
        if (zu < 0)
            return std::nullopt;
        t.host = s.mid(1, zu - 1);
        const QString rest = s.mid(zu + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
        }
    } else if (s.count(QLatin1Char(':')) == 1) {
        t.host = s.section(QLatin1Char(':'), 0, 0);
        portText = s.section(QLatin1Char(':'), 1);
    } else {
        t.host = s; // a name, or an IPv6 address without port
    }
    if (!portText.isNull()) {
        bool ok = false;
        t.port = portText.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return t;
}

} // namespace

bool glFtpUpload(const QString &cServer, const QString &cUser, const QString &cPasswort, const QString &cDatei,
                 const QString &cZielname)
{
    const QString keineVerbindung = QStringLiteral("Es konnte keine Verbindung zum Server '") + cServer
        + QStringLiteral("' hergestellt werden!");
    std::optional<vz::office::FtpTarget> t = ftpServer(cServer);
    if (!t) {
        glFehler(keineVerbindung);
        return false;
    }
    t->user = cUser;
    t->password = cPasswort;
    t->folder = QStringLiteral("httpdocs");
    t->folderOptional = true;
    t->activeMode = true;
    const vz::office::TransferResult r = vz::office::ftpUpload(*t, cDatei, cZielname);
    switch (r.error) {
    case TransferError::None:
        return true;
    case TransferError::NoConnection:
    case TransferError::LoginRefused:
    case TransferError::Unavailable:
    case TransferError::BadRequest:
        glFehler(keineVerbindung);
        return false;
    case TransferError::BadName:
    case TransferError::ReadFailed:
        glFehler(r.message);
        return false;
    default:
        glFehler(QStringLiteral("Es ist ein Fehler beim Dateiupload aufgetreten!"));
        return false;
    }
}

QString glDateiNameInternet(const QString &cText)
{
    QString name = glDateiNameOhneSonderzeichen(cText);
    static const struct {
        char16_t von;
        const char *nach;
    } kErsatz[] = {{u'ä', "ae"}, {u'Ä', "Ae"}, {u'ü', "ue"}, {u'Ü', "Ue"},
                   {u'ö', "oe"}, {u'Ö', "Oe"}, {u'ß', "ss"}, {u' ', "+"}};
    for (const auto &e : kErsatz)
        name.replace(QChar(e.von), QLatin1String(e.nach));
    return name;
}

// ---- Unpackers -------------------------------------------------------------

bool glUpdateEntpacken() { return entpacken("updateprogramm", "vr_update.exe"); }

bool glUpdate53Entpacken() { return entpacken("update53programm", "update53.exe"); }
