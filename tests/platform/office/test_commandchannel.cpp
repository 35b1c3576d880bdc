/*
 * Runs a CommandChannel against real clients over a Unix socket in a temporary runtime folder. The
 * test thread's Qt event loop does the serving, so a blocking client has to run in a second thread
 * or a child process while serveUntil keeps the loop turning. An atomic flag or the child's exit
 * ends that wait. The handler and the log callback fill lists in the fixture, which the assertions
 * read after the client has finished.
 */
#include "platform/office/commandchannel.h"
#include "tests/support/tempdir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vz::office;
using vz::test::TempDir;

namespace {

// Serves the channel from this thread's event loop until `done` holds (at most 60 s).
void serveUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    // The condition is polled because a client thread that sets its flag does not wake this loop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    // Running into this limit returns just as success does, so the caller's assertions have to
    // tell the two apart.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // This check matters for a condition that holds only once: waitpid reaps the child on its
    // first success and returns -1 afterwards, so a result thrown away here would leave the loop
    // running until the limit.
    if (!done())
        loop.exec();
}

class Channel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so
        // whether it was set is kept separately.
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        channel.setLog([this](const QString &t) { log << t; });
    }
    void TearDown() override
    {
        // Closed while the lists still exist: members are destroyed in reverse order, so log and
        // requests go before channel, whose callbacks write to them.
        channel.close();
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // Every request is recorded; EXECUTE "ja" is accepted, everything else refused.
    CommandChannel::Handler recorder()
    {
        // The returned bool becomes the client's answer. A request is stored as action, bar and
        // argument, for example EXECUTE|ja.
        return [this](const ChannelRequest &r) {
            requests << r.action + QLatin1Char('|') + r.argument;
            return r.action == QLatin1String("EXECUTE") && r.argument == QLatin1String("ja");
        };
    }

    TempDir runtime;
    // Declared after runtime and therefore destroyed before it, so the folder outlives the
    // channel.
    CommandChannel channel;
    QStringList requests;
    QStringList log;

private:
    bool m_hadRuntime = false;
    QByteArray m_oldRuntime;
};

} // namespace

TEST_F(Channel, SocketIsTheOwnersOnlyAndLinesComeWhole)
{
    ASSERT_TRUE(channel.listen(QStringLiteral("T1"), recorder())) << channel.errorText().toStdString();
    const QString path = CommandChannel::socketPath(QStringLiteral("T1"));
    EXPECT_EQ(path, runtime.path() + QStringLiteral("/vazido-T1"));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask covers the rights of group and others; a single bit left in it would fail the test.
    EXPECT_EQ(st.st_mode & 077, 0u);

    // Filled by the client thread and read here only after join, so it needs no lock.
    std::vector<std::optional<bool>> answers;
    std::atomic<bool> done{false};
    std::thread client([&] {
        CommandChannelClient c;
        if (c.connectTo(QStringLiteral("T1"))) {
            answers.push_back(c.request(QStringLiteral("EXECUTE"), QStringLiteral("ja")));
            answers.push_back(c.request(QStringLiteral("EXECUTE"), QStringLiteral("nein")));
            answers.push_back(c.requestRaw("EXECUTE ja\r\n"));         // CR LF ends a line too
            answers.push_back(c.requestRaw("EXECUTE", 500));          // the rest of the line follows ...
            answers.push_back(c.requestRaw(" mit Blank und Ümlaut\n")); // ... and is one request
            // Refused before the handler sees it: five complete lines are sent, but requests holds
            // four entries.
            answers.push_back(c.requestRaw("EXECUTE \xff\xfe\n"));     // no UTF-8
        }
        // Set even when the connection failed, so the wait ends at once and the comparison of the
        // answers reports the failure.
        done = true;
    });
    serveUntil([&] { return done.load(); });
    client.join();
    EXPECT_EQ(answers, (std::vector<std::optional<bool>>{true, false, true, std::nullopt, false, false}));
    EXPECT_EQ(requests, (QStringList{QStringLiteral("EXECUTE|ja"), QStringLiteral("EXECUTE|nein"),
                                     QStringLiteral("EXECUTE|ja"), QStringLiteral("EXECUTE|mit Blank und Ümlaut")}));
    // The undecodable line is the one thing logged; a request the handler turns down, such as
    // nein, leaves no entry.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("UTF-8")));
}

TEST_F(Channel, OverlongLineIsRefusedAndEndsTheConnection)
{
    ASSERT_TRUE(channel.listen(QStringLiteral("T2"), recorder()));
    // Starts as true, so that the expected false can only come from the server and not from a
    // failed connection.
    std::optional<bool> answer = true;
    bool closed = false;
    std::atomic<bool> done{false};
    std::thread client([&] {
        CommandChannelClient c;
        if (c.connectTo(QStringLiteral("T2"))) {
            // With the 8 bytes of the action and its blank, the line is 18 bytes over the limit
            // before its line end.
            answer = c.requestRaw("EXECUTE " + QByteArray(CommandChannel::maxLineBytes + 10, 'a') + "\n");
            closed = c.waitClosed();
        }
        done = true;
    });
    serveUntil([&] { return done.load(); });
    client.join();
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(requests.isEmpty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("zu lange Zeile")));
}

TEST_F(Channel, TerminateIsAnsweredThenTheConnectionEnds)
{
    // The handler closes the channel during its own call. The answer it returns afterwards must
    // still reach the client before the connection ends.
    ASSERT_TRUE(channel.listen(QStringLiteral("T3"), [this](const ChannelRequest &r) {
        requests << r.action;
        if (r.action == QLatin1String("TERMINATE"))
            channel.close();
        return true;
    }));
    std::optional<bool> answer;
    bool closed = false;
    std::atomic<bool> done{false};
    std::thread client([&] {
        CommandChannelClient c;
        if (c.connectTo(QStringLiteral("T3"))) {
            answer = c.request(QStringLiteral("TERMINATE"));
            closed = c.waitClosed();
        }
        done = true;
    });
    serveUntil([&] { return done.load(); });
    client.join();
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(channel.isListening());
    // Closing also removes the socket file, not just the listener.
    EXPECT_FALSE(QFile::exists(runtime.path() + QStringLiteral("/vazido-T3")));
}

TEST_F(Channel, OneServerPerNameAndLeftoverSocketsAreReplaced)
{
    ASSERT_TRUE(channel.listen(QStringLiteral("T4"), recorder()));
    CommandChannel second;
    EXPECT_FALSE(second.listen(QStringLiteral("T4"), recorder()));
    EXPECT_TRUE(second.errorText().contains(QStringLiteral("anderen Programm"))) << second.errorText().toStdString();
    // The refused second server must not have taken away the first one's socket.
    EXPECT_TRUE(channel.isListening());

    // A socket file nobody serves, as a program that ended without closing leaves it.
    const QByteArray stale = QFile::encodeName(runtime.path() + QStringLiteral("/vazido-T5"));
    // bind creates the file and closing the descriptor leaves it there; as listen is never called,
    // a connection to it is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    qstrncpy(addr.sun_path, stale.constData(), sizeof addr.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    ::close(fd);
    CommandChannel third;
    EXPECT_TRUE(third.listen(QStringLiteral("T5"), recorder())) << third.errorText().toStdString();
    third.close();
}

TEST_F(Channel, NamesAndRuntimeFoldersThatAreRefused)
{
    for (const char *name : {"", "a/b", "../x", "a b", "ä"}) {
        CommandChannel c;
        EXPECT_FALSE(c.listen(QString::fromUtf8(name), recorder())) << name;
        EXPECT_FALSE(c.errorText().isEmpty()) << name;
    }
    // The 110 characters of this folder name alone exceed the 108 bytes that sun_path has on
    // Linux, so no socket name below it can fit.
    const QString tief = runtime.file(QString(110, QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkdir(tief));
    // Rights for the owner alone, so that the length is what remains to object to.
    QFile::setPermissions(tief, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", tief.toUtf8());
    QString why;
    EXPECT_TRUE(CommandChannel::socketPath(QStringLiteral("VUD"), &why).isEmpty());
    EXPECT_TRUE(why.contains(QStringLiteral("zu lang")));
}

TEST_F(Channel, PeerOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    ASSERT_TRUE(channel.listen(QStringLiteral("T6"), recorder()));
    const QByteArray path = QFile::encodeName(CommandChannel::socketPath(QStringLiteral("T6")));
    // Open the way on purpose, so that only the peer check stands in between.
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0711);
    ::chmod(path.constData(), 0666);

    // The child uses plain system calls and leaves through _exit, so it runs none of the parent's
    // test or Qt cleanup.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(4);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
            _exit(3);
        timeval tv{20, 0};
        // Ends the child's read after 20 s, well within the 60 s of serveUntil.
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const char line[] = "EXECUTE ja\n";
        (void)!::send(fd, line, sizeof line - 1, MSG_NOSIGNAL);
        char buf[8];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // Exit codes: 1 accepted, 2 any other answer, 3 no connection, 4 user not changed.
        _exit(n <= 0 ? 0 : (buf[0] == '1' ? 1 : 2)); // 0: closed without an answer
    }
    int status = -1;
    // WNOHANG returns 0 while the child still runs, which keeps the loop serving the connection.
    serveUntil([&] { return waitpid(child, &status, WNOHANG) == child; });
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(requests.isEmpty());
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("65534"))) << log.first().toStdString();
}
