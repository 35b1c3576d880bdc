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
    bool open(QString *error);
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
    bool commit(QString *error);

    const QString &target() const { return m_target; }
    // "Die Datei '<target>' kann nicht geschrieben werden."
    QString writeError() const;

private:
    QString m_target;
    std::unique_ptr<QTemporaryFile> m_temp;
};

} // namespace vz::report
