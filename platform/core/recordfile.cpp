#include "platform/core/recordfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace vz {
namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

int openRetrying(const QByteArray &path)
{
    int fd;
    do {
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0664);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

bool appendRecord(const QString &path, const QByteArray &record)
{
    const QByteArray native = QFile::encodeName(path);
    Fd fd(openRetrying(native));
    if (fd.get() < 0)
        return false;

    // A POSIX record lock also holds on network filesystems that honour it;
    // O_APPEND alone keeps local appends whole.
    struct flock lk {};
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    lk.l_start = 0;
    lk.l_len = 0;
    while (::fcntl(fd.get(), F_SETLKW, &lk) < 0) {
        if (errno != EINTR)
            break; // lock not supported there: O_APPEND still writes whole
    }

    // Under the lock the end of the file is where this record begins. A write
    // cut short (a full disk, a size limit) would leave part of a record, and
    // a reader by record length would misread every later one: the file is
    // then cut back to that end - when nothing but this part follows it.
    struct stat before {};
    if (::fstat(fd.get(), &before) < 0)
        return false;
    const char *p = record.constData();
    qsizetype left = record.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.get(), p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            struct stat now {};
            const off_t written = off_t(record.size() - left);
            if (written > 0 && ::fstat(fd.get(), &now) == 0 && now.st_size == before.st_size + written)
                while (::ftruncate(fd.get(), before.st_size) < 0 && errno == EINTR) {
                }
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace vz
