#pragma once

#include <QString>

#include <memory>

class QIODevice;
class QTemporaryFile;

namespace vz::report {

// A file written whole or not at all: the content goes into a temporary file
// beside the target, which replaces the target only when commit() is called;
// without commit the temporary file is removed and an existing target stays
// as it was.
class OutputFile {
public:
    explicit OutputFile(QString target);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Creates the temporary file. False with the German message in `*error`
    // when the folder is missing, the target is a folder, or nothing can be
    // written there.
    [[nodiscard]] bool open(QString *error);
    // The open temporary file, for writers that write to a device.
    QIODevice *device() const;
    // The temporary file's path, for libraries that write to a path; call
    // closeDevice() first.
    QString temporaryPath() const;
    void closeDevice();
    // Moves the temporary file over the target. A new file gets the
    // permissions the user's umask gives new files, a replaced one keeps
    // its own. False with the German message when that fails (the target
    // then stays as it was).
    [[nodiscard]] bool commit(QString *error);

    const QString &target() const { return m_target; }
    // "Die Datei '<target>' kann nicht geschrieben werden."
    QString writeError() const;

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_temp;
};

// The folder of this user and process for outputs that live only until a
// program of the desktop has shown them (the PDF files of the report forms):
// "vazido-<user id>-" and six random characters in `base` (a folder of this
// machine), created at the first call with mode 0700, so that no other
// account can read, replace or foresee its files. It stays when the process
// ends (a viewer may still read its files) and is removed by
// clearPrivateOutputFolders at a later start. The path ends in "/"; empty
// with the German message in `*error` when the folder cannot be made.
QString privateOutputFolder(const QString &base, QString *error);

// Removes the folders of earlier processes that privateOutputFolder made in
// `base` for this user, with everything in them; the folders of processes
// still running (another program of the system) and anything that is not
// such a folder of this user (a link, another account's folder) stay.
void clearPrivateOutputFolders(const QString &base);

} // namespace vz::report
