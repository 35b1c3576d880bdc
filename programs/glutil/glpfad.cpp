/*
 * Turns the path texts of the settings into paths of this machine and makes file names. Folder
 * look-ups mostly end in glLokalerPfad, which maps drives, reports an unmapped one and then
 * answers empty; functions building on it must hand that empty text on and not append to it.
 * glDBCPfad prefers the folder named by the registered data-layer function and falls back to the
 * search path, and glAuftDatPfad starts from its answer. glPfadDatei passes through gltvEndung and
 * glPfad. glDateiName depends on a counter shared by the whole process.
 */
#include "programs/glutil/glpfad.h"

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/localpath.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <atomic>

namespace {

const QString kDatenbankDatei = QStringLiteral("vazido.db");

std::function<QString()> &aktuelleDatenbank()
{
    static std::function<QString()> fn;
    return fn;
}

// No setting is kept in this file: each path function asks again, so a changed setting counts from
// the next call on.
QString setting(const char *name) { return ProjektUmgebung().text(QLatin1String(name)); }

// True while an unmapped path is being reported: the report may go to the log
// book, whose folder is found here again; that second look-up stays silent
// (and answers empty, so the log book is not written elsewhere).
bool g_melden = false;

void meldeNichtZugeordnet(const QString &pfad, const vz::LocalPath &ergebnis, const vz::DriveMap &laufwerke)
{
    if (g_melden)
        return;
    g_melden = true;
    QString text = QStringLiteral("Für \"") + ergebnis.unmapped + QStringLiteral("\" im Pfad \"") + pfad.trimmed()
        + QStringLiteral("\" ist in der Einstellung laufwerke kein Ordner angegeben !");
    // An entry that could not be read may be the very mapping that is missing, so the faulty ones
    // are named in the same message.
    if (!laufwerke.faultyEntries().isEmpty())
        text += QStringLiteral("\nFehlerhafte Einträge in laufwerke: ")
            + laufwerke.faultyEntries().join(QStringLiteral("; "));
    glFehler(text);
    g_melden = false;
}

QString alsOrdner(const QString &pfad)
{
    // Empty must stay empty: a "/" added to the answer of a failed look-up would turn "no folder"
    // into the root folder.
    if (pfad.isEmpty() || pfad.endsWith(QLatin1Char('/')))
        return pfad;
    return pfad + QLatin1Char('/');
}

bool endetMitTrenner(const QString &text)
{
    // Accepts both separators because it judges texts as settings and callers write them, whereas
    // alsOrdner sees local paths with "/".
    const QString t = text.trimmed();
    return t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/'));
}

// The folders of a search path text, each trimmed; empty entries are left
// out, and a text without any names the installation folder.
QStringList ordnerListe(const QString &suchpfad)
{
    // "dat; ;alt " gives "dat" and "alt"; " ; " gives a single empty entry, so callers have at
    // least one folder to resolve.
    QStringList out;
    for (const QString &e : suchpfad.split(QLatin1Char(';')))
        if (!e.trimmed().isEmpty())
            out.append(e.trimmed());
    if (out.isEmpty())
        out.append(QString());
    return out;
}

QString ersterEintrag(const QString &suchpfad)
{
    // Unlike ordnerListe this does not skip an empty first entry: ";dat" gives an empty text,
    // which stands for the installation folder.
    const qsizetype semi = suchpfad.indexOf(QLatin1Char(';'));
    return (semi >= 0 ? suchpfad.left(semi) : suchpfad).trimmed();
}

bool vorhanden(const QString &pfad) { return !pfad.isEmpty() && QFileInfo::exists(pfad); }

// The search path of the data folders when no database is current: the first
// folder holding the database file, else the first folder.
QString suchpfadDatenbankOrdner()
{
    const QStringList ordner = ordnerListe(setting("setpath"));
    QString erster;
    for (const QString &eintrag : ordner) {
        const QString o = glLokalerOrdner(eintrag);
        if (o.isEmpty())
            return {}; // reported; a folder that cannot be searched decides nothing
        // Remembered as the fallback: for "a;b" with the database file just in b the answer is b,
        // and with the file in neither it is a.
        if (erster.isEmpty())
            erster = o;
        if (vorhanden(vz::findExisting(o + kDatenbankDatei)))
            return o;
    }
    return erster;
}

// The number behind glDateiName: milliseconds since 2000, but always above
// the last one given, so that names made within one millisecond differ too.
qint64 naechsteNummer()
{
    // Starting at -1 makes 0 the smallest number, even with a clock set before 2000, so
    // glDateiName gets no negative value to split into digits.
    static std::atomic<qint64> letzte{-1};
    static const QDateTime start(QDate(2000, 1, 1), QTime(0, 0));
    const qint64 jetzt = start.msecsTo(vz::Clock::now());
    qint64 alt = letzte.load();
    qint64 neu = 0;
    // With 500 given last, a clock at 500 or set back to 480 both lead to 501. When another thread
    // was faster, the failed exchange loads its number into alt and the next round counts on from
    // there.
    do {
        neu = std::max(jetzt, alt + 1);
    } while (!letzte.compare_exchange_weak(alt, neu));
    return neu;
}

} // namespace

QString glLokalerPfad(const QString &cPfad)
{
    const vz::DriveMap laufwerke(setting("laufwerke"));
    // The working folder is passed as the base against which relative paths resolve.
    const vz::LocalPath ergebnis = vz::toLocalPath(cPfad, laufwerke, QDir::currentPath());
    if (!ergebnis.ok()) {
        meldeNichtZugeordnet(cPfad, ergebnis, laufwerke);
        return {};
    }
    return ergebnis.path;
}

QString glLokalerOrdner(const QString &cPfad) { return alsOrdner(glLokalerPfad(cPfad)); }

QString glDBCPfad()
{
    if (const auto &fn = aktuelleDatenbank()) {
        const QString ordner = fn();
        // A folder named by the data layer decides alone: if its drive is not mapped, the answer
        // is empty and the search path is not tried.
        if (!ordner.trimmed().isEmpty())
            return glLokalerOrdner(ordner);
    }
    return suchpfadDatenbankOrdner();
}

void glSetAktuelleDatenbankPfad(std::function<QString()> ordner) { aktuelleDatenbank() = std::move(ordner); }

QString glDBCPfad1() { return glLokalerOrdner(ersterEintrag(setting("setpath"))); }

QString glDBCPfad2()
{
    const QString suchpfad = setting("setpath");
    const qsizetype semi = suchpfad.indexOf(QLatin1Char(';'));
    QStringList out;
    // "x;a;b" leaves a and b. "x;" leaves nothing, which ordnerListe turns into the installation
    // folder.
    for (const QString &eintrag : ordnerListe(semi >= 0 ? suchpfad.mid(semi + 1) : suchpfad)) {
        const QString o = glLokalerOrdner(eintrag);
        // One unmapped folder empties the whole answer, so a caller does not work with a search
        // path that silently lacks a part.
        if (o.isEmpty())
            return {};
        out.append(o);
    }
    return out.join(QLatin1Char(';'));
}

QString glPfad(const QString &cPfad)
{
    const QString basis = setting("datenpfad");
    // With a blank base folder cPfad is resolved by itself, and a relative one then starts at the
    // installation folder.
    const QString pfad = basis.trimmed().isEmpty() ? cPfad : basis.trimmed() + QLatin1Char('/') + cPfad;
    if (cPfad.trimmed().isEmpty() || endetMitTrenner(cPfad))
        return glLokalerOrdner(pfad);
    return glLokalerPfad(pfad);
}

QString glPRGPfad() { return alsOrdner(QDir::cleanPath(QDir::currentPath())); }

QString glProgrammOrdner()
{
    // The setting is returned as text without a look-up, so an unmapped drive is noticed only when
    // a caller resolves it.
    const QString ordner = setting("prgpfad").trimmed();
    if (ordner.isEmpty())
        return alsOrdner(QCoreApplication::applicationDirPath());
    return endetMitTrenner(ordner) ? ordner : ordner + QLatin1Char('\\');
}

QString glTempPfad()
{
    const QString temp = setting("tvtemppfad");
    // Tested here because glLokalerOrdner would take an empty setting for the installation folder.
    if (temp.trimmed().isEmpty())
        return alsOrdner(QDir::cleanPath(QDir::tempPath()));
    return glLokalerOrdner(temp);
}

std::optional<QString> glAktuellerSetPath()
{
    const QString name = setting("inidatei");
    if (name.trimmed().isEmpty()) {
        glFehler(name + QStringLiteral(" nicht vorhanden !"));
        return std::nullopt;
    }
    const QString pfad = glLokalerPfad(name);
    if (pfad.isEmpty())
        return std::nullopt; // its drive is not mapped: reported
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        glFehler(name + QStringLiteral(" nicht vorhanden !"));
        return std::nullopt;
    }
    QString text = vz::fromCp1252(datei.readAll());
    datei.close();
    // CR LF goes first, so that it becomes one line end and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    std::optional<QString> wert;
    for (const QString &zeile : text.split(QLatin1Char('\n'))) {
        const QString t = zeile.trimmed();
        if (!t.startsWith(QLatin1String("SETPATH"), Qt::CaseInsensitive))
            continue;
        const qsizetype eq = t.indexOf(QLatin1Char('='));
        // A line without "=" leaves an earlier value in place, but a later "SETPATH=" replaces it
        // with nothing and so leads to the message below.
        if (eq >= 0)
            wert = t.mid(eq + 1);
    }
    if (!wert || wert->trimmed().isEmpty()) {
        glFehler(name + QStringLiteral(" enthält keine Zeile SETPATH !"));
        return std::nullopt;
    }
    // The separator goes behind the whole text, thus behind its last folder: "a;b" becomes "a;b\".
    if (!endetMitTrenner(*wert))
        wert->append(QLatin1Char('\\'));
    return wert;
}

QString glAuftDatPfad(const QString &pcFile)
{
    const QString datei = pcFile.trimmed() + QStringLiteral(".FPT");
    const QString ordner = glDBCPfad();
    if (ordner.isEmpty())
        return {};
    // The upper-case name matters when the file does not exist yet, as this path is then the one
    // handed back for creating it.
    const QString kandidat = ordner + datei.toUpper();
    const QString gefunden = vz::findExisting(kandidat);
    if (vorhanden(gefunden))
        return gefunden;

    const QString suchpfad = setting("setpath");
    // The upper-case copy serves the search for the markers; the folder itself is taken from the
    // text as given.
    const QString gross = suchpfad.toUpper();
    if (gross.contains(QLatin1String("AU00")) || gross.contains(QLatin1String("VAZIDO AUFTRAG"))
        || gross.contains(QLatin1String("VAZIDO_AUFTRAG"))) {
        // Split directly and not with ordnerListe, because the position counts: in "x;;y" the
        // second entry is empty, and y must not move up into its place.
        const QStringList eintraege = suchpfad.split(QLatin1Char(';'));
        // Without a second entry there is no folder of attachment files: the
        // file then stays in the database folder rather than the root folder.
        if (eintraege.size() >= 2 && !eintraege.at(1).trimmed().isEmpty()) {
            const QString zweiter = glLokalerOrdner(eintraege.at(1).trimmed());
            if (zweiter.isEmpty())
                return {};
            return vz::findExisting(zweiter + datei);
        }
    }
    return kandidat;
}

QString glDateiName()
{
    constexpr int kLaenge = 8;
    constexpr qint64 kBereich = 2821109907456LL; // 36^8
    // The range covers about 89 years of milliseconds from 2000 before the names start again at
    // "00000000".
    qint64 n = naechsteNummer() % kBereich;
    QString name(kLaenge, QLatin1Char('0'));
    // Digits to base 36 are filled in from the right over the zeros: 37 leaves remainder 1 and
    // then 1 again, giving "00000011".
    for (int i = kLaenge - 1; i >= 0 && n > 0; --i) {
        const int ziffer = int(n % 36);
        name[i] = QLatin1Char(ziffer < 10 ? char('0' + ziffer) : char('A' + ziffer - 10));
        n /= 36;
    }
    return name;
}

QString gltvEndung(const QString &cDatei)
{
    return cDatei.trimmed() + QLatin1Char('.') + setting("tvendung").trimmed();
}

QString glPfadDatei(const QString &cPfad, const QString &cDatei)
{
    const QString datei = gltvEndung(cDatei);
    // A separator is added where cPfad lacks one, so "briefe" and "briefe\" lead to the same
    // document.
    if (cPfad.trimmed().isEmpty() || endetMitTrenner(cPfad))
        return glPfad(cPfad + datei);
    return glPfad(cPfad + QLatin1Char('/') + datei);
}

QString glDateiNameOhneSonderzeichen(const QString &pcDatei)
{
    static const QString kSonderzeichen = QStringLiteral("/\\:*?'<>|");
    QString out;
    // "a:b/c" becomes "abc". Different texts can thus end up equal, and one made up of these
    // characters alone comes out empty.
    out.reserve(pcDatei.size());
    for (const QChar c : pcDatei)
        if (!kSonderzeichen.contains(c))
            out.append(c);
    return out;
}
