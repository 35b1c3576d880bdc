#include "programs/glutil/glmeldung.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/recordfile.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <cstdio>

using vz::ui::Answer;
using vz::ui::Buttons;
using vz::ui::Icon;
using vz::ui::MessageBox;

namespace {

constexpr qsizetype kRecordText = 250;

const QString kTitelMeldung = QStringLiteral("Meldung");
const QString kTitelFehler = QStringLiteral("Fehler");
const QString kTitelFrage = QStringLiteral("Frage");


QString ohneMeldungen()
{
    return ProjektUmgebung().text(QStringLiteral("ohnemeldungen")).trimmed();
}

bool zeigen() { return ohneMeldungen() == QLatin1String("0"); }

// User id, blank, time, blank, date, blank, message.
QString recordText(const QString &text)
{
    const QDateTime now = vz::Clock::now();
    return vz::ohneRandBlanks(ProjektUmgebung().text(QStringLiteral("kennwort"))) + QLatin1Char(' ')
        + now.time().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ') + vz::datumText(now.date())
        + QLatin1Char(' ') + vz::ohneRandBlanks(text);
}

QByteArray fixedRecord(QByteArray text)
{
    text.truncate(kRecordText);
    if (text.size() < kRecordText)
        text.append(kRecordText - text.size(), ' ');
    text.append("\r\n");
    return text;
}

// The path of a log file in the database folder. The name must be a plain
// file name: one holding a folder separator would write outside the database
// folder and is refused (empty result).
QString logPath(const QString &name, QLatin1String fallback)
{
    const QString file = vz::ohneRandBlanks(name).isEmpty() ? QString(fallback) : vz::ohneRandBlanks(name);
    if (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file.contains(QChar(0))
        || file == QLatin1String(".") || file == QLatin1String(".."))
        return {};
    // An empty database folder (one on an unmapped drive) is no folder: the
    // log is then not written, rather than written into the working folder.
    const QString folder = glDBCPfad();
    if (folder.isEmpty())
        return {};
    return folder + file;
}

bool append(const QString &path, const QByteArray &record)
{
    if (!path.isEmpty() && vz::appendRecord(path, record))
        return true;
    const QString text = QStringLiteral("Logbuch konnte nicht angelegt werden !");
    // While a transaction level is open no box may wait for the user (the
    // database would stay locked), and the log book, where the other messages
    // of a level go, is what failed: the report goes to standard error.
    if (vz::db::openLevelsOnThisThread() > 0) {
        const QString zeile = path.isEmpty() ? text : text + QStringLiteral(" (") + path + u')';
        std::fprintf(stderr, "%s\n", qUtf8Printable(zeile));
        std::fflush(stderr);
        return false;
    }
    // When messages go to the log book, reporting that the log book cannot be
    // written would call the log book again: the report is then dropped.
    if (ohneMeldungen() != QLatin1String("1"))
        glFehler(text);
    return false;
}

bool message(Icon icon, const QString &title, const QString &text, bool plLogbuch)
{
    if (plLogbuch || ohneMeldungen() == QLatin1String("1"))
        glLogbuch(text);
    if (zeigen())
        vz::ui::interaction().show(MessageBox{icon, Buttons::Ok, title, text, Answer::Ok, true});
    return true;
}

} // namespace

bool glMeldung(const QString &pcMeldung, bool plLogbuch)
{
    return message(Icon::Information, kTitelMeldung, pcMeldung, plLogbuch);
}

bool glFehler(const QString &pcFehler, bool plLogbuch)
{
    return message(Icon::Error, kTitelFehler, pcFehler, plLogbuch);
}

bool glError(int nFehler, const QString &cFehler, const QString &extra)
{
    Q_UNUSED(extra);
    const QString text = QString::number(nFehler).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ')
        + vz::ohneRandBlanks(cFehler);
    return message(Icon::Error, kTitelFehler, text, false);
}

bool glKommentar(const QString &cKommentar)
{
    vz::ui::interaction().setStatusText(cKommentar);
    return true;
}

bool glFrageJN(const QString &cFrage, bool plDefaultJa)
{
    const MessageBox box{Icon::Question, Buttons::YesNo, kTitelFrage, cFrage,
                         plDefaultJa ? Answer::Yes : Answer::No, false};
    return vz::ui::interaction().show(box) == Answer::Yes;
}

int glFrageJNA(const QString &cFrage)
{
    const MessageBox box{Icon::Question, Buttons::YesNoCancel, kTitelFrage, cFrage, Answer::Yes, true};
    switch (vz::ui::interaction().show(box)) {
    case Answer::Yes:
        return 1;
    case Answer::No:
        return 2;
    default:
        return 3;
    }
}

int glFrageJNAlle(const QString &pcFrage)
{
    return glFrageJNA(pcFrage);
}

bool glLogbuch(const QString &pcText, const QString &pcLogbuch)
{
    const QString path = logPath(pcLogbuch, gllog::LOGBUCH);
    return append(path, fixedRecord(vz::toCp1252(recordText(pcText))));
}

bool glLogPers(const QString &pcText, const QString &pcPers_nr, const QString &pcLogname)
{
    const QString text = recordText(pcText) + QLatin1String("#!#") + vz::ohneRandBlanks(pcPers_nr)
        + QLatin1String("#!#") + vz::ohneRandBlanks(pcLogname);
    return append(logPath({}, gllog::ZEITPERS), fixedRecord(glCryptBytes(vz::toCp1252(text))));
}

bool glErrLog(const QString &pcText, const QString &pcLogbuch)
{
    const QString path = logPath(pcLogbuch, gllog::ERR_LOG);
    return append(path, vz::toCp1252(recordText(pcText)) + "\r\n");
}
