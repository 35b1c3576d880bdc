/*
 * Starts a program with a login handed over through its standard input, and reads that login on
 * the receiving side. The starter writes a marker line and the password into a pipe, closes the
 * writing end and spawns the program with the reading end as its standard input, so the password
 * does not show up among the arguments; kennwort and ordner do travel there. The reader takes
 * these two arguments and accepts a password only behind the same marker.
 */
#include "programs/glutil/gluebergabe.h"

#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

const QByteArray kKennung = QByteArrayLiteral("VAZIDO-ANMELDUNG\n");
// Shared limit: the sender refuses more, the reader stops asking for more. The sender writes
// before a reader exists, so a text larger than the pipe's buffer would block it.
constexpr qsizetype kHoechstens = 4096;

// write may take only part of the data, so the loop continues at the offset reached. Empty data
// succeeds without a write.
bool allesSchreiben(int fd, const QByteArray &daten)
{
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.constData() + geschrieben, static_cast<size_t>(daten.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

void schliessen(int fd)
{
    while (::close(fd) < 0 && errno == EINTR) {
    }
}

// Standard input reads from /dev/null from now on; any other channel is closed.
void kanalSchliessen(int kanal)
{
    if (kanal != STDIN_FILENO) {
        schliessen(kanal);
        return;
    }
    // Descriptor 0 stays occupied this way; otherwise the next file opened would get that number
    // and be taken for standard input.
    const int leer = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (leer < 0) {
        schliessen(kanal);
        return;
    }
    ::dup2(leer, STDIN_FILENO);
    schliessen(leer);
}

// Everything the channel gives until its end, at most kHoechstens bytes and
// within the time given.
QByteArray kanalLesen(int kanal, int warteMs)
{
    QByteArray gelesen;
    QDeadlineTimer frist(warteMs);
    char puffer[512];
    while (gelesen.size() < kHoechstens) {
        pollfd p {kanal, POLLIN, 0};
        // The time left of the whole deadline, so neither many small pieces nor interrupted calls
        // extend the wait.
        const int rest = static_cast<int>(qMax<qint64>(0, frist.remainingTime()));
        const int bereit = ::poll(&p, 1, rest);
        if (bereit < 0 && errno == EINTR)
            continue;
        if (bereit <= 0)
            break; // nothing within the time (or poll failed)
        const ssize_t n = ::read(kanal, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // the end of the channel
        gelesen.append(puffer, n);
    }
    return gelesen;
}

} // namespace

bool glProgrammMitAnmeldungStarten(const QString &cProgramm, const QString &kennwort, const QString &passwort,
                                   const QString &ordner, pid_t *pid)
{
    const QString pfad = glProgrammDatei(cProgramm);
    if (pfad.isEmpty())
        return false;
    const QString fehler = QStringLiteral("Das Programm '%1' konnte nicht gestartet werden.").arg(pfad);

    QByteArray inhalt;
    if (!passwort.isEmpty()) {
        // The reader ends the password at the first line feed: "ab\ncd" would arrive as "ab".
        if (passwort.contains(QLatin1Char('\n')) || passwort.contains(QLatin1Char('\r'))) {
            glFehler(fehler);
            return false;
        }
        inhalt = kKennung + passwort.toUtf8() + '\n';
        // The marker takes 17 bytes and the final line feed one, which leaves 4078 bytes of UTF-8
        // for the password.
        if (inhalt.size() > kHoechstens) {
            glFehler(fehler);
            return false;
        }
    }

    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0) {
        glFehler(fehler);
        return false;
    }
    // The few bytes fit into the pipe at once; the writing end is closed
    // before the program starts, so it reads them and then the end.
    const bool geschrieben = allesSchreiben(rohr[1], inhalt);
    schliessen(rohr[1]);
    if (!geschrieben) {
        schliessen(rohr[0]);
        glFehler(fehler);
        return false;
    }

    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // The copy on descriptor 0 loses the close-on-exec flag, so only it survives into the new
    // program.
    posix_spawn_file_actions_adddup2(&aktionen, rohr[0], STDIN_FILENO);
    const QByteArray arbeitsordner = QFile::encodeName(QDir::toNativeSeparators(glPRGPfad()));
    if (!arbeitsordner.isEmpty())
        posix_spawn_file_actions_addchdir_np(&aktionen, arbeitsordner.constData());

    posix_spawnattr_t attribute;
    posix_spawnattr_init(&attribute);
    sigset_t keine;
    sigemptyset(&keine);
    sigset_t standard;
    sigemptyset(&standard);
    sigaddset(&standard, SIGPIPE);
    posix_spawnattr_setsigmask(&attribute, &keine);
    posix_spawnattr_setsigdefault(&attribute, &standard);
    // Blocked and ignored signals are inherited, hence the empty mask and the default SIGPIPE; the
    // new session detaches the program from the caller's terminal.
    posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray programm = QFile::encodeName(pfad);
    const QByteArray a1 = kennwort.toLocal8Bit();
    const QByteArray a2 = ordner.toLocal8Bit();
    // argv points into the byte arrays above, which must live until posix_spawn returns.
    char *argv[] = {const_cast<char *>(programm.constData()), const_cast<char *>(a1.constData()),
                    const_cast<char *>(a2.constData()), nullptr};
    pid_t gestartet = 0;
    const int rc = posix_spawn(&gestartet, programm.constData(), &aktionen, &attribute, argv, environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attribute);
    schliessen(rohr[0]);
    // posix_spawn returns the error number itself and does not report through errno.
    if (rc != 0) {
        glFehler(fehler);
        return false;
    }
    // Set only on success. The thread below collects the process, so a caller must not rely on its
    // own waitpid for it.
    if (pid)
        *pid = gestartet;
    // the program runs on by itself; its end is collected so that it leaves no zombie
    std::thread([gestartet] {
        int status = 0;
        while (::waitpid(gestartet, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::optional<StartUebergabe> glUebergabeLesen(const QStringList &argumente, int kanal, int warteMs)
{
    if (argumente.size() != 2)
        return std::nullopt;
    StartUebergabe u;
    u.kennwort = argumente.at(0);
    u.ordner = argumente.at(1);
    if (kanal < 0 || ::isatty(kanal))
        return u; // a person typed the command: the login asks
    const QByteArray gelesen = kanalLesen(kanal, warteMs);
    kanalSchliessen(kanal);
    // Input without the marker is dropped, though already consumed; the arguments still count.
    if (!gelesen.startsWith(kKennung))
        return u;
    const qsizetype ende = gelesen.indexOf('\n', kKennung.size());
    if (ende < 0)
        return u; // cut off: no password rather than part of one
    // For the marker followed by "abc" and a line feed, ende is 20, so 3 bytes are taken from
    // position 17.
    u.passwort = QString::fromUtf8(gelesen.mid(kKennung.size(), ende - kKennung.size()));
    return u;
}
