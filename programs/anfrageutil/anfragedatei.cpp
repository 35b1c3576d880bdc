/*
 * Reads request files in XML from an import folder into the table `auft` and stores attachments
 * under free file names. For each file the rows are first converted completely against the table
 * definition, and only then does a transaction overwrite the stored request or append a new one. A
 * file is moved to the subfolder only after its result is settled, so a failed one stays and is
 * tried again with the next run. Problems with one file are collected as messages and do not stop
 * the others. Moving and storing attachments share the same numbering of names that are already
 * taken.
 */
#include "programs/anfrageutil/anfragedatei.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/dictionary.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/db/values.h"
#include "platform/office/xmlbaum.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vz::anfr {

using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::RowValues;
using vz::db::Session;

namespace {

const QString kTabelle = QStringLiteral("auft");
// An alias of its own keeps this cursor apart from one opened on `auft` under another name.
const QString kAlias = QStringLiteral("anfragedatei_auft");

// Callers may pass null when they do not want the text.
void setzeFehler(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

// "AN12.xml" -> "AN12_3.xml"; "name" -> "name_3".
QString mitZaehler(const QString &name, int n)
{
    if (n == 0)
        return name;
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot does not count as the start of an extension: ".xml" becomes ".xml_3", not
    // "_3.xml".
    if (punkt <= 0)
        return name + QLatin1Char('_') + QString::number(n);
    return name.left(punkt) + QLatin1Char('_') + QString::number(n) + name.mid(punkt);
}

// A value of the file as the field holds it; nothing when it does not convert.
std::optional<QVariant> alsWert(const FieldDef &f, const QString &roh)
{
    const QString t = roh.trimmed();
    switch (f.type) {
    case FieldType::Character: {
        const QString text = vz::db::trimRight(roh);
        // Trailing blanks do not count towards the width, but a text that is still too long is
        // refused rather than cut, so no part of a value is lost silently.
        if (vz::db::characterCount(text) > f.width)
            return std::nullopt;
        return vz::db::padText(text, f.width);
    }
    case FieldType::Memo:
        return roh;
    case FieldType::Integer: {
        // An empty element is the number 0 and not a conversion error; the other types likewise
        // turn an empty text into their empty value.
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const int n = t.toInt(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }
    case FieldType::Numeric:
    case FieldType::Double: {
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        // The value is also fitted to the definition of the field; when that yields nothing, it is
        // refused.
        auto n = vz::db::normalized(f, d);
        return n ? std::optional<QVariant>(*n) : std::nullopt;
    }
    case FieldType::Logical: {
        const QString l = t.toLower();
        if (l.isEmpty() || l == QLatin1String("false") || l == QLatin1String("0") || l == QLatin1String(".f."))
            return false;
        if (l == QLatin1String("true") || l == QLatin1String("1") || l == QLatin1String(".t."))
            return true;
        return std::nullopt;
    }
    case FieldType::Date: {
        if (t.isEmpty())
            return QDate();
        QDate d;
        // A time part after the day is ignored: "2024-05-03T00:00:00" is read from its first ten
        // characters as 3 May 2024.
        if (t.size() == 10 || (t.size() > 10 && t.at(10) == QLatin1Char('T')))
            d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        // "03.05.2024" also has ten characters, so it fails the first format and is read by this
        // one.
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            return std::nullopt;
        return d;
    }
    case FieldType::DateTime: {
        if (t.isEmpty())
            return QDateTime();
        // The first 19 characters hold the day and the time to the second, so
        // "2024-05-03T10:15:00.250" becomes 10:15:00.
        const QDateTime z = QDateTime::fromString(t.left(19), Qt::ISODate);
        return z.isValid() ? std::optional<QVariant>(z) : std::nullopt;
    }
    // Binary memos are not taken from a file; any text for one counts as not convertible.
    case FieldType::MemoBinary:
        break;
    }
    return std::nullopt;
}

// The outcome of parsing one file. When `fehler` is set, `zeilen` may hold only part of the rows
// and must not be used; `unbekannt` is still worth reporting.
struct Gelesen {
    QList<RowValues> zeilen;
    QStringList unbekannt;
    QString fehler;
};

// Treats each child of the root as a row and each child of a row as a column, whatever the root
// and the rows are called. It does not touch the database, so a file with a bad value is refused
// before anything is written.
Gelesen lesen(const vz::db::TableDef &tabelle, const QByteArray &xml, const QString &datei)
{
    Gelesen g;
    vz::office::XmlKnoten wurzel;
    QString xmlFehler;
    if (!vz::office::xmlLesen(xml, &wurzel, &xmlFehler)) {
        g.fehler = QStringLiteral("Die Anfragedatei %1 ist keine lesbare XML-Datei (%2).").arg(datei, xmlFehler);
        return g;
    }
    for (const vz::office::XmlKnoten &zeile : wurzel.kinder) {
        if (zeile.istText || zeile.name.contains(QLatin1Char(':')))
            continue; // text between the rows, an inline schema
        // An element without child elements is not a row and would otherwise be appended as an
        // empty request.
        bool hatSpalten = false;
        RowValues werte;
        for (const vz::office::XmlKnoten &spalte : zeile.kinder) {
            if (spalte.istText)
                continue;
            hatSpalten = true;
            const QString name = spalte.name.toLower();
            const FieldDef *f = tabelle.field(name);
            // Columns starting with vz_ are treated as unknown even if the table has such a field,
            // so a file cannot set them.
            if (!f || name.startsWith(QLatin1String("vz_"))) {
                // Each name is listed once, however many rows carry it.
                if (!g.unbekannt.contains(spalte.name))
                    g.unbekannt.append(spalte.name);
                continue;
            }
            const std::optional<QVariant> wert = alsWert(*f, spalte.alleTexte());
            if (!wert) {
                // One value that does not fit gives up the whole file, not just its row. The
                // quoted value is cut to 60 characters to keep the message short.
                g.fehler = QStringLiteral("Die Anfragedatei %1 wurde nicht eingelesen: der Wert \"%2\" passt nicht "
                                          "in das Feld %3.")
                               .arg(datei, spalte.alleTexte().left(60), name);
                return g;
            }
            werte.insert(name, *wert);
        }
        if (hatSpalten)
            g.zeilen.append(werte);
    }
    if (g.zeilen.isEmpty())
        g.fehler = QStringLiteral("Die Anfragedatei %1 enthält keine Anfrage.").arg(datei);
    else if (g.zeilen.front().value(QStringLiteral("anfrage_nr")).toLongLong() <= 0)
        g.fehler = QStringLiteral("Die Anfragedatei %1 enthält keine Anfragenummer.").arg(datei);
    return g;
}

QString dbText(const vz::db::Error &e)
{
    return e.text;
}

// Moves the file into the subfolder, under a name no file there has.
bool verschieben(const QString &pfad, QString *fehler)
{
    const QFileInfo info(pfad);
    const QString ziel = info.dir().filePath(kVerarbeitet);
    if (!QDir().mkpath(ziel)) {
        setzeFehler(fehler, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ziel));
        return false;
    }
    for (int n = 0; n < 10000; ++n) {
        // Counter 0 is the unchanged name, so a number is added only when the name is taken:
        // "AN12.xml", then "AN12_1.xml".
        const QString neu = QDir(ziel).filePath(mitZaehler(info.fileName(), n));
        if (QFileInfo::exists(neu))
            continue;
        if (QFile::rename(pfad, neu))
            return true;
        // The rename does not replace an existing file. If the target exists now, the name was
        // taken since the check above and the next one is tried; otherwise the cause lies
        // elsewhere and more names would not help.
        if (!QFileInfo::exists(neu))
            break;
    }
    setzeFehler(fehler, QStringLiteral("Die Anfragedatei %1 konnte nicht in den Ordner %2 verschoben werden.")
                            .arg(info.fileName(), ziel));
    return false;
}

} // namespace

// Reduces a given name to a plain file name without folders, or gives nothing and a message when
// no usable name remains.
std::optional<QString> anhangDateiname(const QString &name, QString *fehler)
{
    QString basis = name;
    // Both separators are looked for on every platform: "C:\\tmp\\plan.pdf" and "/tmp/plan.pdf"
    // both give "plan.pdf". Without a separator the result is -1 and the name stays whole.
    const qsizetype trenner = std::max(basis.lastIndexOf(QLatin1Char('/')), basis.lastIndexOf(QLatin1Char('\\')));
    if (trenner >= 0)
        basis = basis.mid(trenner + 1);
    for (const QChar c : basis)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            // The message shows control characters as question marks, so that a line break in the
            // name cannot split it.
            setzeFehler(fehler, QStringLiteral("Der Dateiname \"%1\" enthält Steuerzeichen.")
                                    .arg(QString(name).replace(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")),
                                                               QStringLiteral("?"))));
            return std::nullopt;
        }
    // The test for an empty name comes after the cleaning, since removing characters and blanks
    // can leave nothing. "." and ".." would name a folder.
    basis = glDateiNameOhneSonderzeichen(basis).trimmed();
    if (basis.isEmpty() || basis == QLatin1String(".") || basis == QLatin1String("..")) {
        setzeFehler(fehler, name.trimmed().isEmpty()
                                ? QStringLiteral("Ein Anhang hat keinen Dateinamen.")
                                : QStringLiteral("Der Dateiname \"%1\" ist kein Dateiname.").arg(name));
        return std::nullopt;
    }
    return basis;
}

// Writes the data to a new file in `ordner` and answers the path actually used, which may carry a
// counter. Callers must keep that path instead of building it from `name`.
std::optional<QString> anhangAblegen(const QString &ordner, const QString &name, const QByteArray &daten,
                                     QString *fehler)
{
    const std::optional<QString> basis = anhangDateiname(name, fehler);
    if (!basis)
        return std::nullopt;
    if (!QDir().mkpath(ordner)) {
        setzeFehler(fehler, QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ordner));
        return std::nullopt;
    }
    for (int n = 0; n < 10000; ++n) {
        const QString pfad = QDir(ordner).filePath(mitZaehler(*basis, n));
        QFile f(pfad);
        // NewOnly makes the check and the creation one step, so an existing attachment is never
        // overwritten, even when two programs store the same name at once.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(pfad))
                continue;
            setzeFehler(fehler, QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(pfad));
            return std::nullopt;
        }
        const bool ok = f.write(daten) == daten.size() && f.flush();
        f.close();
        // The error state is read after closing, because buffered data can still fail then. An
        // incomplete file is removed so that it is not taken for a whole attachment.
        if (!ok || f.error() != QFileDevice::NoError) {
            if (!QFile::remove(pfad))
                setzeFehler(fehler, QStringLiteral("Die Datei %1 wurde nicht vollständig geschrieben und kann nicht "
                                                   "entfernt werden.")
                                        .arg(pfad));
            else
                setzeFehler(fehler, QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(pfad));
            return std::nullopt;
        }
        // Clears a text the caller's variable may still hold from an earlier call.
        setzeFehler(fehler, {});
        return pfad;
    }
    setzeFehler(fehler, QStringLiteral("Im Ordner %1 ist kein freier Name für %2.").arg(ordner, *basis));
    return std::nullopt;
}

// Lists files directly in the folder, so those already moved to the subfolder do not come up
// again. The order is by name as text: "AN10.xml" comes before "AN9.xml".
QStringList anfrageDateien(const QString &ordner)
{
    QStringList out;
    const QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        if (name.startsWith(QLatin1String("AN"), Qt::CaseInsensitive)
            && name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            out.append(dir.filePath(name));
    return out;
}

// Takes over one file and reports the outcome without moving the file; that is left to the caller,
// who decides by `art`.
DateiErgebnis anfrageDateiEinlesen(Session &session, const QString &pfad)
{
    DateiErgebnis r;
    const QString datei = QFileInfo(pfad).fileName();
    // The commit below has to be final. Inside an outer transaction the request could still be
    // rolled back after its file had been moved away.
    if (session.transactionLevel() > 0) {
        r.meldung = QStringLiteral("Anfragedateien werden nur außerhalb einer Speicherung eingelesen.");
        return r;
    }
    const std::shared_ptr<const vz::db::TableDef> tabelle = session.tableDef(kTabelle);
    if (!tabelle) {
        r.meldung = QStringLiteral("Die Tabelle der Anfragen fehlt.");
        return r;
    }
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        r.meldung = QStringLiteral("Die Anfragedatei %1 kann nicht gelesen werden.").arg(datei);
        return r;
    }
    const QByteArray xml = f.readAll();
    f.close();
    const Gelesen g = lesen(*tabelle, xml, datei);
    // Set before the error check, so that unknown columns are reported for a refused file as well.
    if (!g.unbekannt.isEmpty())
        r.unbekannteSpalten = QStringLiteral("Die Anfragedatei %1 enthält Spalten, die keine Felder der Anfragen "
                                             "sind (nicht übernommen): %2")
                                  .arg(datei, g.unbekannt.join(QStringLiteral(", ")));
    if (!g.fehler.isEmpty()) {
        r.meldung = g.fehler;
        return r;
    }
    const RowValues &erste = g.zeilen.front();
    r.anfrageNr = erste.value(QStringLiteral("anfrage_nr")).toLongLong();

    // The common way out for database errors. It overwrites an `art` set earlier, which matters
    // when the commit fails after the row was written, and closes the cursor so that the next file
    // can open the alias again.
    const auto fehlgeschlagen = [&](const vz::db::Error &e) {
        r.art = DateiErgebnis::Art::Fehler;
        r.meldung = QStringLiteral("Die Anfragedatei %1 (Anfrage %2) wurde nicht eingelesen: %3")
                        .arg(datei)
                        .arg(r.anfrageNr)
                        .arg(dbText(e));
        session.close(kAlias);
        return r;
    };

    vz::db::Transaction t(session);
    if (!t.ok())
        return fehlgeschlagen(t.error());
    auto c = session.use(kTabelle, kAlias);
    if (!c)
        return fehlgeschlagen(c.error());
    vz::db::Cursor &auft = **c;
    const auto gefunden = auft.locate(vz::db::Condition::eq(QStringLiteral("anfrage_nr"), r.anfrageNr));
    if (!gefunden)
        return fehlgeschlagen(gefunden.error());
    // The first row's number decides between the two ways: a stored request is overwritten from
    // that row, a new one is appended with all rows of the file.
    if (*gefunden) {
        const int status = int(auft.number(u"status"));
        // From Uebernommen on, a file no longer changes the request. Nothing has been written at
        // this point, so the transaction ends without a commit.
        if (status >= status::Uebernommen) {
            session.close(kAlias);
            r.art = DateiErgebnis::Art::Erledigt;
            r.meldung = QStringLiteral("Die Anfrage %1 ist schon %2 (Status %3): die Anfragedatei %4 ändert sie "
                                       "nicht und wird abgelegt.")
                            .arg(r.anfrageNr)
                            .arg(statusKurztext(status).isEmpty() ? QStringLiteral("bearbeitet")
                                                                  : statusKurztext(status))
                            .arg(status)
                            .arg(datei);
            return r;
        }
        RowValues werte = erste;
        // The number was the search key and stays as stored. Fields the file does not name are not
        // among the values.
        werte.remove(QStringLiteral("anfrage_nr"));
        if (const auto s = auft.replace(werte); !s)
            return fehlgeschlagen(s.error());
        r.art = DateiErgebnis::Art::Ueberschrieben;
    } else {
        for (const RowValues &z : g.zeilen)
            if (const auto s = auft.append(z); !s)
                return fehlgeschlagen(s.error());
        r.art = DateiErgebnis::Art::Angelegt;
    }
    session.close(kAlias);
    // `art` already says written or appended, but it holds only once this commit succeeds.
    if (const auto s = t.commit(); !s)
        return fehlgeschlagen(s.error());
    return r;
}

// Works through the folder file by file, each in its own transaction, so a failure undoes nothing
// of the files before it.
DateienErgebnis anfrageDateienEinlesen(Session &session, const QString &ordner)
{
    DateienErgebnis r;
    // Puts a line both into the result and into the log book. A log book that cannot be written
    // adds a message of its own and does not stop the run.
    const auto nennen = [&](const QString &zeile) {
        r.meldungen.append(zeile);
        if (!glLogbuch(zeile))
            r.meldungen.append(QStringLiteral("Die Meldung konnte nicht ins Logbuch geschrieben werden."));
    };
    for (const QString &pfad : anfrageDateien(ordner)) {
        const DateiErgebnis e = anfrageDateiEinlesen(session, pfad);
        // Unknown columns go to the log book alone; the caller's messages mention them only when
        // that write fails.
        if (!e.unbekannteSpalten.isEmpty() && !glLogbuch(e.unbekannteSpalten))
            r.meldungen.append(QStringLiteral("Die Meldung konnte nicht ins Logbuch geschrieben werden."));
        if (e.art == DateiErgebnis::Art::Fehler) {
            nennen(e.meldung + QStringLiteral(" Die Datei bleibt im Importordner."));
            continue;
        }
        // A request that was already taken over is not counted but named, and its file is still
        // moved below, since reading it again would change nothing.
        if (e.art != DateiErgebnis::Art::Erledigt)
            ++r.eingelesen;
        else
            nennen(e.meldung);
        QString fehler;
        // A failed move does not undo the import. The file is then read again next time and finds
        // its request by number, so no second one is appended.
        if (!verschieben(pfad, &fehler))
            nennen(fehler);
    }
    return r;
}

} // namespace vz::anfr
