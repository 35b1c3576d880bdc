#include "programs/glutil/glmail.h"

#include "platform/office/mail.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace {

const QString kVerbinden = QStringLiteral("Versuche zum E-Mail-Server zu verbinden:");
const QString kVersendet = QStringLiteral("Die E-Mail wurde versendet!");

// Trailing blanks only (line breaks at the end stay).
QString rtrim(const QString &text)
{
    qsizetype ende = text.size();
    while (ende > 0 && text.at(ende - 1) == QLatin1Char(' '))
        --ende;
    return text.left(ende);
}

QString ohneNull(QString text)
{
    text.remove(QChar(0));
    return rtrim(text);
}

// Line ends as LF, whether the text has CR LF, CR or LF.
QString zeilenLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList teile(const QString &liste, const QString &trenner)
{
    QStringList result;
    QString aktuell;
    for (const QChar c : liste) {
        if (trenner.contains(c)) {
            result.append(aktuell.trimmed());
            aktuell.clear();
        } else {
            aktuell.append(c);
        }
    }
    result.append(aktuell.trimmed());
    result.removeAll(QString());
    return result;
}

QStringList adressen(const QString &liste)
{
    return teile(liste, QStringLiteral(",;"));
}

MailErgebnis fehler(const QString &text)
{
    glFehler(ohneNull(text));
    return MailErgebnis::Fehlgeschlagen;
}

// The files as paths of this machine; no value, after the report, when one
// is not a file that exists.
std::optional<QStringList> anhangDateien(const QStringList &pfade)
{
    QStringList result;
    for (const QString &pfad : pfade) {
        const QString lokal = glLokalerPfad(pfad);
        if (lokal.isEmpty()) // glLokalerPfad has reported it
            return std::nullopt;
        if (!QFileInfo(lokal).isFile()) {
            fehler(QStringLiteral("Der Anhang \"%1\" wurde nicht gefunden.").arg(pfad));
            return std::nullopt;
        }
        result.append(lokal);
    }
    return result;
}

QString absenderName()
{
    QStringList person;
    for (const char *name : {"user_anrede", "user_name2", "user_name1"}) {
        const QString teil = ProjektUmgebung().text(name).trimmed();
        if (!teil.isEmpty())
            person.append(teil);
    }
    return rtrim(ProjektUmgebung().text("smtp_sendname") + QStringLiteral(" - ") + person.join(QLatin1Char(' ')));
}

// The protocol log of the SMTP way: a plain file name in the database folder.
QString protokollDatei(bool *ungueltig)
{
    *ungueltig = false;
    const QString name = ProjektUmgebung().text("smtp_logfile").trimmed();
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")
        || name == QLatin1String(".")) {
        *ungueltig = true;
        return {};
    }
    const QString ordner = glDBCPfad();
    return ordner.isEmpty() ? QString() : QDir(ordner).filePath(name);
}

MailErgebnis perSmtp(const QString &empfaenger, const QString &betreff, const QString &text,
                     const QString &anhaenge, const QString &cc, bool bestaetigen)
{
    using namespace vz::office;

    MailNachricht n;
    const QString userEmail = ProjektUmgebung().text("user_email").trimmed();
    n.absender.adresse = userEmail.isEmpty() ? ProjektUmgebung().text("smtp_sendmail").trimmed() : userEmail;
    n.absender.name = absenderName();

    QString betreffEinzeilig = rtrim(betreff);
    betreffEinzeilig.replace(QLatin1Char('\r'), QLatin1Char(' '));
    betreffEinzeilig.remove(QLatin1Char('\n'));
    n.betreff = betreffEinzeilig;
    n.text = rtrim(text);
    n.inhaltstyp = ProjektUmgebung().text("smtp_contenttype").trimmed();
    if (n.inhaltstyp.isEmpty())
        n.inhaltstyp = QStringLiteral("text/plain");

    QString adressFehler;
    n.an = mailAdressenLesen(rtrim(empfaenger), &adressFehler);
    if (!adressFehler.isEmpty())
        return fehler(adressFehler);
    n.cc = mailAdressenLesen(rtrim(cc), &adressFehler);
    if (!adressFehler.isEmpty())
        return fehler(adressFehler);

    const std::optional<QStringList> dateien = anhangDateien(teile(rtrim(anhaenge), QStringLiteral(",")));
    if (!dateien)
        return MailErgebnis::Fehlgeschlagen;
    n.anhaenge = *dateien;

    SmtpKonto konto;
    konto.server = ProjektUmgebung().text("smtp_serveraddress").trimmed();
    konto.port = smtpPort(ProjektUmgebung().text("smtp_serverport"));
    konto.sicherheit = smtpSicherheitFuerPort(konto.port);
    konto.benutzer = ProjektUmgebung().text("smtp_senduser").trimmed();
    konto.passwort = ProjektUmgebung().text("smtp_sendpw");
    bool logUngueltig = false;
    konto.protokollDatei = protokollDatei(&logUngueltig);

    glKommentar(kVerbinden);
    const SmtpErgebnis r = mailSenden(n, konto);
    glKommentar(QString());

    if (logUngueltig)
        glFehler(QStringLiteral("Die Einstellung smtp_logfile muss ein Dateiname ohne Ordner sein; "
                                "der E-Mail-Versand wurde nicht protokolliert."));
    else if (!r.protokollFehler.isEmpty())
        glFehler(r.protokollFehler);

    if (!r.gesendet)
        return fehler(r.fehler);
    if (bestaetigen)
        glMeldung(kVersendet);
    return MailErgebnis::Gesendet;
}

QByteArray kodiert(const QString &text, const QByteArray &ausnahmen = {})
{
    return QUrl::toPercentEncoding(text, ausnahmen);
}

MailErgebnis perLink(const QString &empfaenger, const QString &betreff, const QString &text,
                     const QString &anhaenge)
{
    QByteArrayList an;
    for (const QString &a : adressen(empfaenger.trimmed()))
        an.append(kodiert(a, "@"));
    QString zeilen = zeilenLf(text.trimmed());
    zeilen.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    QByteArray link = "mailto:" + an.join(',') + "?subject=" + kodiert(betreff.trimmed()) + "&body=" + kodiert(zeilen);
    if (!anhaenge.trimmed().isEmpty())
        link += "&attach=" + kodiert(anhaenge.trimmed());
    const QUrl url = QUrl::fromEncoded(link, QUrl::StrictMode);
    if (!url.isValid())
        return fehler(QStringLiteral("Der E-Mail-Link konnte nicht gebildet werden."));
    const vz::ui::Uebergabe u = vz::ui::desktop().oeffneUrl(url);
    if (!u.ok)
        return fehler(u.fehler);
    return MailErgebnis::AnMailprogrammUebergeben;
}

MailErgebnis anMailprogramm(vz::ui::MailEntwurf entwurf, const QStringList &anhaenge)
{
    const std::optional<QStringList> dateien = anhangDateien(anhaenge);
    if (!dateien)
        return MailErgebnis::Fehlgeschlagen;
    entwurf.anhaenge = *dateien;
    entwurf.text = zeilenLf(entwurf.text);
    const vz::ui::Uebergabe u = vz::ui::desktop().mailUebergeben(entwurf);
    if (!u.ok)
        return fehler(u.fehler);
    return MailErgebnis::AnMailprogrammUebergeben;
}

} // namespace

bool glMailVerschickt(MailErgebnis ergebnis)
{
    return ergebnis == MailErgebnis::Gesendet || ergebnis == MailErgebnis::AnMailprogrammUebergeben;
}

MailErgebnis glMailTo(const QString &pcEmpfaenger, const QString &pcBetreff, const QString &pcText,
                      const QString &pcAnhaenge, const QString &pcArt, const QString &pcCc)
{
    const QString art = (pcArt.isNull() ? ProjektUmgebung().text("email") : pcArt).trimmed();

    if (art == QLatin1String("1") || art == QLatin1String("11"))
        return perSmtp(pcEmpfaenger, pcBetreff, pcText, pcAnhaenge, pcCc, art == QLatin1String("1"));

    if (art == QLatin1String("2")) {
        // One file: the whole attachments argument is its path.
        vz::ui::MailEntwurf entwurf;
        entwurf.an = adressen(pcEmpfaenger);
        entwurf.betreff = pcBetreff;
        entwurf.text = pcText;
        const QString datei = pcAnhaenge.trimmed();
        return anMailprogramm(entwurf, datei.isEmpty() ? QStringList() : QStringList{datei});
    }

    if (art == QLatin1String("3"))
        return perLink(pcEmpfaenger, pcBetreff, pcText, pcAnhaenge);

    if (art == QLatin1String("4")) {
        vz::ui::MailEntwurf entwurf;
        entwurf.an = adressen(pcEmpfaenger.trimmed());
        entwurf.cc = adressen(pcCc.trimmed());
        entwurf.betreff = pcBetreff.trimmed();
        entwurf.text = pcText;
        return anMailprogramm(entwurf, teile(pcAnhaenge, QStringLiteral(",")));
    }

    return MailErgebnis::NichtGesendet;
}
