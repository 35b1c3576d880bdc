/*
 * Carries out entries of word-processor commands, known by English and German words, on documents
 * held in memory. ausfuehren() splits an entry into statements, checks their command words against
 * one table and calls the matching handlers, which share the state in Daten: the list of
 * documents, the active one and the mail-merge sources. Handlers only edit in memory and note what
 * is to be saved; beenden() writes the files and returns the paths to show, so it belongs after
 * the last entry. The first failure is kept with its message, and from then on both calls return
 * false at once.
 */
#include "platform/office/textverarbeitung.h"

#include "platform/core/cp1252.h"
#include "platform/office/befehlstext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace vz::office {

namespace {

// Finds a path in the folder that does not exist yet by counting up from 2: with Brief.docx and
// Brief-2.docx present, the result is Brief-3.docx. Nothing is created here, so a caller must
// write the file before it asks for the next name, or two documents with the same base name would
// get the same path.
QString freierName(const QString &ordner, const QString &basis, const QString &endung)
{
    const QDir dir(ordner);
    const QString b = basis.isEmpty() ? QStringLiteral("Dokument") : basis;
    // The dot belongs to the ending, so a file without a suffix gets a name without a trailing
    // dot.
    const QString e = endung.isEmpty() ? QString() : u'.' + endung;
    QString name = dir.filePath(b + e);
    for (int n = 2; QFileInfo::exists(name) && n < 100000; ++n)
        name = dir.filePath(QStringLiteral("%1-%2%3").arg(b).arg(n).arg(e));
    return name;
}

// Replaces the whole permission set by read rights for owner, group and others, which drops every
// write right, the owner's included. The file must be complete before this is called.
bool schreibschutz(const QString &datei)
{
    return QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// The text of a text file: UTF-8 (with or without its mark), else
// Windows-1252.
QString dateiText(QByteArray bytes)
{
    // The mark is cut off first; otherwise it could end up in the inserted text or in the name of
    // the first merge field, which would then match nothing.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes the decoder treat the bytes as the complete text: a multi-byte character cut
    // off at the end is an error and not a wait for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence is enough to read the whole text again as Windows-1252. A "ß" stored as
    // the single byte DF and followed by "e" is such a sequence, because DF announces a second
    // byte that "e" cannot be.
    if (utf8.hasError())
        text = fromCp1252(bytes);
    return text;
}

// Whether the bytes are a plain text (no zip package, no binary Word file,
// no RTF).
bool istTextdatei(const QByteArray &bytes)
{
    // These are the opening bytes of a zip package, of the compound file used by binary Word
    // documents, and of RTF. RTF needs its own test because it consists of readable characters and
    // would pass the test for zero bytes.
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0") || bytes.startsWith("{\\rtf"))
        return false;
    // A zero byte marks binary content. UTF-16 text with Latin letters contains zero bytes too and
    // is refused as well; an empty file counts as text.
    return !bytes.contains('\0');
}

// The records of a delimited text; the first line decides the separator.
QList<QStringList> datensaetze(const QString &text)
{
    // The comma stays the separator when the first line has neither a tab nor a semicolon outside
    // quotation marks, so a single-column file needs no separator at all.
    QChar trenner = u',';
    {
        // Only what stands outside quotation marks is gathered. In the line "Name; Ort",Land the
        // semicolon is quoted and therefore ignored, and the comma is chosen. A line break inside
        // quotation marks does not end the first line either.
        bool inAnfuehrung = false;
        QString ersteZeile;
        for (const QChar c : text) {
            if (c == u'"')
                inAnfuehrung = !inAnfuehrung;
            if (!inAnfuehrung && (c == u'\n' || c == u'\r'))
                break;
            if (!inAnfuehrung)
                ersteZeile += c;
        }
        // The tab is tested before the semicolon: a first line that has both is split at tabs, and
        // its semicolons stay part of the values.
        if (ersteZeile.contains(u'\t'))
            trenner = u'\t';
        else if (ersteZeile.contains(u';'))
            trenner = u';';
    }
    QList<QStringList> out;
    QStringList satz;
    QString wert;
    bool inAnfuehrung = false;
    // Set once the current value has had an opening quotation mark or a character that is not
    // blank. From then on a quotation mark is ordinary text, so the value 5" Rohr keeps its mark.
    // Blanks alone do not set it, so a quoted value may follow the separator after a space.
    bool wertBegonnen = false;
    // Closes the last value and then the record. A record that consists of one blank value is
    // dropped, so empty lines produce no letters in a mail merge; a line with only a separator has
    // two values and is kept.
    const auto satzEnde = [&] {
        satz << wert;
        wert.clear();
        wertBegonnen = false;
        if (!(satz.size() == 1 && satz.front().trimmed().isEmpty()))
            out << satz;
        satz.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inAnfuehrung) {
            if (c == u'"') {
                // A doubled quotation mark inside a quoted value stands for one: "a ""b"" c" is
                // read as a "b" c. The second mark is skipped, or it would be taken for the end of
                // the value.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    wert += u'"';
                    ++i;
                } else {
                    inAnfuehrung = false;
                }
            } else {
                wert += c;
            }
            // Inside quotation marks nothing else is examined, so separators and line breaks
            // become part of the value and a record can run over several lines.
            continue;
        }
        if (c == u'"' && !wertBegonnen) {
            inAnfuehrung = true;
            wertBegonnen = true;
        } else if (c == trenner) {
            satz << wert;
            wert.clear();
            wertBegonnen = false;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is consumed as one line end; a CR or an LF alone ends the record too.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            satzEnde();
        } else {
            wert += c;
            if (!c.isSpace())
                wertBegonnen = true;
        }
    }
    // Closes a last line that has no line break after it. The test of satz is needed for a line
    // ending in a separator: after "a;" the value is empty but one value is already stored, and
    // the record becomes "a" and an empty value.
    if (!wert.isEmpty() || !satz.isEmpty())
        satzEnde();
    return out;
}

} // namespace

// Copies the file into the folder under a free name and takes the write rights from the copy; the
// source is only read. Returns the path of the copy, or an empty string with the message in
// fehler, which may be null.
QString schreibgeschuetzteKopie(const QString &datei, const QString &ordner, QString *fehler)
{
    QFile quelle(datei);
    if (!quelle.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei '%1' kann nicht gelesen werden.").arg(datei);
        return {};
    }
    const QByteArray bytes = quelle.readAll();
    const QFileInfo info(datei);
    // Only the last suffix is split off: Brief.alt.docx gives the base Brief.alt and the ending
    // docx, so a second copy is called Brief.alt-2.docx.
    const QString ziel = freierName(ordner, info.completeBaseName(), info.suffix());
    QSaveFile f(ziel);
    // The tests run from left to right and stop at the first failure. QSaveFile writes to a
    // temporary file and puts it in place only in commit(), so a failed or short write leaves no
    // partial copy under the target name.
    if (!QFileInfo(ordner).isDir() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (fehler)
            *fehler = QStringLiteral("Die schreibgeschützte Kopie '%1' kann nicht geschrieben werden.").arg(ziel);
        return {};
    }
    schreibschutz(ziel);
    return ziel;
}

// The state shared by the handlers. They are static and receive it as their first argument, so
// that plain function pointers can stand in the command table.
struct Textverarbeitung::Daten {
    // One document of the session. It starts as a mere reference to a file, or with content when
    // it is new or merged, and collects the notes from which beenden() decides what is written and
    // shown.
    struct Dok {
        QString quelle;   // the file it was opened from; empty for a new document
        QString gezeigt;  // the name as the command gave it
        QString basis = QStringLiteral("Dokument"); // the name of its work copy
        // Empty until a save command sets it; until then a new document has no file name of its
        // own.
        QString ziel;     // the file it is saved to
        TextDokument::Art art = TextDokument::Art::Dokument;
        // Empty until a command needs the content of an opened file. A document without quelle
        // gets its content when it is created, so laden() never tries to read an empty path.
        std::optional<TextDokument> inhalt;
        // Set as soon as an editing command gets hold of the document, even if the text then stays
        // the same.
        bool geaendert = false;
        // Saving is only requested here. The file is written in beenden(), so edits made after the
        // save command are included in it.
        bool speichern = false;
        bool schreibgeschuetzt = false;
    };

    Optionen optionen;
    std::vector<Dok> dokumente;
    // Index into dokumente, -1 while none is open. An index stays valid when the vector grows and
    // moves its elements; a pointer would not.
    int aktiv = -1;
    bool gescheitert = false;
    QString fehler;
    // mail merge
    QStringList kopfFelder;
    // Kept apart from kopfFelder because an empty header file also counts as opened. When set, the
    // first row of the data source is a record and not the field names.
    bool hatKopf = false;
    // The rows as read, the row of field names included if the file has one. They are interpreted
    // only when the merge runs, so the header source may be opened before or after the data
    // source.
    QList<QStringList> saetze;
    QString datenName;
    bool hatDaten = false;

    using Handler = bool (*)(Daten &, const BefehlsAufruf &, const Anweisung &);

    // Records the failure that ends the session and returns false, so that a handler can write it
    // directly behind return. The message may be empty, as when a path cannot be reached.
    bool scheitern(const QString &text)
    {
        gescheitert = true;
        fehler = text;
        return false;
    }

    // The path of a file named in a command; empty when it cannot be reached.
    QString lokal(const QString &name)
    {
        const QString n = name.trimmed();
        if (n.isEmpty())
            return {};
        // Without a path function the trimmed name itself is used as the path. An empty result
        // from the function makes the calling command fail.
        return optionen.pfad ? optionen.pfad(n) : n;
    }

    // The pointer holds only until the next document is appended to the vector.
    Dok *aktivDok() { return aktiv >= 0 ? &dokumente[std::size_t(aktiv)] : nullptr; }

    // Reads the file on first use and keeps the content afterwards. It reads into a local document
    // first, so inhalt stays empty when reading fails.
    bool laden(Dok &dok)
    {
        if (dok.inhalt)
            return true;
        TextDokument t;
        QString f;
        if (!TextDokument::lesen(dok.quelle, &t, &f, dok.gezeigt))
            return scheitern(f);
        dok.inhalt = std::move(t);
        return true;
    }

    // The active document to be edited; nullptr after the failure.
    TextDokument *bearbeiten(const Anweisung &a, bool aendert = true)
    {
        // The entry point for nearly all commands that touch the text: it finds the active
        // document, loads it if necessary and marks it as changed. Moves and selections pass
        // aendert as false, because the mark makes beenden() write a file. After nullptr the
        // message is already recorded and the handler just returns false.
        Dok *dok = aktivDok();
        if (!dok) {
            scheitern(QStringLiteral("Es ist kein Dokument geöffnet; der Befehl \"%1\" wird nicht ausgeführt.").arg(a.text));
            return nullptr;
        }
        if (!laden(*dok))
            return nullptr;
        if (aendert)
            dok->geaendert = true;
        return &*dok->inhalt;
    }

    // Looks for an argument under its names in the order given, then at its position among the
    // unnamed ones. A position of -1 allows the named form only, which keeps an option such as
    // Readonly from picking up the unnamed file name at position 0.
    static std::optional<BefehlsWert> wert(const BefehlsAufruf &b, std::initializer_list<const char *> namen,
                                           int position = 0)
    {
        for (const char *n : namen)
            if (const BefehlsWert *w = b.benannt(QString::fromUtf8(n)))
                return *w;
        const QList<BefehlsWert> pos = b.positionen();
        if (position >= 0 && position < pos.size())
            return pos[position];
        return std::nullopt;
    }

    bool fehlt(const Anweisung &a, const QString &was)
    {
        return scheitern(QStringLiteral("Im Befehl \"%1\" fehlt %2.").arg(a.text, was));
    }

    // Gives the trimmed file name. A name that is absent or blank is recorded as a failure here,
    // so callers must not report it again.
    std::optional<QString> datei(const BefehlsAufruf &b, const Anweisung &a,
                                 std::initializer_list<const char *> namen = {"Name"})
    {
        const auto w = wert(b, namen);
        if (!w || w->alsText().trimmed().isEmpty()) {
            fehlt(a, QStringLiteral("der Dateiname"));
            return std::nullopt;
        }
        return w->alsText().trimmed();
    }

    // The repeat count of a command: 1 when it is absent or not a number, otherwise rounded, so
    // 2.6 becomes 3. A negative count is passed on unchanged; loeschen() then deletes to the left.
    static int anzahl(const BefehlsAufruf &b)
    {
        const auto w = wert(b, {"Count", "Anzahl"});
        if (!w)
            return 1;
        const auto z = w->alsZahl();
        return z ? int(std::lround(*z)) : 1;
    }

    // -------------------------------------------------------------- commands

    static bool nichts(Daten &, const BefehlsAufruf &, const Anweisung &) { return true; }

    // Makes the file the active document without reading it. Only its existence is checked here;
    // an unreadable file fails at the first command that needs its content.
    static bool oeffnen(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto name = d.datei(b, a, {"Name", "DateiName"});
        if (!name)
            return false;
        const QString pfad = d.lokal(*name);
        if (pfad.isEmpty())
            return d.scheitern(QString());
        if (!QFileInfo(pfad).isFile())
            return d.scheitern(QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(*name));
        const auto ro = wert(b, {"Readonly", "Schreibgeschützt"}, -1);
        const bool schreibgeschuetzt = ro && ro->alsZahl().value_or(0) != 0;
        // A path that is already open is only made active again, so its edits are kept and it is
        // not listed twice. Write protection can be added by opening again but not taken away.
        for (std::size_t n = 0; n < d.dokumente.size(); ++n)
            if (d.dokumente[n].quelle == pfad) {
                d.aktiv = int(n);
                d.dokumente[n].schreibgeschuetzt = d.dokumente[n].schreibgeschuetzt || schreibgeschuetzt;
                return true;
            }
        Dok dok;
        dok.quelle = pfad;
        dok.gezeigt = *name;
        dok.basis = QFileInfo(pfad).completeBaseName();
        dok.schreibgeschuetzt = schreibgeschuetzt;
        d.dokumente.push_back(std::move(dok));
        d.aktiv = int(d.dokumente.size()) - 1;
        return true;
    }

    // Creates an empty document or one filled from a template, which is read at once. quelle stays
    // empty even with a template, so a plain save cannot overwrite the template and fails until a
    // name has been given.
    static bool neu(Daten &d, const BefehlsAufruf &b, const Anweisung &)
    {
        Dok dok;
        const auto vorlage = wert(b, {"Template", "Dokvorlage"}, -1);
        if (vorlage && !vorlage->alsText().trimmed().isEmpty()) {
            const QString name = vorlage->alsText().trimmed();
            const QString pfad = d.lokal(name);
            if (pfad.isEmpty())
                return d.scheitern(QString());
            if (!QFileInfo(pfad).isFile())
                return d.scheitern(QStringLiteral("Die Dokumentvorlage '%1' ist nicht vorhanden.").arg(name));
            TextDokument t;
            QString f;
            if (!TextDokument::lesen(pfad, &t, &f, name))
                return d.scheitern(QStringLiteral("Die Dokumentvorlage '%1' kann nicht verwendet werden: %2").arg(name, f));
            dok.inhalt = std::move(t);
            dok.basis = QFileInfo(pfad).completeBaseName();
        } else {
            dok.inhalt = TextDokument();
        }
        const auto art = wert(b, {"NewTemplate", "DokVorlageNeu"}, -1);
        if (art && art->alsZahl().value_or(0) == 1)
            dok.art = TextDokument::Art::Vorlage;
        // A new document exists only in memory, so it counts as changed from the start.
        dok.geaendert = true;
        d.dokumente.push_back(std::move(dok));
        d.aktiv = int(d.dokumente.size()) - 1;
        return true;
    }

    static bool speichernUnter(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto name = d.datei(b, a);
        if (!name)
            return false;
        const auto format = wert(b, {"Format"}, -1);
        // No format means 0, a document. A format that is not a number becomes -1 and is refused
        // below together with the other unsupported values.
        const double f = format ? format->alsZahl().value_or(-1) : 0;
        if (f != 0 && f != 1)
            return d.scheitern(QStringLiteral("Das Dateiformat %1 des Befehls \"%2\" kann hier nicht geschrieben werden; "
                                              "möglich sind 0 (Dokument) und 1 (Dokumentvorlage).")
                                   .arg(format ? format->alsText() : QString(), a.text));
        // Fetching the document loads it now, so an unreadable source fails at this command. It is
        // not marked as changed, since saving under a name alters no text.
        TextDokument *t = d.bearbeiten(a, false);
        if (!t)
            return false;
        const QString pfad = d.lokal(*name);
        if (pfad.isEmpty())
            return d.scheitern(QString());
        Dok &dok = *d.aktivDok();
        dok.ziel = pfad;
        dok.art = f == 1 ? TextDokument::Art::Vorlage : TextDokument::Art::Dokument;
        dok.speichern = true;
        return true;
    }

    // Keeps the target of an earlier save under a name and otherwise takes the file the document
    // was opened from. The content need not be loaded for this.
    static bool speichern(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        Dok *dok = d.aktivDok();
        if (!dok)
            return d.scheitern(QStringLiteral("Es ist kein Dokument geöffnet; der Befehl \"%1\" wird nicht ausgeführt.").arg(a.text));
        if (dok->ziel.isEmpty() && dok->quelle.isEmpty())
            return d.scheitern(QStringLiteral("Das neue Dokument hat noch keinen Dateinamen; es kann nicht gespeichert werden."));
        if (dok->ziel.isEmpty())
            dok->ziel = dok->quelle;
        dok->speichern = true;
        return true;
    }

    static bool dateiEinfuegen(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto name = d.datei(b, a);
        if (!name)
            return false;
        const QString pfad = d.lokal(*name);
        if (pfad.isEmpty())
            return d.scheitern(QString());
        if (!QFileInfo(pfad).isFile())
            return d.scheitern(QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(*name));
        TextDokument *t = d.bearbeiten(a);
        if (!t)
            return false;
        // A package is inserted with its paragraphs, tables and formats; everything else must pass
        // as plain text below and takes the format at the insertion point.
        if (TextDokument::istPaket(pfad)) {
            TextDokument quelle;
            QString f;
            if (!TextDokument::lesen(pfad, &quelle, &f, *name))
                return d.scheitern(f);
            t->dokumentEinfuegen(quelle);
            return true;
        }
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly))
            return d.scheitern(QStringLiteral("Die Datei '%1' kann nicht gelesen werden.").arg(*name));
        const QByteArray bytes = datei.readAll();
        if (!istTextdatei(bytes))
            return d.scheitern(QStringLiteral("Die Datei '%1' kann nicht eingefügt werden: sie ist weder ein Word-Dokument "
                                              "im Format DOCX noch eine Textdatei.")
                                   .arg(*name));
        QString text = dateiText(bytes);
        // Each line end would start a new paragraph on insertion, so those at the end of the file
        // are removed: "a\nb\n" gives two paragraphs and no empty third. Blank lines within the
        // text remain.
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        t->einfuegen(text);
        return true;
    }

    static bool geheZu(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto ziel = wert(b, {"Destination", "Ziel"});
        if (!ziel)
            return d.fehlt(a, QStringLiteral("das Ziel"));
        TextDokument *t = d.bearbeiten(a, false);
        if (!t)
            return false;
        // The result is not evaluated: a bookmark that does not exist is no failure, and the
        // statements after it still run.
        t->geheZuTextmarke(ziel->alsText());
        return true;
    }

    static bool textmarke(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto name = wert(b, {"Name"});
        if (!name || name->alsText().trimmed().isEmpty())
            return d.fehlt(a, QStringLiteral("der Name der Textmarke"));
        const bool setzen = b.hat(QStringLiteral("Add")) || b.hat(QStringLiteral("Hinzufügen"));
        const bool loeschen = b.hat(QStringLiteral("Delete")) || b.hat(QStringLiteral("Löschen"));
        const bool gehen = b.hat(QStringLiteral("Goto")) || b.hat(QStringLiteral("GeheZu"));
        // setzen equals loeschen when both or neither are given; without a go-to the command then
        // has no clear action and fails.
        if (setzen == loeschen && !gehen)
            return d.fehlt(a, QStringLiteral("was mit der Textmarke geschehen soll"));
        TextDokument *t = d.bearbeiten(a, setzen || loeschen);
        if (!t)
            return false;
        if (setzen)
            t->textmarkeSetzen(name->alsText());
        else if (loeschen)
            t->textmarkeLoeschen(name->alsText());
        else
            t->geheZuTextmarke(name->alsText());
        return true;
    }

    // Only a missing text is a failure. An empty one is allowed and replaces the selection by
    // nothing.
    static bool einfuegen(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto text = wert(b, {"Text"});
        if (!text)
            return d.fehlt(a, QStringLiteral("der Text"));
        TextDokument *t = d.bearbeiten(a);
        if (!t)
            return false;
        t->einfuegen(text->alsText());
        return true;
    }

    static bool fett(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto w = wert(b, {"On", "Ein"});
        // There is no default and no toggling: a number is required, 0 switches bold off and any
        // other value switches it on.
        const auto z = w ? w->alsZahl() : std::nullopt;
        if (!z)
            return d.fehlt(a, QStringLiteral("der Wert 1 oder 0"));
        TextDokument *t = d.bearbeiten(a);
        if (!t)
            return false;
        t->fett(*z != 0);
        return true;
    }

    // Handles exactly two keys, found without regard to case. Any other sequence is refused before
    // the document is fetched, so it is neither loaded nor marked as changed.
    static bool tasten(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto w = wert(b, {"Keys", "Tasten"});
        const QString keys = w ? w->alsText().trimmed() : QString();
        const bool tab = keys.compare(QLatin1String("{Tab}"), Qt::CaseInsensitive) == 0;
        const bool rueck = keys.compare(QStringLiteral("{Rück}"), Qt::CaseInsensitive) == 0;
        if (!tab && !rueck)
            return d.scheitern(QStringLiteral("Die Tastenfolge \"%1\" wird nicht gesendet; möglich sind nur {Tab} und {Rück}.")
                                   .arg(keys));
        TextDokument *t = d.bearbeiten(a);
        if (!t)
            return false;
        if (tab)
            t->tab();
        else
            t->rueckschritt();
        return true;
    }

    // Turns a document method without arguments into a handler. Method and change mark are
    // template parameters, so each instance has the plain signature the command table needs.
    template <void (TextDokument::*F)(), bool aendert>
    static bool einfach(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        TextDokument *t = d.bearbeiten(a, aendert);
        if (!t)
            return false;
        (t->*F)();
        return true;
    }

    // The same for methods that take a count, which comes from anzahl(); without an argument the
    // command acts once.
    template <void (TextDokument::*F)(int), bool aendert>
    static bool gezaehlt(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        TextDokument *t = d.bearbeiten(a, aendert);
        if (!t)
            return false;
        (t->*F)(anzahl(b));
        return true;
    }

    // Written out because the method takes a bool, which fits neither template.
    static bool erweitern(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        TextDokument *t = d.bearbeiten(a, false);
        if (!t)
            return false;
        t->erweitern(true);
        return true;
    }

    static bool zeileMarkieren(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        TextDokument *t = d.bearbeiten(a, false);
        if (!t)
            return false;
        // Outside a table this does nothing that counts as a failure; the result is dropped and
        // the entry goes on.
        t->tabellenzeileMarkieren();
        return true;
    }

    // The document is marked as changed before the row is looked for, so it counts as edited even
    // when the selection is in no table.
    static bool zeileLoeschen(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        TextDokument *t = d.bearbeiten(a);
        if (!t)
            return false;
        t->tabellenzeileLoeschen();
        return true;
    }

    // Only sets the mark. Later commands can still edit the document; the protection is applied to
    // the finished file in beenden().
    static bool schuetzen(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        Dok *dok = d.aktivDok();
        if (!dok)
            return d.scheitern(QStringLiteral("Es ist kein Dokument geöffnet; der Befehl \"%1\" wird nicht ausgeführt.").arg(a.text));
        dok->schreibgeschuetzt = true;
        return true;
    }

    // Reads a data or header source; false after the failure.
    bool quelleLesen(const BefehlsAufruf &b, const Anweisung &a, QList<QStringList> *saetzeOut, QString *gezeigt)
    {
        const auto name = datei(b, a);
        if (!name)
            return false;
        const QString pfad = lokal(*name);
        if (pfad.isEmpty())
            return scheitern(QString());
        QFile f(pfad);
        if (!QFileInfo(pfad).isFile())
            return scheitern(QStringLiteral("Die Datenquelle '%1' ist nicht vorhanden.").arg(*name));
        if (!f.open(QIODevice::ReadOnly))
            return scheitern(QStringLiteral("Die Datenquelle '%1' kann nicht gelesen werden.").arg(*name));
        const QByteArray bytes = f.readAll();
        if (!istTextdatei(bytes))
            return scheitern(QStringLiteral("Die Datenquelle '%1' ist keine Textdatei; für den Seriendruck werden Textdateien "
                                            "mit einem Datensatz je Zeile gelesen.")
                                 .arg(*name));
        *saetzeOut = datensaetze(dateiText(bytes));
        *gezeigt = *name;
        return true;
    }

    // Takes the field names from the first record and ignores any further ones. An empty file
    // gives no names but still counts as a header source.
    static bool steuersatz(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        QList<QStringList> s;
        QString name;
        if (!d.quelleLesen(b, a, &s, &name))
            return false;
        d.kopfFelder = s.isEmpty() ? QStringList() : s.front();
        d.hatKopf = true;
        return true;
    }

    static bool datenquelle(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        if (!d.quelleLesen(b, a, &d.saetze, &d.datenName))
            return false;
        d.hatDaten = true;
        return true;
    }

    static bool seriendruck(Daten &d, const BefehlsAufruf &, const Anweisung &a)
    {
        if (!d.hatDaten)
            return d.scheitern(QStringLiteral("Für den Seriendruck ist keine Datenquelle geöffnet."));
        TextDokument *t = d.bearbeiten(a, false);
        if (!t)
            return false;
        // A copy, because takeFirst() below removes the row of field names. The stored rows stay
        // complete, and the same source can be merged again.
        QList<QStringList> saetze = d.saetze;
        // With a header source every row is a record. Without one, the rows Ort;Land and Ulm;D
        // give the fields Ort and Land and a single record.
        QStringList felder = d.hatKopf ? d.kopfFelder : (saetze.isEmpty() ? QStringList() : saetze.takeFirst());
        for (QString &f : felder)
            f = f.trimmed().toLower();
        // TextDokument::seriendruck() requires that each merge field has a value in the records,
        // so a missing name must stop the command here.
        for (const QString &feld : t->seriendruckfelder())
            if (!felder.contains(feld.toLower()))
                return d.scheitern(QStringLiteral("Das Seriendruckfeld '%1' ist in der Datenquelle '%2' nicht vorhanden.")
                                       .arg(feld, d.datenName));
        if (saetze.isEmpty())
            return d.scheitern(QStringLiteral("Die Datenquelle '%1' enthält keine Datensätze.").arg(d.datenName));
        QList<QHash<QString, QString>> werte;
        for (const QStringList &satz : saetze) {
            QHash<QString, QString> h;
            // Columns are matched by position. When two have the same name the first one counts, a
            // row that is too short yields empty values, and values beyond the last field name are
            // ignored.
            for (int n = 0; n < int(felder.size()); ++n)
                if (!h.contains(felder[n]))
                    h.insert(felder[n], n < satz.size() ? satz[n] : QString());
            werte << h;
        }
        Dok dok;
        dok.basis = d.aktivDok()->basis + QStringLiteral("-Serienbrief");
        // The merge must be finished before the push_back below: t points into an element of the
        // vector, and growing the vector may move it.
        dok.inhalt = t->seriendruck(werte);
        dok.geaendert = true;
        d.dokumente.push_back(std::move(dok));
        // The merged document becomes the active one, so a save command that follows applies to it
        // and not to the main document.
        d.aktiv = int(d.dokumente.size()) - 1;
        return true;
    }

    static bool makro(Daten &d, const BefehlsAufruf &b, const Anweisung &a)
    {
        const auto w = wert(b, {"Name"});
        const QString name = w ? w->alsText().trimmed() : QString();
        if (name.isEmpty())
            return d.fehlt(a, QStringLiteral("der Name des Makros"));
        // The macros supplied in the options come first, so one that bears the name of a command
        // takes its place when it is run as a macro.
        for (auto it = d.optionen.makros.cbegin(); it != d.optionen.makros.cend(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                // What a macro does to the text is not known here, so the document is marked as
                // changed before it runs.
                TextDokument *t = d.bearbeiten(a);
                if (!t)
                    return false;
                QString f;
                if (!it.value()(*t, &f))
                    return d.scheitern(f.isEmpty() ? QStringLiteral("Das Makro '%1' ist fehlgeschlagen.").arg(name) : f);
                return true;
            }
        // a command of the table without arguments may be run as a macro
        const auto &tab = tabelle();
        const auto it = tab.constFind(name.toLower());
        // Commands that need an argument are refused in this way, and so is the macro command
        // itself, which therefore cannot call itself through this path.
        if (it != tab.cend() && it->ohneArgumente) {
            // The statement built here carries only the name, so messages of the handler quote the
            // macro name and counted commands fall back to 1.
            Anweisung als;
            als.befehl.wort = name;
            als.text = name;
            return it->handler(d, als.befehl, als);
        }
        return d.scheitern(QStringLiteral("Das Makro '%1' ist nicht bekannt; es wird nicht ausgeführt.").arg(name));
    }

    struct Eintrag {
        Handler handler = nullptr;
        // True for commands that work without arguments and may thus be run by name through
        // makro(). Counted commands belong to them, since their count has a default.
        bool ohneArgumente = false;
    };

    // Built once, on the first call, and shared by all instances. The keys are lower case, so
    // every lookup must lower the word first.
    static const QHash<QString, Eintrag> &tabelle()
    {
        static const QHash<QString, Eintrag> t = [] {
            QHash<QString, Eintrag> h;
            // Enters all words of one command with the same handler. They are decoded as UTF-8
            // before lowering, so that the umlauts are lowered too and DateiÖffnen is found as
            // dateiöffnen.
            const auto def = [&h](std::initializer_list<const char *> woerter, Handler f, bool ohneArgumente = false) {
                for (const char *w : woerter)
                    h.insert(QString::fromUtf8(w).toLower(), {f, ohneArgumente});
            };
            // Window commands have no effect here but must be in the table, since an unknown word
            // makes the whole entry fail.
            def({"AppMinimize", "AnwMinimieren", "AppMaximize", "AnwMaximieren", "AnwWiederherstellen", "AnwVollbild",
                 "AppRestore"},
                &nichts, true);
            def({"FileOpen", "DateiÖffnen"}, &oeffnen);
            def({"FileNew", "DateiNeu"}, &neu);
            def({"FileSaveAs", "DateiSpeichernUnter"}, &speichernUnter);
            def({"FileSave", "DateiSpeichern"}, &speichern, true);
            def({"InsertFile", "EinfügenDatei"}, &dateiEinfuegen);
            def({"EditGoTo", "BearbeitenGeheZu"}, &geheZu);
            def({"EditBookmark", "BearbeitenTextmarke"}, &textmarke);
            def({"Insert", "Einfügen"}, &einfuegen);
            def({"Bold", "Fett"}, &fett);
            def({"SendKeys"}, &tasten);
            def({"InsertPara", "EinfügenAbsatz"}, &einfach<&TextDokument::absatz, true>, true);
            def({"InsertPageBreak", "EinfügenSeitenwechsel"}, &einfach<&TextDokument::seitenumbruch, true>, true);
            def({"SelectCurSentence", "MarkierungAktuellSatz"}, &einfach<&TextDokument::satzMarkieren, false>, true);
            def({"ExtendSelection", "MarkierungErweitern"}, &erweitern, true);
            def({"TableSelectRow", "TabelleZeileMarkieren"}, &zeileMarkieren, true);
            def({"TableDeleteRow", "TabelleZeileLöschen"}, &zeileLoeschen, true);
            def({"StartOfLine", "BeginnZeile"}, &einfach<&TextDokument::anfangZeile, false>, true);
            def({"EndOfLine", "EndeZeile"}, &einfach<&TextDokument::endeZeile, false>, true);
            def({"StartOfDocument", "BeginnDokument"}, &einfach<&TextDokument::anfangDokument, false>, true);
            def({"EndOfDocument", "EndeDokument"}, &einfach<&TextDokument::endeDokument, false>, true);
            def({"CharLeft", "ZeichenLinks"}, &gezaehlt<&TextDokument::zeichenLinks, false>, true);
            def({"CharRight", "ZeichenRechts"}, &gezaehlt<&TextDokument::zeichenRechts, false>, true);
            def({"CharUp", "LineUp", "ZeileOben"}, &gezaehlt<&TextDokument::zeilenHoch, false>, true);
            def({"CharDown", "LineDown", "ZeileUnten"}, &gezaehlt<&TextDokument::zeilenRunter, false>, true);
            def({"EditClear", "BearbeitenLöschen"}, &gezaehlt<&TextDokument::loeschen, true>, true);
            def({"ViewFieldCodes", "AnsichtFeldfunktionen", "FileTemplates", "DateiDokVorlagen"}, &nichts);
            def({"MailMergeOpenHeaderSource", "SeriendruckÖffnenSteuersatzQuelle"}, &steuersatz);
            def({"MailMergeOpenDataSource", "SeriendruckÖffnenDatenQuelle"}, &datenquelle);
            def({"MailMergeToDoc", "SeriendruckInDokument"}, &seriendruck, true);
            def({"ToolsMacro", "ExtrasMakro"}, &makro);
            def({"ToolsProtectDocument", "ExtrasDokumentSchützen"}, &schuetzen, true);
            return h;
        }();
        return t;
    }

    // -------------------------------------------------------------- conditions

    std::optional<bool> bedingung(const Anweisung &a)
    {
        // The caller must have checked that a condition is present. The result has three states:
        // true, false, and empty after a recorded failure, which must not be taken for false.
        const BefehlsAufruf &b = *a.bedingung;
        const QString wort = b.wort.toLower();
        if (wort == QLatin1String("existingbookmark") || wort == QStringLiteral("textmarkevorhanden")) {
            const auto name = wert(b, {"Name"});
            Dok *dok = aktivDok();
            // Without a name or an open document the bookmark counts as absent, which is the value
            // 0: a comparison with 0 holds, and every other form does not.
            if (!name || !dok)
                return a.vergleich ? std::optional<bool>(*a.vergleich == 0) : std::optional<bool>(false);
            if (!laden(*dok))
                return std::nullopt;
            const bool da = dok->inhalt->hatTextmarke(name->alsText());
            // Presence is compared as 1 or 0. For an existing bookmark a comparison with 1 holds
            // and one with 0 does not; without a comparison presence itself decides.
            return a.vergleich ? (da ? 1.0 : 0.0) == *a.vergleich : da;
        }
        if (wort == QLatin1String("appminimize") || wort == QStringLiteral("anwminimieren")) {
            // the window is never minimised here
            return a.vergleich ? *a.vergleich == 0 : false;
        }
        scheitern(QStringLiteral("Die Bedingung \"%1\" ist der Textverarbeitung nicht bekannt; der Befehl \"%2\" wird nicht "
                                 "ausgeführt.")
                      .arg(b.wort, a.text));
        return std::nullopt;
    }
};

Textverarbeitung::Textverarbeitung(Optionen optionen) : d(std::make_unique<Daten>())
{
    d->optionen = std::move(optionen);
}

Textverarbeitung::~Textverarbeitung() = default;

// Runs one entry, or nothing of it if it cannot be parsed or has an unknown command word. A
// failure in the middle leaves the earlier statements applied in memory, but beenden() then writes
// nothing.
bool Textverarbeitung::ausfuehren(const QString &eintrag)
{
    if (d->gescheitert)
        return false;
    QList<Anweisung> anweisungen;
    QString f;
    if (!befehleLesen(eintrag, &anweisungen, &f))
        return d->scheitern(f);
    const auto &tab = Daten::tabelle();
    // every word is checked before anything of the entry runs
    for (const Anweisung &a : anweisungen)
        if (!tab.contains(a.befehl.wort.toLower()))
            return d->scheitern(QStringLiteral("Der Befehl \"%1\" ist der Textverarbeitung nicht bekannt und wird nicht "
                                               "ausgeführt.")
                                    .arg(a.befehl.wort));
    for (const Anweisung &a : anweisungen) {
        if (a.bedingung) {
            // A condition is evaluated just before its statement, so it sees the effect of the
            // statements before it. If it does not hold, only this one statement is skipped.
            const std::optional<bool> gilt = d->bedingung(a);
            if (!gilt)
                return false;
            if (!*gilt)
                continue;
        }
        // The check above ensures that the word is in the table; for an unknown word value() would
        // return an entry with a null handler.
        if (!tab.value(a.befehl.wort.toLower()).handler(*d, a.befehl, a))
            return false;
    }
    return true;
}

// Goes through the documents in the order they were added, writes what is needed and collects one
// path for each. A failure ends the loop and leaves zeigen empty, while files already written for
// earlier documents stay.
bool Textverarbeitung::beenden(QStringList *zeigen)
{
    zeigen->clear();
    if (d->gescheitert)
        return false;
    // Checked only when a file is to be placed in the folder, so a session that merely opens or
    // saves documents without protection needs none.
    const auto arbeitsordner = [&]() -> bool {
        if (d->optionen.arbeitsordner.isEmpty() || !QFileInfo(d->optionen.arbeitsordner).isDir())
            return d->scheitern(QStringLiteral("Der Ordner '%1' für die Dokumente der Textverarbeitung ist nicht vorhanden.")
                                    .arg(d->optionen.arbeitsordner));
        return true;
    };
    QStringList out;
    for (Daten::Dok &dok : d->dokumente) {
        QString datei;
        bool eigeneKopie = false;
        if (dok.speichern) {
            datei = dok.ziel;
            // An opened document saved under its own name without edits is not written again; the
            // file on disk already has that content.
            if (dok.inhalt && (dok.geaendert || dok.ziel != dok.quelle || dok.quelle.isEmpty())) {
                QString f;
                if (!dok.inhalt->schreiben(dok.ziel, dok.art, &f))
                    return d->scheitern(f);
            } else if (!dok.inhalt && dok.ziel != dok.quelle) {
                if (!d->laden(dok))
                    return false;
                QString f;
                if (!dok.inhalt->schreiben(dok.ziel, dok.art, &f))
                    return d->scheitern(f);
            }
        } else if (dok.geaendert || dok.quelle.isEmpty()) {
            // An edited document that was not saved goes to a work copy, so the file it was opened
            // from stays as it was. New documents without a save take this path too.
            if (!arbeitsordner())
                return false;
            const QString endung = dok.quelle.isEmpty() ? (dok.art == TextDokument::Art::Vorlage ? QStringLiteral("dotx")
                                                                                                 : QStringLiteral("docx"))
                                                        : QFileInfo(dok.quelle).suffix();
            // A new document has the base name Dokument, that of its template, or for a merge that
            // of the main document with -Serienbrief added. The write follows directly, so the
            // next document finds this name taken.
            datei = freierName(d->optionen.arbeitsordner, dok.basis, endung);
            QString f;
            if (!dok.inhalt || !dok.inhalt->schreiben(datei, dok.art, &f))
                return d->scheitern(f);
            eigeneKopie = true;
        } else {
            datei = dok.quelle;
        }
        if (dok.schreibgeschuetzt) {
            // A work copy made above is protected in place. A saved or merely opened file must
            // stay writable for its owner, so a protected copy of it is shown instead.
            if (eigeneKopie) {
                schreibschutz(datei);
            } else {
                if (!arbeitsordner())
                    return false;
                QString f;
                datei = schreibgeschuetzteKopie(datei, d->optionen.arbeitsordner, &f);
                if (datei.isEmpty())
                    return d->scheitern(f);
            }
        }
        // Two documents saved to the same target lead to one path, which is shown once.
        if (!out.contains(datei))
            out << datei;
    }
    *zeigen = out;
    return true;
}

// Empty before a failure, but possibly also after one, when a path could not be reached;
// gescheitert() is the test for failure.
QString Textverarbeitung::fehler() const
{
    return d->fehler;
}

bool Textverarbeitung::gescheitert() const
{
    return d->gescheitert;
}

} // namespace vz::office
