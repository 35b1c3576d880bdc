/*
 * Checks small platform services one at a time: code page conversion, the fixed test clock,
 * password hashing and the appending of records to files. Two of the record file tests fork child
 * processes that append to a file in a temporary folder and report back through their exit status,
 * since a failed expectation inside a child would not reach the result of the parent. The clock is
 * state shared by the whole process, so the test that moves it puts the default moment back before
 * it ends.
 */
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/cp1252.h"
#include "platform/core/password.h"
#include "platform/core/recordfile.h"
#include "tests/support/environment.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vz;

TEST(Cp1252, RoundTripsGermanTextAndTheHighRange)
{
    // Each character here is one UTF-16 unit with a byte of its own in Windows-1252, so the number
    // of bytes can be compared with QString::size().
    const QString text = QStringLiteral("Größe ÄÖÜ äöü ß € „Zitat“ – …");
    bool lossless = false;
    const QByteArray bytes = toCp1252(text, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(bytes.size(), text.size()); // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(toCp1252(u"€").at(0)), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(toCp1252(u"ü").at(0)), 0xFC);
    EXPECT_EQ(fromCp1252(bytes), text);
}

TEST(Cp1252, CharactersOutsideTheCodePageAndUndefinedBytes)
{
    // Starts as true, so the check below proves that the call itself wrote false.
    bool lossless = true;
    EXPECT_EQ(toCp1252(u"a\u0141b", &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
    // the five undefined bytes read as the replacement character, never a crash
    const QByteArray undefined("\x81\x8D\x8F\x90\x9D", 5);
    EXPECT_EQ(fromCp1252(undefined), QString(5, QChar(0xFFFD)));
}

TEST(Clock, FixedMomentIsWhatEveryoneSees)
{
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), test::defaultMoment());
    // A leap day one minute before midnight: today() has to be the date part of the fixed moment.
    const QDateTime other(QDate(2024, 2, 29), QTime(23, 59));
    Clock::setFixed(other);
    EXPECT_EQ(Clock::today(), QDate(2024, 2, 29));
    Clock::setFixed(test::defaultMoment());
}

TEST(Password, HashVerifiesAndPlainValuesOfOlderInstallationsStillWork)
{
    const QString hash = hashPassword(QStringLiteral("Geheim-ä1"));
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_NE(hash, hashPassword(QStringLiteral("Geheim-ä1"))); // salted
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("Geheim-ä1")));
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral("geheim-ä1")));
    // A stored value that is not a hash is compared as it stands and in full, so the beginning of
    // it, "alt12", is refused.
    EXPECT_TRUE(verifyPassword(QStringLiteral("alt123"), QStringLiteral("alt123")));
    EXPECT_FALSE(verifyPassword(QStringLiteral("alt123"), QStringLiteral("alt12")));
    EXPECT_FALSE(verifyPassword(QString(), QString())); // an empty stored value never matches
    EXPECT_EQ(randomPassword(16).size(), 16);
}

TEST(RecordFile, AppendsOfManyProcessesStayWhole)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("records.bin"));
    constexpr int kProcesses = 8;
    constexpr int kRecords = 300;
    // 250 equal letters plus CR LF. With one length for each record the file can be cut into
    // records by offset alone.
    constexpr int kSize = 252;

    // The children are all started before the first wait, so that their appends overlap.
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            QByteArray rec(kSize - 2, char('A' + p));
            rec.append("\r\n");
            bool ok = true;
            // The call stands to the left of &&, so a failed append does not stop the ones after
            // it.
            for (int i = 0; i < kRecords; ++i)
                ok = appendRecord(path, rec) && ok;
            // _exit ends the child at once; the copied test runner does not go on in it, and the
            // destructor of its copy of dir does not remove the folder the others still write to.
            _exit(ok ? 0 : 1);
        }
    }
    for (int p = 0; p < kProcesses; ++p) {
        int status = 0;
        // wait takes the children in whatever order they end, so p only counts them here.
        wait(&status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // 8 * 300 * 252 = 604800 bytes. Lost or torn appends would already show in this sum.
    ASSERT_EQ(all.size(), qsizetype(kProcesses) * kRecords * kSize);
    int counts[kProcesses] = {};
    for (qsizetype off = 0; off < all.size(); off += kSize) {
        const QByteArray rec = all.mid(off, kSize);
        const char c = rec.at(0);
        // The letter names the writer. Its range is checked first because it becomes an index into
        // counts.
        ASSERT_TRUE(c >= 'A' && c < 'A' + kProcesses) << "record at " << off;
        EXPECT_EQ(rec, QByteArray(kSize - 2, c) + "\r\n") << "mixed record at " << off;
        ++counts[c - 'A'];
    }
    for (int p = 0; p < kProcesses; ++p)
        EXPECT_EQ(counts[p], kRecords);
}

TEST(RecordFile, ARecordCutShortByAFullDiskLeavesNoPartOfItBehind)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("LOGBUCH.BIN"));
    constexpr int kSize = 252;
    const auto rec = [](char c) { return QByteArray(kSize - 2, c) + "\r\n"; };
    const auto stored = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // a child process whose files may grow to two records and a part of a third
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the process
        struct rlimit limit {};
        // 10 and 11 tell a limit that could not be set from wrong results of the appends, which
        // end with 1.
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(10);
        // 604 bytes: two records take 504, which leaves 100 of the 252 bytes of the third. Only
        // the soft limit is lowered.
        limit.rlim_cur = 2 * kSize + 100;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(11);
        const bool a = appendRecord(path, rec('A'));
        const bool b = appendRecord(path, rec('B'));
        const bool c = appendRecord(path, rec('C')); // 100 bytes fit, then the disk is full
        // Once the part of C is cut off, the file has 504 bytes again and D runs into the same
        // limit.
        const bool d = appendRecord(path, rec('D'));
        _exit(a && b && !c && !d ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the whole records are written, the ones that do not fit are refused";
    ASSERT_EQ(stored().size(), 2 * kSize) << "cut back to the last whole record";
    EXPECT_EQ(stored(), rec('A') + rec('B'));

    // with room again the next record follows the last whole one
    ASSERT_TRUE(appendRecord(path, rec('E')));
    // The limit was set in the child alone, so the append of the parent has room.
    EXPECT_EQ(stored(), rec('A') + rec('B') + rec('E'));
}

TEST(RecordFile, FolderThatCannotHoldTheFile)
{
    EXPECT_FALSE(appendRecord(QStringLiteral("/nonexistent-folder/x/records.bin"), "abc"));
}

TEST(CodePage, GermanLettersAndEveryDefinedByteRoundTrip)
{
    struct Case {
        int page;
        QByteArray umlauts; // "äöüÄÖÜß"
    };
    // The two DOS pages put these seven letters on the same bytes, and so do the two Windows
    // pages.
    const Case cases[] = {
        {437, QByteArray("\x84\x94\x81\x8E\x99\x9A\xE1")},
        {850, QByteArray("\x84\x94\x81\x8E\x99\x9A\xE1")},
        {1252, QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF")},
        {1250, QByteArray("\xE4\xF6\xFC\xC4\xD6\xDC\xDF")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const CodePage *p = CodePage::byNumber(c.page);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->decode(c.umlauts), QStringLiteral("äöüÄÖÜß"));
        EXPECT_EQ(p->encode(u"äöüÄÖÜß"), c.umlauts);
    }
    for (int n : CodePage::numbers()) {
        SCOPED_TRACE(n);
        const CodePage *p = CodePage::byNumber(n);
        ASSERT_TRUE(p);
        for (int b = 0; b < 256; ++b) {
            const QString ch = p->decode(QByteArray(1, char(b)));
            ASSERT_EQ(ch.size(), 1);
            // A byte the page does not define has no way back from U+FFFD, so it is left out of
            // the round trip.
            if (ch.at(0) == QChar(0xFFFD))
                continue;
            bool lossless = false;
            EXPECT_EQ(p->encode(ch, &lossless), QByteArray(1, char(b))) << b;
            EXPECT_TRUE(lossless);
        }
        // a long text reads as its bytes one by one: runs below 0x80, mixed runs and a tail
        QByteArray alle;
        QString einzeln;
        for (int b = 0; b < 256; ++b)
            alle.append(char(b));
        alle += QByteArray("Bauhof Stra") + char(0xE1) + QByteArray("e 12345678 und mehr");
        for (char c : std::as_const(alle))
            einzeln += p->decode(QByteArray(1, c));
        // The start moves the first byte from 0x80 on: 128 ASCII bytes come before it from 0, 125
        // from 3, eight from 120, and from 250 the text begins with six high bytes.
        for (qsizetype von : {0, 3, 120, 250})
            EXPECT_EQ(p->decode(QByteArrayView(alle).sliced(von)), QStringView(einzeln).sliced(von)) << von;
        bool lossless = true;
        // U+1F600 takes two UTF-16 units and still has to give a single "?".
        EXPECT_EQ(p->encode(QString::fromUcs4(U"a\U0001F600b"), &lossless), QByteArray("a?b"));
        EXPECT_FALSE(lossless);
    }
    // An unknown page gives a null pointer, which is why the lookups above are asserted before
    // use.
    EXPECT_EQ(CodePage::byNumber(932), nullptr);
}
