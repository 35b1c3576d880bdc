/*
 * Checks how ProzessDesktop hands mails and links to external programs, and how RecordingDesktop
 * takes the place of the desktop service. The process tests put a small shell script into a
 * temporary directory and pass its path as the mail or open program; the script writes down its
 * arguments and the test reads them back once the file appears. Error messages are compared word
 * for word. The last test swaps the global desktop() for a recorder, calls through it and checks
 * that the former service is back when the recorder goes out of scope.
 */
#include "platform/ui/desktop.h"

#include "tests/support/tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

using namespace vz::ui;

namespace {

// A stand-in for xdg-open or xdg-email: writes each argument it gets, NUL
// terminated, to `ausgabe`, so that the test sees exactly what arrived.
QString falschesProgramm(const vz::test::TempDir &dir, const QString &name, const QString &ausgabe)
{
    // The script writes to a .tmp file and renames it at the end, because argumenteVon takes the
    // existence of `ausgabe` as the sign that writing is done. Without the rename it could read
    // half a list.
    const QString pfad = dir.write(name, QByteArray("#!/bin/sh\n"
                                                    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"")
                                             + QFile::encodeName(ausgabe) + "\".tmp\nmv \"" + QFile::encodeName(ausgabe)
                                             + "\".tmp \"" + QFile::encodeName(ausgabe) + "\"\n");
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pfad;
}

// The arguments the program wrote, once it has run (generous wait).
QStringList argumenteVon(const QString &ausgabe)
{
    QElapsedTimer uhr;
    uhr.start();
    // The program may still be running when the hand-over returns, hence the polling. After 30
    // seconds the loop gives up; the open below then fails and yields a marker that matches no
    // expected list.
    while (!QFile::exists(ausgabe) && uhr.elapsed() < 30000)
        QThread::msleep(20);
    QFile f(ausgabe);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<nicht gelaufen>")};
    QStringList args;
    // Each argument ends with a NUL, so the last piece after the split is empty and the loop
    // leaves it out: a NUL b NUL splits into a, b and an empty piece, hence two arguments. An
    // empty argument between others is kept.
    const QList<QByteArray> teile = f.readAll().split('\0');
    for (qsizetype i = 0; i + 1 < teile.size(); ++i)
        args << QString::fromUtf8(teile.at(i));
    return args;
}

} // namespace

TEST(ProzessDesktop, MailGoesToTheMailProgramAsAnArgumentList)
{
    vz::test::TempDir dir;
    const QString ausgabe = dir.file(QStringLiteral("args"));
    const QString anhang = dir.write(QStringLiteral("Prüfung \"$(touch x)\".pdf"), "A");
    ProzessDesktop d(QStringLiteral("xdg-open-fehlt"), falschesProgramm(dir, QStringLiteral("xdg-email"), ausgabe));

    MailEntwurf m;
    m.an = {QStringLiteral("a@example.org"), QStringLiteral("b@example.org")};
    m.cc = {QStringLiteral("c@example.org")};
    // Quotes, backticks, $HOME and command substitution would come out changed if a shell parsed
    // them; the comparison below needs every field to arrive unchanged as one argument.
    m.betreff = QStringLiteral("Grüße; `id` & $HOME");
    m.text = QStringLiteral("Zeile 1\n'Zeile' \"2\" $(touch pwned)");
    m.anhaenge = {anhang};
    const Uebergabe u = d.mailUebergeben(m);
    ASSERT_TRUE(u.ok) << u.fehler.toStdString();
    // Options come first, then the recipients as plain arguments without an option name.
    const QStringList erwartet = {QStringLiteral("--utf8"),   QStringLiteral("--cc"),      QStringLiteral("c@example.org"),
                                  QStringLiteral("--subject"), m.betreff,                 QStringLiteral("--body"),
                                  m.text,                     QStringLiteral("--attach"), anhang,
                                  QStringLiteral("a@example.org"), QStringLiteral("b@example.org")};
    EXPECT_EQ(ProzessDesktop::xdgEmailArgumente(m), erwartet);
    EXPECT_EQ(argumenteVon(ausgabe), erwartet);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("x"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("pwned")));

    // Empty subject and text are left out; a relative attachment becomes absolute.
    MailEntwurf leer;
    leer.anhaenge = {QStringLiteral("rel.pdf")};
    EXPECT_EQ(ProzessDesktop::xdgEmailArgumente(leer),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--attach"), QFileInfo(QStringLiteral("rel.pdf")).absoluteFilePath()}));
}

TEST(ProzessDesktop, LinkGoesToTheOpenProgramEncoded)
{
    vz::test::TempDir dir;
    const QString ausgabe = dir.file(QStringLiteral("args"));
    ProzessDesktop d(falschesProgramm(dir, QStringLiteral("xdg-open"), ausgabe), QStringLiteral("xdg-email-fehlt"));
    // %26 has to stay encoded: as a bare & it would end the subject and start a new field. %0D%0A
    // is the line break inside the body.
    const QUrl url = QUrl::fromEncoded("mailto:a@example.org?subject=a%20b%26c&body=x%0D%0Ay", QUrl::StrictMode);
    const Uebergabe u = d.oeffneUrl(url);
    ASSERT_TRUE(u.ok) << u.fehler.toStdString();
    EXPECT_EQ(argumenteVon(ausgabe),
              QStringList{QStringLiteral("mailto:a@example.org?subject=a%20b%26c&body=x%0D%0Ay")});
    EXPECT_FALSE(d.oeffneUrl(QUrl()).ok);
}

TEST(ProzessDesktop, MissingProgramAndBadAddressesGiveGermanMessages)
{
    vz::test::TempDir dir;
    const QString ausgabe = dir.file(QStringLiteral("args"));
    const QString nichtAusfuehrbar = dir.write(QStringLiteral("xdg-email"), "#!/bin/sh\n");
    // The file exists but may not be executed. It has to give the same message as a missing
    // program, with the bare file name instead of the path.
    QFile::setPermissions(nichtAusfuehrbar, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    struct Case {
        QString email;
        QStringList an;
        QString fehler;
    };
    const Case cases[] = {
        {QStringLiteral("vazido-gibt-es-nicht-xdg-email"), {QStringLiteral("a@example.org")},
         QStringLiteral("Das Programm \"vazido-gibt-es-nicht-xdg-email\" ist nicht installiert: die E-Mail kann "
                        "nicht an das Mailprogramm übergeben werden.")},
        {nichtAusfuehrbar, {QStringLiteral("a@example.org")},
         QStringLiteral("Das Programm \"xdg-email\" ist nicht installiert: die E-Mail kann nicht an das "
                        "Mailprogramm übergeben werden.")},
        {falschesProgramm(dir, QStringLiteral("mail-ok"), ausgabe), {QStringLiteral("--attach"), QStringLiteral("/etc/passwd")},
         QStringLiteral("Die E-Mail-Adresse \"--attach\" ist ungültig.")},
        {falschesProgramm(dir, QStringLiteral("mail-ok"), ausgabe), {QStringLiteral("a@example.org x")},
         QStringLiteral("Die E-Mail-Adresse \"a@example.org x\" ist ungültig.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        ProzessDesktop d(QStringLiteral("vazido-gibt-es-nicht-xdg-open"), c.email);
        MailEntwurf m;
        m.an = c.an;
        // In the last two cases the program exists and is executable, so the message has to come
        // from the address check. Passed on, "--attach" would reach the program as an option
        // instead of a recipient.
        const Uebergabe u = d.mailUebergeben(m);
        EXPECT_FALSE(u.ok);
        EXPECT_EQ(u.fehler, c.fehler);
    }
    const Uebergabe u = ProzessDesktop(QStringLiteral("vazido-gibt-es-nicht-xdg-open")).oeffneUrl(QUrl(QStringLiteral("mailto:a@example.org")));
    EXPECT_FALSE(u.ok);
    EXPECT_EQ(u.fehler, QStringLiteral("Das Programm \"vazido-gibt-es-nicht-xdg-open\" ist nicht installiert: der Link "
                                       "kann nicht geöffnet werden."));
    // Both mail-ok cases name this file as their output, so one check after the loop covers the
    // two.
    EXPECT_FALSE(QFile::exists(ausgabe));
}

TEST(RecordingDesktop, RecordsAndRestoresThePreviousService)
{
    Desktop *vorher = &desktop();
    {
        RecordingDesktop r;
        r.install();
        EXPECT_EQ(&desktop(), &r);
        EXPECT_TRUE(desktop().oeffneUrl(QUrl(QStringLiteral("mailto:a@example.org"))).ok);
        // From here on calls fail with this text but are still recorded: the failed mail counts in
        // mails() below.
        r.fehlerSetzen(QStringLiteral("kaputt"));
        const Uebergabe u = desktop().mailUebergeben(MailEntwurf{});
        EXPECT_FALSE(u.ok);
        EXPECT_EQ(u.fehler, QStringLiteral("kaputt"));
        EXPECT_EQ(r.urls().size(), 1);
        EXPECT_EQ(r.mails().size(), 1);
    }
    EXPECT_EQ(&desktop(), vorher);
}
