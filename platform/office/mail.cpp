// GLib's headers use "signals" as a name; they come before any Qt header.
#include <gmime/gmime.h>

#include <curl/curl.h>

#include "platform/office/mail.h"
#include "platform/office/mailserver_p.h"

#include "platform/core/clock.h"
#include "platform/core/recordfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace vz::office {
namespace {

// Bytes rather than a QString, because it mostly goes into the protocol log.
const QByteArray kMaske = QByteArrayLiteral("********");

void setzeFehler(QString *fehler, const QString &text)
{
    if (fehler)
        *fehler = text;
}

// ---- addresses ------------------------------------------------------------

const QString kVerboteneZeichen = QStringLiteral("()<>[]\\,;:\"");

// Splits at ',' and ';', but not inside quotes or angle brackets, so a name like "Labor, Nord"
// stays in one piece. Quotes and brackets are kept for mailAdressenLesen() to take off.
QStringList teileListe(const QString &liste)
{
    QStringList teile;
    QString aktuell;
    bool inAnfuehrung = false;
    // Lowered only while above zero; a stray '>' would otherwise make it negative and stop all
    // further splitting.
    int inKlammer = 0;
    for (const QChar c : liste) {
        if (c == QLatin1Char('"'))
            inAnfuehrung = !inAnfuehrung;
        else if (!inAnfuehrung && c == QLatin1Char('<'))
            ++inKlammer;
        else if (!inAnfuehrung && c == QLatin1Char('>') && inKlammer > 0)
            --inKlammer;
        if (!inAnfuehrung && inKlammer == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            teile.append(aktuell);
            aktuell.clear();
        } else {
            aktuell.append(c);
        }
    }
    // The last part has no separator after it. An empty list therefore yields one empty part,
    // which the caller skips.
    teile.append(aktuell);
    return teile;
}

// Refuses every control character, tabs included, and the two Unicode separators. In a header, a
// line break would end the value and let the rest stand as a header of its own.
bool ohneZeilenumbruch(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

} // namespace

// Starts both libraries once for the process, whichever thread comes first; the others wait until
// it is done. The sender and the mailbox reader both call this before they use GMime or libcurl.
void mailBibliothekenStarten()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_mime_init();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// A check of form, not of the full address grammar: exactly one '@' with something on either side,
// and no blanks, control characters or separators. Angle brackets have to be refused because
// mailSenden() puts the address between a pair of them. Letters outside ASCII pass.
bool mailAdresseGueltig(const QString &adresse)
{
    if (adresse.isEmpty() || adresse.count(QLatin1Char('@')) != 1)
        return false;
    const qsizetype at = adresse.indexOf(QLatin1Char('@'));
    if (at == 0 || at == adresse.size() - 1)
        return false;
    for (const QChar c : adresse) {
        if (c.isSpace() || c.category() == QChar::Other_Control || kVerboteneZeichen.contains(c))
            return false;
    }
    return true;
}

// All or nothing: one invalid entry gives an empty list and sets `*fehler`. A blank input also
// gives an empty list, but with `*fehler` cleared, so the caller has to look at the text to tell
// them apart.
QList<MailAdresse> mailAdressenLesen(const QString &liste, QString *fehler)
{
    QList<MailAdresse> result;
    for (const QString &roh : teileListe(liste)) {
        const QString teil = roh.trimmed();
        // Allows a separator at the end or two in a row.
        if (teil.isEmpty())
            continue;
        MailAdresse a;
        // The last '<' is taken, because a quoted name may contain one itself.
        const qsizetype auf = teil.lastIndexOf(QLatin1Char('<'));
        if (auf >= 0 && teil.endsWith(QLatin1Char('>'))) {
            // In "Labor <x>" the bracket is at 6 and the size is 9, so one character from position
            // 7 is taken.
            a.adresse = teil.mid(auf + 1, teil.size() - auf - 2).trimmed();
            a.name = teil.left(auf).trimmed();
            // The length check keeps a name that is a single quote mark from counting as a quoted
            // pair.
            if (a.name.size() >= 2 && a.name.startsWith(QLatin1Char('"')) && a.name.endsWith(QLatin1Char('"')))
                a.name = a.name.mid(1, a.name.size() - 2);
        } else {
            a.adresse = teil;
        }
        if (!mailAdresseGueltig(a.adresse) || !ohneZeilenumbruch(a.name)) {
            setzeFehler(fehler, QStringLiteral("Die E-Mail-Adresse \"%1\" ist ungültig.").arg(teil));
            return {};
        }
        result.append(a);
    }
    setzeFehler(fehler, {});
    return result;
}

// Reads the digits at the start and ignores what follows, so "587 (STARTTLS)" gives 587. Returns 0
// for no port: "abc", "0" and "70000" all end there.
int smtpPort(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // isDigit() also accepts digits of other scripts; the second test keeps to 0 to 9.
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    // More than five digits cannot be a port, and the limit keeps toInt() from overflowing.
    if (n == 0 || n > 5)
        return 0;
    const int port = t.left(n).toInt();
    return port >= 1 && port <= 65535 ? port : 0;
}

// On port 465 TLS starts with the connection. On any other port, 587 and 25 included, the
// connection starts plain and changes over by STARTTLS.
SmtpSicherheit smtpSicherheitFuerPort(int port)
{
    return port == 465 ? SmtpSicherheit::ImplizitesTls : SmtpSicherheit::StartTlsWennAngeboten;
}

// ---- building the message --------------------------------------------------

namespace {

// For names and the subject, which have to stay on one header line. CR LF is replaced first so
// that it becomes one blank and not two.
QString einzeilig(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Every line end as LF: the writer turns them into CR LF.
QByteArray textZeilen(QString text)
{
    // CR LF first, or each would turn into two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.toUtf8();
}

// A message can be filled in without mailAdressenLesen(), so the addresses are checked again
// before use. An empty list passes.
bool adressenPruefen(const QList<MailAdresse> &liste, QString *fehler)
{
    for (const MailAdresse &a : liste) {
        if (!mailAdresseGueltig(a.adresse)) {
            setzeFehler(fehler, QStringLiteral("Die E-Mail-Adresse \"%1\" ist ungültig.").arg(a.adresse));
            return false;
        }
    }
    return true;
}

// Adds the addresses to a list the message owns. Without a name the bare address is written, hence
// the null instead of an empty name.
void adressenSetzen(InternetAddressList *ziel, const QList<MailAdresse> &liste)
{
    for (const MailAdresse &a : liste) {
        const QByteArray name = einzeilig(a.name).trimmed().toUtf8();
        const QByteArray adresse = a.adresse.toUtf8();
        GRef<InternetAddress> ia(internet_address_mailbox_new(name.isEmpty() ? nullptr : name.constData(),
                                                              adresse.constData()));
        // The charset used to encode a name with letters outside ASCII.
        internet_address_set_charset(ia.get(), "utf-8");
        internet_address_list_add(ziel, ia.get());
    }
}

// Allows printable ASCII without blank and colon, since the colon ends a header's name. Names that
// mailErstellen() writes itself or that decide on sender and recipients are refused, so an extra
// header cannot contradict them; a "Bcc" would also show hidden recipients.
bool headerNameGueltig(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c.unicode() < 33 || c.unicode() > 126 || c == QLatin1Char(':'))
            return false;
    static const QStringList eigene = {QStringLiteral("from"),       QStringLiteral("to"),
                                       QStringLiteral("cc"),         QStringLiteral("bcc"),
                                       QStringLiteral("subject"),    QStringLiteral("date"),
                                       QStringLiteral("message-id"), QStringLiteral("mime-version"),
                                       QStringLiteral("sender"),     QStringLiteral("reply-to")};
    // Header names ignore case, so "Subject" and "SUBJECT" have to match the list too.
    const QString klein = name.toLower();
    // "Content-..." describes how the body is built, which GMime writes to match the parts.
    return !eigene.contains(klein) && !klein.startsWith(QLatin1String("content-"));
}

// Reads the whole file into memory and returns a new part that the caller owns, or null with
// `*fehler` set.
GMimeObject *anhangTeil(const QString &pfad, QString *fehler)
{
    const QFileInfo info(pfad);
    QFile datei(pfad);
    // isFile() also turns away folders. The message tells a missing path from one that exists but
    // cannot be opened.
    if (!info.isFile() || !datei.open(QIODevice::ReadOnly)) {
        setzeFehler(fehler, info.exists() ? QStringLiteral("Der Anhang \"%1\" kann nicht gelesen werden.").arg(pfad)
                                          : QStringLiteral("Der Anhang \"%1\" wurde nicht gefunden.").arg(pfad));
        return nullptr;
    }
    const QByteArray inhalt = datei.readAll();
    // readAll() returns what it got even when reading breaks off; only the error state shows that
    // the attachment would be incomplete.
    if (datei.error() != QFileDevice::NoError) {
        setzeFehler(fehler, QStringLiteral("Der Anhang \"%1\" kann nicht gelesen werden.").arg(pfad));
        return nullptr;
    }

    // Name and content together decide the type.
    QString typ = QMimeDatabase().mimeTypeForFileNameAndData(info.fileName(), inhalt).name();
    // Makes sure there is a main type and a subtype for the split below.
    if (!typ.contains(QLatin1Char('/')))
        typ = QStringLiteral("application/octet-stream");
    const QByteArray haupt = typ.section(QLatin1Char('/'), 0, 0).toLatin1();
    const QByteArray unter = typ.section(QLatin1Char('/'), 1).toLatin1();

    GMimePart *teil = g_mime_part_new_with_type(haupt.constData(), unter.constData());
    GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(inhalt.constData(), size_t(inhalt.size())));
    // DEFAULT says that the stream holds the plain bytes. The base64 encoding set on the part is
    // applied when the message is written.
    GRef<GMimeDataWrapper> huelle(g_mime_data_wrapper_new_with_stream(strom.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(teil, huelle.get());
    g_mime_part_set_content_encoding(teil, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(teil), "attachment");
    g_mime_part_set_filename(teil, info.fileName().toUtf8().constData());
    // The file name stands in the disposition in the RFC 2231 form and as the
    // content type's name as an RFC 2047 encoded word, the form most mail
    // programs read (a name in ASCII is written plain either way).
    GMimeContentType *inhaltsTyp = g_mime_object_get_content_type(GMIME_OBJECT(teil));
    if (GMimeParam *name = g_mime_param_list_get_parameter(g_mime_content_type_get_parameters(inhaltsTyp), "name"))
        g_mime_param_set_encoding_method(name, GMIME_PARAM_ENCODING_METHOD_RFC2047);
    return GMIME_OBJECT(teil);
}

} // namespace

// Checks everything first, then sets the headers, the text and the attachments and writes the
// message out as bytes. It does not ask for a recipient; mailSenden() does.
std::optional<QByteArray> mailErstellen(const MailNachricht &n, QString *fehler)
{
    mailBibliothekenStarten();
    setzeFehler(fehler, {});

    if (!mailAdresseGueltig(n.absender.adresse)) {
        setzeFehler(fehler, n.absender.adresse.isEmpty()
                                ? QStringLiteral("Es ist keine Absenderadresse eingestellt.")
                                : QStringLiteral("Die Absenderadresse \"%1\" ist ungültig.").arg(n.absender.adresse));
        return std::nullopt;
    }
    // The Bcc addresses are checked although they are not written, because mailSenden() passes
    // them to the server. The first invalid address ends the check, so its error text is kept.
    if (!adressenPruefen(n.an, fehler) || !adressenPruefen(n.cc, fehler) || !adressenPruefen(n.bcc, fehler))
        return std::nullopt;

    // "text/html; charset=x" becomes "text/html". A charset given here has no effect, since the
    // text is written as UTF-8 in any case.
    const QString typ = n.inhaltstyp.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (typ != QLatin1String("text/plain") && typ != QLatin1String("text/html")) {
        setzeFehler(fehler, QStringLiteral("Der Inhaltstyp \"%1\" wird nicht unterstützt (text/plain oder text/html).")
                                .arg(n.inhaltstyp));
        return std::nullopt;
    }
    for (const auto &h : n.zusatzHeader) {
        if (!headerNameGueltig(h.first) || !ohneZeilenumbruch(h.second)) {
            setzeFehler(fehler, QStringLiteral("Die Kopfzeile \"%1\" kann nicht in die E-Mail übernommen werden.")
                                    .arg(h.first));
            return std::nullopt;
        }
    }

    GRef<GMimeMessage> msg(g_mime_message_new(TRUE));
    // From, To and Cc are written; Bcc is left out on purpose, because a header would show those
    // recipients to everyone. They receive the mail through the recipient list in mailSenden().
    adressenSetzen(g_mime_message_get_from(msg.get()), {n.absender});
    adressenSetzen(g_mime_message_get_addresses(msg.get(), GMIME_ADDRESS_TYPE_TO), n.an);
    adressenSetzen(g_mime_message_get_addresses(msg.get(), GMIME_ADDRESS_TYPE_CC), n.cc);
    g_mime_message_set_subject(msg.get(), einzeilig(n.betreff).toUtf8().constData(), "utf-8");

    const QDateTime jetzt = vz::Clock::now();
    // Both sides count the offset in seconds: two hours east of UTC is 7200. The date is put
    // together from the local clock's fields and this offset, so the header shows local time with
    // its zone.
    GTimeZone *zone = g_time_zone_new_offset(jetzt.offsetFromUtc());
    GDateTime *datum = g_date_time_new(zone, jetzt.date().year(), jetzt.date().month(), jetzt.date().day(),
                                       jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second());
    g_mime_message_set_date(msg.get(), datum);
    g_date_time_unref(datum);
    g_time_zone_unref(zone);

    // The address has passed the check for exactly one '@', so the part after it is the domain.
    const QByteArray domain = n.absender.adresse.section(QLatin1Char('@'), 1).toUtf8();
    char *id = g_mime_utils_generate_message_id(domain.constData());
    g_mime_message_set_message_id(msg.get(), id);
    g_free(id);

    // The names are known to be ASCII here, so toLatin1() loses nothing; the values may hold any
    // letters and are encoded by GMime.
    for (const auto &h : n.zusatzHeader)
        g_mime_object_append_header(GMIME_OBJECT(msg.get()), h.first.toLatin1().constData(),
                                    h.second.toUtf8().constData(), "utf-8");

    GMimeTextPart *text = g_mime_text_part_new_with_subtype(typ == QLatin1String("text/html") ? "html" : "plain");
    // `text` and `textTeil` are the same object under two types.
    GRef<GMimeObject> textTeil(GMIME_OBJECT(text));
    g_mime_text_part_set_charset(text, "utf-8");
    {
        const QByteArray zeilen = textZeilen(n.text);
        GRef<GMimeStream> strom(g_mime_stream_mem_new_with_buffer(zeilen.constData(), size_t(zeilen.size())));
        GRef<GMimeDataWrapper> huelle(
            g_mime_data_wrapper_new_with_stream(strom.get(), GMIME_CONTENT_ENCODING_DEFAULT));
        g_mime_part_set_content(GMIME_PART(text), huelle.get());
        // Comes after the content is set, because GMime examines it to choose. With the 7-bit
        // limit, a text with umlauts gets a transfer encoding that also passes servers without
        // 8-bit support.
        g_mime_part_set_content_encoding(
            GMIME_PART(text), g_mime_part_get_best_content_encoding(GMIME_PART(text), GMIME_ENCODING_CONSTRAINT_7BIT));
    }

    // Without attachments the text itself is the body. Otherwise a multipart/mixed holds the text
    // first and the files in the given order.
    if (n.anhaenge.isEmpty()) {
        g_mime_message_set_mime_part(msg.get(), textTeil.get());
    } else {
        GRef<GMimeMultipart> gemischt(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(gemischt.get(), textTeil.get());
        for (const QString &pfad : n.anhaenge) {
            GRef<GMimeObject> teil(anhangTeil(pfad, fehler));
            // One unreadable attachment stops the whole mail, so none goes out with a file
            // missing.
            if (!teil)
                return std::nullopt;
            g_mime_multipart_add(gemischt.get(), teil.get());
        }
        g_mime_message_set_mime_part(msg.get(), GMIME_OBJECT(gemischt.get()));
    }

    GMimeFormatOptions *format = g_mime_format_options_new();
    // SMTP requires CR LF at the line ends; textZeilen() has prepared the text with single LFs for
    // this.
    g_mime_format_options_set_newline_format(format, GMIME_NEWLINE_FORMAT_DOS);
    GRef<GMimeStream> aus(g_mime_stream_mem_new());
    const ssize_t geschrieben = g_mime_object_write_to_stream(GMIME_OBJECT(msg.get()), format, aus.get());
    g_mime_format_options_free(format);
    if (geschrieben < 0) {
        setzeFehler(fehler, QStringLiteral("Die E-Mail konnte nicht zusammengestellt werden."));
        return std::nullopt;
    }
    // The array belongs to the stream `aus`, so its bytes are copied before the stream goes.
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(aus.get()));
    return QByteArray(reinterpret_cast<const char *>(bytes->data), qsizetype(bytes->len));
}

// ---- sending ----------------------------------------------------------------

namespace {

// What the debug callback of libcurl sees: the protocol log (without the AUTH
// exchange and without the message) and the last command and reply, which
// tell a refused recipient from a refused sender.
struct Sitzung {
    // Switches only the log. The fields about commands and refusals are kept up in any case, since
    // fehlerText() needs them.
    bool protokoll = false;
    QByteArray log;
    // True from the AUTH command to the server's final reply to it; lines sent in between are
    // masked.
    bool inAuth = false;
    enum class Befehl { Anderer, Mail, Rcpt, Auth, Data } befehl = Befehl::Anderer;
    // The address of the last MAIL or RCPT command, copied to `abgelehnteAdresse` if the server
    // refuses it.
    QByteArray befehlAdresse;
    QByteArray fehlerAntwort; // the first reply of code 400 or more
    QByteArray abgelehnteAdresse;
    QByteArray abgelehnteAntwort;
    Befehl abgelehnterBefehl = Befehl::Anderer;
    qint64 nachrichtBytes = 0;

    // `richtung` is ">" for sent, "<" for received, "*" for libcurl's own remarks and "=" for
    // notes by mailSenden().
    void zeile(const char *richtung, const QByteArray &text)
    {
        if (!protokoll)
            return;
        log += vz::Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
        log += ' ';
        log += richtung;
        log += ' ';
        log += text;
        log += '\n';
    }
};

// "<x> SIZE=1200" gives "x": parameters after the bracket go too. A text without brackets is only
// trimmed.
QByteArray ohneKlammern(QByteArray a)
{
    a = a.trimmed();
    const qsizetype ende = a.indexOf('>');
    if (a.startsWith('<') && ende > 0)
        a = a.mid(1, ende - 1);
    return a;
}

// Notes which command is under way, so that antwortGesehen() can link the reply to it, and logs
// the line with login data masked.
void befehlGesehen(Sitzung &s, const QByteArray &zeile)
{
    const QByteArray gross = zeile.toUpper();
    // The whole line is masked, because logins are usually sent in base64, where a search for the
    // plain password would not find them.
    if (s.inAuth) {
        s.zeile(">", kMaske);
        return;
    }
    if (gross.startsWith("AUTH")) {
        // The method stays readable and a first response on the same line does not: "AUTH PLAIN
        // abc" is logged as "AUTH PLAIN ********".
        const QList<QByteArray> teile = zeile.split(' ');
        QByteArray gezeigt = "AUTH";
        if (teile.size() > 1)
            gezeigt += ' ' + teile.at(1);
        if (teile.size() > 2)
            gezeigt += ' ' + kMaske;
        s.zeile(">", gezeigt);
        s.inAuth = true;
        s.befehl = Sitzung::Befehl::Auth;
        return;
    }
    if (gross.startsWith("MAIL FROM:")) {
        s.befehl = Sitzung::Befehl::Mail;
        // 10 is the length of "MAIL FROM:", as 8 is that of "RCPT TO:" below.
        s.befehlAdresse = ohneKlammern(zeile.mid(10));
    } else if (gross.startsWith("RCPT TO:")) {
        s.befehl = Sitzung::Befehl::Rcpt;
        s.befehlAdresse = ohneKlammern(zeile.mid(8));
    } else if (gross.startsWith("DATA")) {
        s.befehl = Sitzung::Befehl::Data;
    } else {
        s.befehl = Sitzung::Befehl::Anderer;
    }
    s.zeile(">", zeile);
}

// libcurl waits for the reply to each command before sending the next, so `s.befehl` is the
// command this line answers.
void antwortGesehen(Sitzung &s, const QByteArray &zeile)
{
    // "250-SIZE" has more lines after it, "250 OK" is the last. Only the last line is evaluated,
    // so that a reply of several lines counts once.
    const bool letzte = zeile.size() < 4 || zeile.at(3) != '-';
    const int code = zeile.left(3).toInt();
    // Code 334 asks for the next step of the login, and its text belongs to that exchange.
    s.zeile("<", s.inAuth && code == 334 ? QByteArray("334 ") + kMaske : zeile);
    if (!letzte)
        return;
    // The first refusal is kept, since later ones are often just its consequence.
    if (code >= 400 && s.fehlerAntwort.isEmpty())
        s.fehlerAntwort = zeile;
    // Any final code but 334 ends the login, be it accepted (235) or refused (535).
    if (s.inAuth && code != 334)
        s.inAuth = false;
    if (code >= 400 && (s.befehl == Sitzung::Befehl::Rcpt || s.befehl == Sitzung::Befehl::Mail)
        && s.abgelehnteAdresse.isEmpty()) {
        s.abgelehnteAdresse = s.befehlAdresse;
        s.abgelehnteAntwort = zeile;
        s.abgelehnterBefehl = s.befehl;
    }
}

// Sorts libcurl's reports by kind: remarks go straight to the log, commands and replies through
// their own functions, the message is only counted. libcurl expects 0 as the result.
int debugRueckruf(CURL *, curl_infotype typ, char *daten, size_t groesse, void *nutzer)
{
    auto &s = *static_cast<Sitzung *>(nutzer);
    const QByteArray stueck(daten, qsizetype(groesse));
    switch (typ) {
    case CURLINFO_TEXT:
        s.zeile("*", stueck.trimmed());
        break;
    case CURLINFO_HEADER_OUT:
        // A report may hold several lines. Splitting at LF leaves a CR at the end of each, and an
        // empty piece after the last, which is skipped.
        for (const QByteArray &z : stueck.split('\n')) {
            const QByteArray zeile = z.endsWith('\r') ? z.chopped(1) : z;
            if (!zeile.isEmpty())
                befehlGesehen(s, zeile);
        }
        break;
    case CURLINFO_HEADER_IN:
        for (const QByteArray &z : stueck.split('\n')) {
            const QByteArray zeile = z.endsWith('\r') ? z.chopped(1) : z;
            if (!zeile.isEmpty())
                antwortGesehen(s, zeile);
        }
        break;
    case CURLINFO_DATA_OUT:
        // One line stands for the whole message, however many blocks it is sent in, so no content
        // of the mail gets into the log.
        if (s.nachrichtBytes == 0)
            s.zeile(">", "(Nachricht, nicht protokolliert)");
        s.nachrichtBytes += qint64(groesse);
        break;
    default: // TLS records and incoming data are not logged
        break;
    }
    return 0;
}

// The read position within the finished message. The bytes are only borrowed and have to outlive
// the transfer.
struct Quelle {
    const QByteArray *daten;
    qsizetype pos = 0;
};

// Hands libcurl the next piece. With a buffer of 16384 bytes, a mail of 40000 is given as 16384,
// 16384 and 7232; after that the result is 0, which means the end.
size_t leseRueckruf(char *puffer, size_t groesse, size_t anzahl, void *nutzer)
{
    auto &q = *static_cast<Quelle *>(nutzer);
    const qsizetype rest = q.daten->size() - q.pos;
    const qsizetype n = qMin(rest, qsizetype(groesse * anzahl));
    memcpy(puffer, q.daten->constData() + q.pos, size_t(n));
    q.pos += n;
    return size_t(n);
}

// The host part of the URL, or empty for a server text that is none.
QString urlHost(const QString &server)
{
    QString s = server.trimmed();
    bool v6 = false;
    // An IPv6 address may be given with or without its brackets; the result has them either way,
    // because a URL needs them to tell the address from the port.
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) {
        s = s.mid(1, s.size() - 2);
        v6 = true;
    }
    if (s.isEmpty())
        return {};
    // A colon is allowed only within an IP address. "mailhost:587" is therefore refused at the
    // 'm': the port has its own setting.
    if (v6 || s.contains(QLatin1Char(':'))) {
        // The test for ASCII has to come first, since isxdigit() is undefined for values beyond a
        // byte.
        for (const QChar c : s)
            if (!(c.unicode() < 128 && (isxdigit(c.unicode()) || c == QLatin1Char(':') || c == QLatin1Char('.'))))
                return {};
        return QLatin1Char('[') + s + QLatin1Char(']');
    }
    // Letters of any script are allowed, for domains with umlauts. Characters with a meaning in a
    // URL, such as '/', '@' and '?', are not.
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return {};
    return s;
}

QString mitAntwort(const QString &text, const QByteArray &antwort)
{
    if (antwort.isEmpty())
        return text;
    return text + QStringLiteral("\nAntwort des Servers: ") + QString::fromUtf8(antwort);
}

// Puts the most exact cause first: a refused address, then libcurl's code, then the general text.
QString fehlerText(CURLcode code, const char *puffer, const Sitzung &s, const SmtpKonto &konto)
{
    const QString wo = QStringLiteral("%1 (Port %2)").arg(konto.server.trimmed()).arg(konto.port);
    const QString technisch = QString::fromUtf8(puffer).trimmed();
    if (!s.abgelehnteAdresse.isEmpty()) {
        const QString adresse = QString::fromUtf8(s.abgelehnteAdresse);
        // "An niemanden versendet" holds because libcurl by default gives up at the first refused
        // recipient, before the message is sent. With CURLOPT_MAIL_RCPT_ALLOWFAILS set, the
        // sentence would no longer be true.
        return mitAntwort(s.abgelehnterBefehl == Sitzung::Befehl::Rcpt
                              ? QStringLiteral("Der E-Mail-Server hat den Empfänger %1 abgelehnt. "
                                               "Die E-Mail wurde an niemanden versendet.")
                                    .arg(adresse)
                              : QStringLiteral("Der E-Mail-Server hat den Absender %1 abgelehnt.").arg(adresse),
                          s.abgelehnteAntwort);
    }
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Der E-Mail-Server \"%1\" ist nicht bekannt.").arg(konto.server.trimmed());
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Der E-Mail-Server %1 ist nicht erreichbar.").arg(wo);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Der E-Mail-Server %1 antwortet nicht (Zeitüberschreitung).").arg(wo);
    case CURLE_LOGIN_DENIED:
        return mitAntwort(QStringLiteral("Der E-Mail-Server %1 hat die Anmeldung abgelehnt. "
                                         "Bitte Benutzer und Kennwort des E-Mail-Kontos prüfen.")
                              .arg(wo),
                          s.fehlerAntwort);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Die verschlüsselte Verbindung zum E-Mail-Server %1 ist fehlgeschlagen (%2).")
            .arg(wo, technisch);
    default:
        break;
    }
    return mitAntwort(QStringLiteral("Die E-Mail konnte nicht über den E-Mail-Server %1 versendet werden (%2).")
                          .arg(wo, technisch.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : technisch),
                      s.fehlerAntwort);
}

// An empty password must not be searched for: it would match at every position of the text.
QString ohnePasswort(QString text, const QString &passwort)
{
    if (!passwort.isEmpty())
        text.replace(passwort, QString::fromLatin1(kMaske));
    return text;
}

struct CurlFrei {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
// libcurl does not copy the recipient list, so its owner has to keep it until the transfer is
// over.
struct ListeFrei {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

// The options that sending and reading share. Verification of certificate and host name is not
// touched, so libcurl's default applies, which checks both.
void mailServerOptionenSetzen(CURL *c, const MailServerVerbindung &v)
{
    // With implicit TLS the URL scheme already says so. TRY changes over by STARTTLS and goes on
    // without it if the server does not offer it.
    if (!v.implizitesTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // Replaces libcurl's default certificate file; empty leaves the default in place.
    if (!v.zertifikate.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, v.zertifikate.constData());
    // Without a user no login is set up, for servers that accept mail without one. libcurl copies
    // both strings.
    if (!v.benutzer.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, v.benutzer.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, v.passwort.constData());
    }
    // curl_easy_setopt() takes variable arguments and reads a long here, so the int values have to
    // be converted.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(v.verbindungsTimeout));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(v.antwortTimeout));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(v.gesamtTimeout));
    // Less than one byte per second over 60 seconds ends the transfer as a timeout, even when the
    // total time is not used up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
}

// Makes the host check available to the mailbox reader, so that both accept the same server
// settings.
QString mailServerUrlHost(const QString &server)
{
    return urlHost(server);
}

// Checks the settings, builds the message, sends it over a connection of its own and writes the
// log. Returns before any connection is made when a setting or the message is unusable, with the
// reason in `fehler`.
SmtpErgebnis mailSenden(const MailNachricht &nachricht, const SmtpKonto &konto)
{
    mailBibliothekenStarten();
    SmtpErgebnis ergebnis;

    if (konto.server.trimmed().isEmpty()) {
        ergebnis.fehler = QStringLiteral("Es ist kein E-Mail-Server eingestellt.");
        return ergebnis;
    }
    const QString host = urlHost(konto.server);
    if (host.isEmpty()) {
        ergebnis.fehler = QStringLiteral("Die Adresse des E-Mail-Servers \"%1\" ist ungültig.").arg(konto.server);
        return ergebnis;
    }
    if (konto.port < 1 || konto.port > 65535) {
        ergebnis.fehler = QStringLiteral("Der Port des E-Mail-Servers ist ungültig.");
        return ergebnis;
    }
    if (nachricht.an.isEmpty() && nachricht.cc.isEmpty() && nachricht.bcc.isEmpty()) {
        ergebnis.fehler = QStringLiteral("Es ist kein Empfänger angegeben.");
        return ergebnis;
    }

    QString fehler;
    // Built before the connection, so an invalid address or a missing attachment shows up without
    // the server being contacted.
    const std::optional<QByteArray> daten = mailErstellen(nachricht, &fehler);
    if (!daten) {
        ergebnis.fehler = fehler;
        return ergebnis;
    }

    std::unique_ptr<CURL, CurlFrei> curl(curl_easy_init());
    if (!curl) {
        ergebnis.fehler = QStringLiteral("Die E-Mail konnte nicht versendet werden (keine Verbindung möglich).");
        return ergebnis;
    }
    CURL *c = curl.get();

    const bool implizit = konto.sicherheit == SmtpSicherheit::ImplizitesTls;
    const QByteArray url = (QLatin1String(implizit ? "smtps://" : "smtp://") + host + QLatin1Char(':')
                            + QString::number(konto.port))
                               .toUtf8();
    const QByteArray von = '<' + nachricht.absender.adresse.toUtf8() + '>';
    std::unique_ptr<curl_slist, ListeFrei> empfaenger;
    // The recipients the server is told, independent of the headers. This is the one place where
    // the Bcc addresses are used.
    for (const QList<MailAdresse> *liste : {&nachricht.an, &nachricht.cc, &nachricht.bcc}) {
        for (const MailAdresse &a : *liste) {
            const QByteArray r = '<' + a.adresse.toUtf8() + '>';
            // curl_slist_append() returns the head of the list, usually the same pointer as
            // before. Without release(), reset() would free the very list it is given.
            empfaenger.reset(curl_slist_append(empfaenger.release(), r.constData()));
        }
    }
    const QByteArray benutzer = konto.benutzer.toUtf8();
    const QByteArray passwort = konto.passwort.toUtf8();
    const QByteArray zertifikate = QFile::encodeName(konto.zertifikate);

    Sitzung sitzung;
    // An empty file name switches the log off.
    sitzung.protokoll = !konto.protokollDatei.isEmpty();
    sitzung.zeile("=", url);
    Quelle quelle{&*daten};
    char puffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, puffer);
    // Needed for the debug function to be called, and so for the refused address as well as for
    // the log.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugRueckruf);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &sitzung);
    mailServerOptionenSetzen(c, {implizit, zertifikate, benutzer, passwort, konto.verbindungsTimeout,
                                 konto.antwortTimeout, konto.gesamtTimeout});
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, von.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, empfaenger.get());
    // Makes libcurl send a message, taken from the read function, instead of only a command.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, leseRueckruf);
    curl_easy_setopt(c, CURLOPT_READDATA, &quelle);
    // The size has to be passed as curl_off_t. With it libcurl can announce the size, and the
    // server can refuse a mail that is too large before it is sent.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(daten->size()));

    const CURLcode code = curl_easy_perform(c);
    if (sitzung.nachrichtBytes > 0)
        sitzung.zeile(">", "(" + QByteArray::number(sitzung.nachrichtBytes) + " Bytes)");

    if (code == CURLE_OK) {
        ergebnis.gesendet = true;
        sitzung.zeile("=", "gesendet");
    } else {
        // The text may quote the server or libcurl, so the password is masked before it reaches
        // the user and the log.
        ergebnis.fehler = ohnePasswort(fehlerText(code, puffer, sitzung, konto), konto.passwort);
        sitzung.zeile("=", "nicht gesendet: " + ergebnis.fehler.toUtf8());
    }

    if (sitzung.protokoll) {
        QByteArray log = sitzung.log;
        // A second pass over the whole log, for a password that appears in plain form outside the
        // login lines.
        if (!passwort.isEmpty())
            log.replace(passwort, kMaske);
        // Written in one go after the transfer. A failure here has its own field and leaves
        // `gesendet` alone, so a mail that has gone out is not reported as failed.
        if (!vz::appendRecord(konto.protokollDatei, log))
            ergebnis.protokollFehler =
                QStringLiteral("Das Protokoll des E-Mail-Versands \"%1\" konnte nicht geschrieben werden.")
                    .arg(konto.protokollDatei);
    }
    return ergebnis;
}

} // namespace vz::office
