#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vz::ui {

// What the system hands to the desktop: a link to open with the program the
// desktop has for it (a "mailto:" link opens a new mail in the mail program),
// and a new mail for the desktop's mail program, which shows it for the user
// to check and send. The desktop programs install WidgetDesktop
// (platform/uiwidgets); tests install a RecordingDesktop. Without one
// installed, a ProzessDesktop serves.

// A new mail for the mail program.
struct MailEntwurf {
    QStringList an;       // addresses
    QStringList cc;       // addresses
    QString betreff;
    QString text;         // line ends as LF
    QStringList anhaenge; // full paths of existing files
};

// The result of a hand-over: ok when the desktop took it, else a German
// error text for the user.
struct Uebergabe {
    bool ok = false;
    QString fehler;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual Uebergabe oeffneUrl(const QUrl &url) = 0;
    virtual Uebergabe mailUebergeben(const MailEntwurf &mail) = 0;
};

// The service in force.
Desktop &desktop();
// Installs `service` (not owned; nullptr restores the ProzessDesktop).
void setDesktop(Desktop *service);

// Hands over through the freedesktop programs, each started as a process of
// its own with an argument list (never through a shell) and left running:
// the link to xdg-open, the mail to xdg-email. A program that is not
// installed (or not executable when named with its path) gives a German
// message and nothing is started. An address that is empty, begins with "-"
// or holds blanks or control characters is refused, so that no address can
// be taken for an option.
class ProzessDesktop : public Desktop {
public:
    explicit ProzessDesktop(QString xdgOpen = QStringLiteral("xdg-open"),
                            QString xdgEmail = QStringLiteral("xdg-email"));
    Uebergabe oeffneUrl(const QUrl &url) override;
    Uebergabe mailUebergeben(const MailEntwurf &mail) override;

    // The arguments of xdg-email for `mail`: "--utf8", then "--cc" and each
    // copy address, "--subject" and the subject, "--body" and the text (each
    // only when not empty), "--attach" and the absolute path of each
    // attachment, then the addresses.
    static QStringList xdgEmailArgumente(const MailEntwurf &mail);

private:
    QString m_xdgOpen;
    QString m_xdgEmail;
};

// The recording service of tests: keeps what was handed over and answers ok,
// or with the error set by fehlerSetzen.
class RecordingDesktop : public Desktop {
public:
    RecordingDesktop() = default;
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop &) = delete;
    RecordingDesktop &operator=(const RecordingDesktop &) = delete;

    // Installs itself for its lifetime and restores the previous service after.
    void install();

    Uebergabe oeffneUrl(const QUrl &url) override;
    Uebergabe mailUebergeben(const MailEntwurf &mail) override;

    // Every later hand-over fails with `fehler` (an empty text: succeeds again).
    void fehlerSetzen(const QString &fehler) { m_fehler = fehler; }

    const QList<QUrl> &urls() const { return m_urls; }
    const QList<MailEntwurf> &mails() const { return m_mails; }

private:
    QList<QUrl> m_urls;
    QList<MailEntwurf> m_mails;
    QString m_fehler;
    Desktop *m_previous = nullptr;
    bool m_installed = false;
};

} // namespace vz::ui
