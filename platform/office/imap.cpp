// GLib's headers use "signals" as a name; they come before any Qt header.
#include <gmime/gmime.h>

#include <curl/curl.h>

#include "platform/office/imap.h"

#include "platform/office/mail.h"
#include "platform/office/mailserver_p.h"

#include "platform/core/cp1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace vz::office {
namespace {

// Stands in an error text where the account's password would show. Its fixed width says nothing
// about the password's length.
const QString kMaske = QStringLiteral("********");

// Callers may pass a null `fehler` when they do not want the text; it is then dropped.
void setzeFehler(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

// Accepts 0x20 to 0x7e, and the empty text. The folder name and the searched subject both end up
// in an IMAP command line, where a CR or LF would end the command early. "Aufträge" fails at the ä
// (0xe4).
bool druckbaresAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Lets a unique_ptr close the handle, and with it the connection the handle keeps open between
// commands.
struct CurlFrei {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};

// What the server answered to the one command of a transfer: every line it
// sent after the command, literals included, byte for byte.
struct Mitschnitt {
    // Compared as a prefix with what libcurl sends, so it has to hold the same bytes as
    // CURLOPT_CUSTOMREQUEST.
    QByteArray befehl; // the command without its tag
    // Set once `befehl` has gone out. Until then the greeting and the replies to login and SELECT
    // are not collected.
    bool gesehen = false;
    QByteArray antwort;
    QByteArray fehlerAntwort; // the last tagged NO/BAD line
    QByteArray letzterBefehl; // the verb of the last command sent ("LOGIN", "SELECT", ...)
    QByteArray fehlerBefehl;  // the verb of the command the server refused
};

// libcurl calls this for all protocol traffic of the handle. Sent lines tell which command is
// running, received lines are the reply to it. The reply is taken here because ausfuehren() throws
// away what the write callback gets.
int debugRueckruf(CURL *, curl_infotype typ, char *daten, size_t groesse, void *nutzer)
{
    if (!nutzer) // the LOGOUT when the connection closes
        return 0;
    auto &m = *static_cast<Mitschnitt *>(nutzer);
    // `daten` is not zero-terminated, so the length has to go along.
    const QByteArray stueck(daten, qsizetype(groesse));
    if (typ == CURLINFO_HEADER_OUT) {
        // "A004 UID FETCH ...": our command, after the login and the SELECT
        const qsizetype blank = stueck.indexOf(' ');
        // "A003 SELECT INBOX" gives "SELECT". The trim takes the CR LF off a command without
        // arguments, such as "A001 CAPABILITY". A line without a blank leaves the last verb
        // standing.
        if (blank > 0)
            m.letzterBefehl = stueck.mid(blank + 1).split(' ').value(0).trimmed().toUpper();
        // From here on the lines belong to the caller's command. Clearing makes the reply start
        // afresh if the command goes out a second time within one transfer.
        if (blank > 0 && stueck.mid(blank + 1).startsWith(m.befehl)) {
            m.gesehen = true;
            m.antwort.clear();
        }
    } else if (typ == CURLINFO_HEADER_IN) {
        // Added untrimmed: holen() counts the bytes of a literal and looks for its CR LF, so a
        // changed line end would shift the data.
        if (m.gesehen)
            m.antwort += stueck;
        const QByteArray z = stueck.trimmed();
        const qsizetype blank = z.indexOf(' ');
        // Untagged replies start with '*' and continuation requests with '+'. What remains is read
        // as tag, blank, status: "A003 NO Mailbox unknown" leaves "NO Mailbox unknown".
        if (blank > 0 && !z.startsWith('*') && !z.startsWith('+')) {
            const QByteArray rest = z.mid(blank + 1);
            if (rest.startsWith("NO") || rest.startsWith("BAD")) {
                m.fehlerAntwort = z.mid(blank + 1);
                // Remembers which command was refused, so that ausfuehren() can tell a missing
                // folder from a refused login.
                m.fehlerBefehl = m.letzterBefehl;
            }
        }
    }
    return 0;
}

// Takes everything and keeps nothing. The full count has to be returned, since libcurl aborts a
// transfer whose write callback reports fewer bytes. Without a callback libcurl would write the
// data to stdout.
size_t verwerfen(char *, size_t groesse, size_t anzahl, void *)
{
    return groesse * anzahl;
}

} // namespace

int imapPort(const QString &text)
{
    return smtpPort(text); // one rule for the port of a mail server's setting
}

ImapSicherheit imapSicherheitFuerPort(int port)
{
    return port == 993 ? ImapSicherheit::ImplizitesTls : ImapSicherheit::StartTlsWennAngeboten;
}

// Keeps one curl handle for all commands, so that libcurl can reuse the connection and the login.
// All public calls that talk to the server go through ausfuehren().
struct ImapPostfach::Impl {
    // The values below are derived from it once. A change of server, port or folder after the
    // first command would not reach `url`.
    ImapKonto konto;
    // Null until vorbereiten() has accepted the account; a set handle also means that the byte
    // strings below are filled.
    std::unique_ptr<CURL, CurlFrei> curl;
    QByteArray url, benutzer, passwort, zertifikate;

    QString wo() const { return QStringLiteral("%1 (Port %2)").arg(konto.server.trimmed()).arg(konto.port); }

    // The server's reply and libcurl's text are not under our control and may repeat the password,
    // so such texts pass through here. An empty password is left out because an empty search text
    // matches at every position and would scatter masks over the whole message.
    QString ohnePasswort(QString text) const
    {
        if (!konto.passwort.isEmpty())
            text.replace(konto.passwort, kMaske);
        return text;
    }

    // Checks the account and creates the handle on the first command; later calls return at once.
    // A failed check leaves `curl` null, so the next command checks again and reports the same
    // error instead of running with half the values.
    bool vorbereiten(QString *fehler)
    {
        if (curl)
            return true;
        if (konto.server.trimmed().isEmpty()) {
            setzeFehler(fehler, QStringLiteral("Es ist kein E-Mail-Server zum Lesen der Anfragen eingestellt."));
            return false;
        }
        // Only a text that can be a host comes back. A '/' or '@' in the setting would otherwise
        // change the meaning of the URL built below.
        const QString host = mailServerUrlHost(konto.server);
        if (host.isEmpty()) {
            setzeFehler(fehler,
                        QStringLiteral("Die Adresse des E-Mail-Servers \"%1\" ist ungültig.").arg(konto.server));
            return false;
        }
        if (konto.port < 1 || konto.port > 65535) {
            setzeFehler(fehler, QStringLiteral("Der Port des E-Mail-Servers ist ungültig."));
            return false;
        }
        // A blank folder setting means INBOX, the mailbox name IMAP itself reserves.
        const QString ordner = konto.ordner.trimmed().isEmpty() ? QStringLiteral("INBOX") : konto.ordner.trimmed();
        // IMAP carries other letters in mailbox names in an encoding of its own (modified UTF-7),
        // which is not produced here. A name already given in that form is printable ASCII and
        // passes.
        if (!druckbaresAscii(ordner)) {
            setzeFehler(fehler, QStringLiteral("Der E-Mail-Ordner \"%1\" kann nicht gelesen werden: "
                                               "sein Name darf nur Buchstaben ohne Umlaute, Ziffern und "
                                               "Satzzeichen enthalten.")
                                    .arg(ordner));
            return false;
        }
        // The global setup has to come before the first curl handle.
        mailBibliothekenStarten();
        curl.reset(curl_easy_init());
        if (!curl) {
            setzeFehler(fehler, QStringLiteral("Die E-Mails können nicht gelesen werden (keine Verbindung möglich)."));
            return false;
        }
        const bool implizit = konto.sicherheit == ImapSicherheit::ImplizitesTls;
        url = (QLatin1String(implizit ? "imaps://" : "imap://") + host + QLatin1Char(':')
               + QString::number(konto.port) + QLatin1Char('/'))
                  .toUtf8()
              + QUrl::toPercentEncoding(ordner, "/");
        benutzer = konto.benutzer.toUtf8();
        passwort = konto.passwort.toUtf8();
        // libcurl wants the path as the bytes the file system uses, not necessarily as UTF-8.
        zertifikate = QFile::encodeName(konto.zertifikate);
        return true;
    }

    // Runs one command on the folder; the server's lines after it in *antwort.
    bool ausfuehren(const QByteArray &befehl, QByteArray *antwort, QString *fehler)
    {
        // The connection is set up lazily, so errors in the account settings appear with the first
        // command and not in the constructor.
        if (!vorbereiten(fehler))
            return false;
        CURL *c = curl.get();
        // `m` and `puffer` live only for this call while the handle lives on; both are detached
        // again after the transfer.
        Mitschnitt m;
        m.befehl = befehl;
        char puffer[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "imap,imaps");
        // Keeps libcurl from using signals for its timeouts, which would disturb other threads of
        // the program.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, puffer);
        // Without the verbose switch libcurl does not call the debug function at all, and no reply
        // would be recorded.
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugRueckruf);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &m);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, verwerfen);
        // a custom command's reply comes line by line: the largest buffer
        // keeps long lines of a mail whole (libcurl clips lines longer than half of it)
        curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 10L * 1024L * 1024L);
        mailServerOptionenSetzen(c, {konto.sicherheit == ImapSicherheit::ImplizitesTls, zertifikate, benutzer,
                                     passwort, konto.verbindungsTimeout, konto.antwortTimeout, konto.gesamtTimeout});
        // libcurl first logs in and selects the folder named in the URL as far as the connection
        // still needs it, then sends this command in place of its own.
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, befehl.constData());

        const CURLcode code = curl_easy_perform(c);
        // The handle still reports traffic when it closes the connection later. Left set, these
        // pointers would lead to variables that no longer exist.
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, nullptr);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
        // Has to come before the general case: libcurl reports a refused SELECT with the code for
        // a refused login, and the user would be told to check the password although the folder
        // name is wrong.
        if (code != CURLE_OK && m.fehlerBefehl == "SELECT") {
            setzeFehler(fehler, ohnePasswort(QStringLiteral("Der E-Mail-Ordner \"%1\" ist auf dem E-Mail-Server %2 "
                                                            "nicht vorhanden oder nicht lesbar.\nAntwort des Servers: %3")
                                                 .arg(konto.ordner.trimmed(), wo(), QString::fromUtf8(m.fehlerAntwort))));
            return false;
        }
        if (code != CURLE_OK) {
            setzeFehler(fehler, ohnePasswort(fehlerText(code, puffer, m.fehlerAntwort)));
            return false;
        }
        // The transfer succeeded but the command was not in the transcript. Going on would hand
        // the caller an empty reply, which ungelesene() would take for "no mails".
        if (!m.gesehen) {
            setzeFehler(fehler, QStringLiteral("Der E-Mail-Server %1 hat nicht geantwortet.").arg(wo()));
            return false;
        }
        *antwort = m.antwort;
        // `*antwort` is replaced, not extended, so a buffer used for several commands holds just
        // the last reply. On failure it stays as it was.
        return true;
    }

    // Chooses the German text by libcurl's code. The server's own words are added for a refused
    // login and for the general case, where they help most. The result is not masked yet;
    // ausfuehren() does that.
    QString fehlerText(CURLcode code, const char *puffer, const QByteArray &serverAntwort) const
    {
        const QString technisch = QString::fromUtf8(puffer).trimmed();
        const QString antwort = serverAntwort.isEmpty()
                                    ? QString()
                                    : QStringLiteral("\nAntwort des Servers: ") + QString::fromUtf8(serverAntwort);
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return QStringLiteral("Der E-Mail-Server \"%1\" ist nicht bekannt.").arg(konto.server.trimmed());
        case CURLE_COULDNT_CONNECT:
            return QStringLiteral("Der E-Mail-Server %1 ist nicht erreichbar.").arg(wo());
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("Der E-Mail-Server %1 antwortet nicht (Zeitüberschreitung).").arg(wo());
        case CURLE_LOGIN_DENIED:
            return QStringLiteral("Der E-Mail-Server %1 hat die Anmeldung abgelehnt. "
                                  "Bitte Benutzer und Kennwort des E-Mail-Kontos prüfen.")
                       .arg(wo())
                   + antwort;
        // All of these concern TLS, from an unreadable certificate file to a failed verification.
        // libcurl's text in brackets tells them apart.
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_USE_SSL_FAILED:
            return QStringLiteral("Die verschlüsselte Verbindung zum E-Mail-Server %1 ist fehlgeschlagen (%2).")
                .arg(wo(), technisch);
        default:
            break;
        }
        // Any other code. The error buffer may be empty, in which case libcurl's general text for
        // the code fills the brackets.
        return QStringLiteral("Die E-Mails konnten nicht vom E-Mail-Server %1 gelesen werden (%2).")
                   .arg(wo(), technisch.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : technisch)
               + antwort;
    }
};

// Only stores the account; no connection is opened before the first command.
ImapPostfach::ImapPostfach(ImapKonto konto) : d(std::make_unique<Impl>())
{
    d->konto = std::move(konto);
}

// Defined here because Impl is an incomplete type in the header, and the unique_ptr needs the
// complete one to delete it.
ImapPostfach::~ImapPostfach() = default;

// Built from the settings alone, so it works without a connection. User "praxis", server
// "MailHost", port 993 and folder "INBOX" give "praxis@mailhost:993/INBOX". Host names ignore
// case, so only the server is put in lower case.
QString ImapPostfach::postfachName() const
{
    return QStringLiteral("%1@%2:%3/%4")
        .arg(d->konto.benutzer.trimmed(), d->konto.server.trimmed().toLower())
        .arg(d->konto.port)
        .arg(d->konto.ordner);
}

// An empty list means the search ran and found nothing; no value means it could not be run.
std::optional<QList<qint64>> ImapPostfach::ungelesene(const QString &betreff, QString *fehler)
{
    // The subject is sent as a quoted string, which cannot hold a line break, and the command
    // names no charset for other letters.
    if (!druckbaresAscii(betreff)) {
        setzeFehler(fehler, QStringLiteral("Der gesuchte Betreff \"%1\" kann nicht gesucht werden.").arg(betreff));
        return std::nullopt;
    }
    QByteArray wort = betreff.toLatin1();
    // The backslash goes first; the other way round, the backslashes added before quotes would be
    // doubled again.
    wort.replace('\\', "\\\\").replace('"', "\\\"");
    QByteArray antwort;
    // UID SEARCH returns UIDs instead of sequence numbers. Sequence numbers shift when a mail is
    // deleted; a UID still names the same mail in the later holen() and gelesenMarkieren().
    if (!d->ausfuehren("UID SEARCH UNSEEN SUBJECT \"" + wort + '"', &antwort, fehler))
        return std::nullopt;
    QList<qint64> uids;
    for (const QByteArray &roh : antwort.split('\n')) {
        const QByteArray z = roh.trimmed();
        // Skips the tagged end line and other untagged news, such as a changed count of mails.
        if (!z.startsWith("* SEARCH"))
            continue;
        // "* SEARCH 12 15" yields 12 and 15. A bare "* SEARCH" leaves one empty element, which
        // fails the number check and adds nothing.
        for (const QByteArray &teil : z.mid(8).simplified().split(' ')) {
            bool ok = false;
            const qint64 uid = teil.toLongLong(&ok);
            if (ok && uid > 0)
                uids.append(uid);
        }
    }
    return uids;
}

// Asks for the size first, so that a mail over the limit is refused before its content is
// transferred, then fetches the content piece by piece. Any failure gives no value, never a
// partial mail.
std::optional<QByteArray> ImapPostfach::holen(qint64 uid, QString *fehler)
{
    QByteArray antwort;
    if (!d->ausfuehren("UID FETCH " + QByteArray::number(uid) + " (RFC822.SIZE)", &antwort, fehler))
        return std::nullopt;
    // A reply without a size is no error; the loop below also watches the limit.
    const qsizetype groesse = antwort.indexOf("RFC822.SIZE ");
    if (groesse >= 0) {
        // 12 is the length of the searched text with its blank. Both "44827)" and "44827 UID 17)"
        // give "44827", whatever order the server uses.
        const QByteArray zahl = antwort.mid(groesse + 12, 20).split(' ').value(0).split(')').value(0);
        if (zahl.toLongLong() > d->konto.hoechstBytes) {
            setzeFehler(fehler, QStringLiteral("Die E-Mail ist zu groß (%1 MB; höchstens %2 MB werden gelesen).")
                                    .arg(QString::number(double(zahl.toLongLong()) / (1024.0 * 1024.0), 'f', 1))
                                    .arg(QString::number(double(d->konto.hoechstBytes) / (1024.0 * 1024.0), 'f', 1)));
            return std::nullopt;
        }
    }
    // Shared exit for replies that do not fit what was asked.
    const auto unvollstaendig = [&] {
        setzeFehler(fehler, QStringLiteral("Die E-Mail (UID %1) kam nicht vollständig vom E-Mail-Server %2.")
                                .arg(uid)
                                .arg(d->wo()));
        return std::nullopt;
    };
    // libcurl takes a custom command's reply as header lines, of which it
    // accepts some 300 KB per command: the mail comes in pieces well below.
    constexpr qint64 kStueck = 128 * 1024;
    QByteArray mail;
    for (;;) {
        // The server repeats the start offset in its reply: "BODY[]<0> {" for the first piece,
        // "BODY[]<131072> {" for the second. Matching the offset rules out a piece from another
        // position.
        const QByteArray marke = "BODY[]<" + QByteArray::number(mail.size()) + "> {";
        // The bytes collected so far are the offset of the next piece. BODY.PEEK leaves the read
        // mark alone, which a plain BODY[] fetch would set.
        if (!d->ausfuehren("UID FETCH " + QByteArray::number(uid) + " (BODY.PEEK[]<" + QByteArray::number(mail.size())
                               + '.' + QByteArray::number(kStueck) + ">)",
                           &antwort, fehler))
            return std::nullopt;
        const qsizetype stelle = antwort.indexOf(marke);
        if (stelle < 0) {
            // past the end of a mail whose size is a multiple of the piece
            const QByteArray leer = "BODY[]<" + QByteArray::number(mail.size()) + "> ";
            // A mail of 262144 bytes fills two whole pieces, so the end shows only in the third
            // request, which the server answers with an empty string or NIL.
            if (!mail.isEmpty() && (antwort.contains(leer + "\"\"") || antwort.contains(leer + "NIL")))
                return mail;
            if (!mail.isEmpty())
                return unvollstaendig();
            // Nothing came for the first piece. A server answers the fetch of a UID it no longer
            // has with success but without data, so this is not caught as a failed command.
            setzeFehler(fehler,
                        QStringLiteral("Die E-Mail (UID %1) ist auf dem E-Mail-Server %2 nicht mehr vorhanden.")
                            .arg(uid)
                            .arg(d->wo()));
            return std::nullopt;
        }
        // For "BODY[]<0> {1500}" `auf` points to the 1 and `zu` to the closing brace. After the
        // brace come CR LF and then the data, hence the offset of 3 below.
        const qsizetype auf = stelle + marke.size();
        const qsizetype zu = antwort.indexOf('}', auf);
        if (zu < 0 || antwort.mid(zu + 1, 2) != "\r\n")
            return unvollstaendig();
        bool ok = false;
        const qint64 laenge = antwort.mid(auf, zu - auf).toLongLong(&ok);
        // The announced length has to lie within the piece asked for and be covered by the bytes
        // received. Otherwise mid() would silently return less, and the next offset would no
        // longer fit.
        if (!ok || laenge < 0 || laenge > kStueck || antwort.size() < zu + 3 + laenge)
            return unvollstaendig();
        mail += antwort.mid(zu + 3, qsizetype(laenge));
        // A short piece is the last one. 300000 bytes arrive as 131072, 131072 and 37856.
        if (laenge < kStueck)
            return mail;
        // Ends the loop when the server gave no size or one too small; each full piece brings the
        // total closer to the limit.
        if (mail.size() > d->konto.hoechstBytes) {
            setzeFehler(fehler, QStringLiteral("Die E-Mail ist zu groß (höchstens %1 MB werden gelesen).")
                                    .arg(QString::number(double(d->konto.hoechstBytes) / (1024.0 * 1024.0), 'f', 1)));
            return std::nullopt;
        }
    }
}

// +FLAGS adds the mark and keeps the mail's other flags, so a repeated call changes nothing more.
// SILENT asks the server not to report the new flags; the reply is not looked at, since success is
// the command's tagged OK.
bool ImapPostfach::gelesenMarkieren(qint64 uid, QString *fehler)
{
    QByteArray antwort;
    return d->ausfuehren("UID STORE " + QByteArray::number(uid) + " +FLAGS.SILENT (\\Seen)", &antwort, fehler);
}

// ---- taking a mail apart ---------------------------------------------------

namespace {

// GMime returns null for a header or parameter that is absent; here that becomes an empty string.
QString utf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The part's content with its transfer encoding undone; false for base64
// that is not.
bool inhalt(GMimePart *part, QByteArray *daten)
{
    // A part without content counts as empty, not as damaged.
    GMimeDataWrapper *wrapper = g_mime_part_get_content(part);
    if (!wrapper) {
        daten->clear();
        return true;
    }
    // GMime's decoder passes over characters that are not base64, so a damaged attachment would
    // come out shortened without an error. The encoded text is therefore checked before decoding.
    if (g_mime_part_get_content_encoding(part) == GMIME_CONTENT_ENCODING_BASE64) {
        GRef<GMimeStream> roh(g_mime_stream_mem_new());
        GMimeStream *quelle = g_mime_data_wrapper_get_stream(wrapper);
        // `quelle` belongs to the wrapper and is shared with the decoding below, so it is rewound
        // before and after this read.
        g_mime_stream_reset(quelle);
        if (g_mime_stream_write_to_stream(quelle, roh.get()) < 0)
            return false;
        g_mime_stream_reset(quelle);
        GByteArray *b = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(roh.get()));
        qsizetype zeichen = 0;
        bool ende = false;
        for (guint i = 0; i < b->len; ++i) {
            const char c = char(b->data[i]);
            // Line breaks and blanks are allowed between the characters and do not count.
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            const bool b64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
                             || c == '/';
            // After the first '=' only more of them may follow: "TQ==" passes, "TQ=A" fails at the
            // A.
            if (c == '=')
                ende = true;
            else if (!b64 || ende)
                return false;
            ++zeichen;
        }
        // Base64 comes in groups of four, padding included. "TWFu" is whole; "TWF" shows that the
        // end is missing.
        if (zeichen % 4 != 0)
            return false;
    }
    // Writing the wrapper to a stream undoes the transfer encoding.
    GRef<GMimeStream> ziel(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(wrapper, ziel.get()) < 0)
        return false;
    GByteArray *b = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(ziel.get()));
    *daten = QByteArray(reinterpret_cast<const char *>(b->data), qsizetype(b->len));
    return true;
}

// The bytes in `zeichensatz` as text; nothing when the charset is unknown or
// the bytes are not of it. Without a charset: UTF-8 when the bytes are, else
// Windows-1252.
std::optional<QString> alsText(const QByteArray &daten, const QString &zeichensatz)
{
    const QByteArray name = zeichensatz.trimmed().toLatin1();
    if (name.isEmpty()) {
        // Stateless makes a sequence cut off at the end an error too, instead of keeping it for a
        // further call.
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder runs with this assignment, so hasError() says something only afterwards.
        const QString t = dec(daten);
        if (!dec.hasError())
            return t;
        // The bytes 47 72 FC DF 65 are not valid UTF-8 and become "Grüße" here.
        return vz::fromCp1252(daten);
    }
    iconv_t cd = iconv_open("UTF-8", name.constData());
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray aus;
    // iconv() wants a pointer to non-const bytes, hence the copy.
    QByteArray ein = daten;
    char *in = ein.data();
    size_t inRest = size_t(ein.size());
    char block[4096];
    bool ok = true;
    // Converts in blocks of 4096 bytes. iconv() moves `in` and `inRest` forward itself, so each
    // round goes on where the last one stopped.
    while (inRest > 0) {
        char *out = block;
        size_t outRest = sizeof block;
        const size_t r = iconv(cd, &in, &inRest, &out, &outRest);
        aus.append(block, qsizetype(sizeof block - outRest));
        // E2BIG only means that the block is full, and the loop continues. Any other error is an
        // invalid or cut-off sequence, for which the whole text is refused rather than shown with
        // gaps.
        if (r == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    // A call without input writes out what the converter still holds, which matters for charsets
    // with shift states.
    if (ok) {
        char *out = block;
        size_t outRest = sizeof block;
        iconv(cd, nullptr, nullptr, &out, &outRest);
        aus.append(block, qsizetype(sizeof block - outRest));
    }
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return QString::fromUtf8(aus);
}

// Walks the tree of parts and collects text and attachments in `mail`. When teil() returns false,
// `fehler` is set and the walk ends.
struct Zerleger {
    EmpfangeneMail mail;
    // Kept apart from `mail.text`, because the first text part may be empty and still counts as
    // found.
    bool textGefunden = false;
    QString fehler;

    // Also returns true for parts it passes over; false is for damage that makes the whole mail
    // unusable.
    bool teil(GMimeObject *obj)
    {
        if (GMIME_IS_MULTIPART(obj)) {
            GMimeMultipart *mp = GMIME_MULTIPART(obj);
            const int n = g_mime_multipart_get_count(mp);
            if (n <= 0) {
                fehler = QStringLiteral("Die E-Mail ist fehlerhaft aufgebaut (ein mehrteiliger Inhalt ohne Teile).");
                return false;
            }
            // Depth first, so attachments keep the order of the mail, including those in nested
            // multiparts.
            for (int i = 0; i < n; ++i)
                if (!teil(g_mime_multipart_get_part(mp, i)))
                    return false;
            return true;
        }
        if (GMIME_IS_MESSAGE_PART(obj))
            return true; // a forwarded mail is no attachment of this one
        if (!GMIME_IS_PART(obj))
            return true;
        GMimePart *part = GMIME_PART(obj);
        GMimeContentType *typ = g_mime_object_get_content_type(obj);
        const QString dateiname = utf8(g_mime_part_get_filename(part));
        // A file name alone is enough, even when the part is marked inline. A text/plain part with
        // a name is thus an attachment and not the mail's text.
        const bool anhang = g_mime_part_is_attachment(part) || !dateiname.isEmpty();
        // Drops unnamed parts that are not plain text, such as the HTML version of the text.
        if (!anhang && !(typ && g_mime_content_type_is_type(typ, "text", "plain")))
            return true;
        // Stands before the decoding, so a damaged further text part does not spoil the mail.
        if (!anhang && textGefunden)
            return true;
        QByteArray daten;
        if (!inhalt(part, &daten)) {
            fehler = anhang ? QStringLiteral("Der Anhang \"%1\" der E-Mail ist fehlerhaft kodiert.").arg(dateiname)
                            : QStringLiteral("Der Text der E-Mail ist fehlerhaft kodiert.");
            return false;
        }
        if (anhang) {
            mail.anhaenge.append({dateiname, daten});
            return true;
        }
        const QString zeichensatz = utf8(typ ? g_mime_content_type_get_parameter(typ, "charset") : nullptr);
        const std::optional<QString> text = alsText(daten, zeichensatz);
        if (!text) {
            fehler = QStringLiteral("Der Text der E-Mail kann nicht gelesen werden (Zeichensatz \"%1\").")
                         .arg(zeichensatz);
            return false;
        }
        mail.text = *text;
        textGefunden = true;
        return true;
    }
};

} // namespace

std::optional<EmpfangeneMail> mailZerlegen(const QByteArray &roh, QString *fehler, EmpfangeneMail *kopf)
{
    mailBibliothekenStarten();
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(roh.constData(), size_t(roh.size())));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(strom.get()));
    GRef<GMimeMessage> nachricht(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!nachricht) {
        setzeFehler(fehler, QStringLiteral("Die E-Mail ist keine lesbare MIME-Nachricht."));
        return std::nullopt;
    }
    Zerleger z;
    // The list belongs to the message, but the string made from it is ours to free.
    if (InternetAddressList *von = g_mime_message_get_from(nachricht.get())) {
        char *text = internet_address_list_to_string(von, nullptr, FALSE);
        z.mail.absender = utf8(text);
        g_free(text);
    }
    z.mail.betreff = utf8(g_mime_message_get_subject(nachricht.get()));
    z.mail.datum = utf8(g_mime_object_get_header(GMIME_OBJECT(nachricht.get()), "Date")).trimmed();
    z.mail.nachrichtId = utf8(g_mime_message_get_message_id(nachricht.get())).trimmed();
    // Filled before the body is looked at, so the caller can name the mail even when one of its
    // parts fails below.
    if (kopf) {
        kopf->absender = z.mail.absender;
        kopf->betreff = z.mail.betreff;
        kopf->datum = z.mail.datum;
    }
    GMimeObject *teil = g_mime_message_get_mime_part(nachricht.get());
    if (!teil) {
        setzeFehler(fehler, QStringLiteral("Die E-Mail hat keinen Inhalt."));
        return std::nullopt;
    }
    if (!z.teil(teil)) {
        setzeFehler(fehler, z.fehler);
        return std::nullopt;
    }
    // Clears a text left over from an earlier call.
    setzeFehler(fehler, {});
    return z.mail;
}

} // namespace vz::office
