/*
 * Turns unread mails into request rows and files in an import folder, then offers to read the
 * request files found there. The entry point eingangLesen checks the settings, opens the mailbox
 * and calls mailAnfragenLesen, which runs a Lauf over it. The Lauf holds the session, the mailbox
 * and the growing result; its methods report through nennen. For each subject, mails searches,
 * fetches and parses, then passes each matching mail to a callback that stores files or a request.
 * Where a mail is marked read, this comes after its data is stored, so a failed mail is found
 * again on the next run.
 */
#include "programs/anfrageutil/mailanfrage.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/numbers.h"
#include "platform/db/session.h"
#include "platform/office/imap.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/anfrageutil/anfragedatei.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>

namespace vz::anfr {

using vz::db::RowValues;
using vz::db::Session;
using vz::office::EmpfangeneMail;

namespace {

// Verworfen marks keys whose lines are recognised only to be dropped. Without an entry in the
// table such a line would count as one without a key and end up in the request text.
enum class Schluessel { Verworfen, Amt, Zusatz1, Auftrag, Zusatz2, Fertig, Einsatzort, Text, Ende };

struct Eintrag {
    QLatin1String text;
    Schluessel art;
};

// In the order they are tried: "ANFRAGE DATUM=" before "ANFRAGE=".
const Eintrag kSchluessel[] = {
    {QLatin1String("ANFRAGE DATUM="), Schluessel::Verworfen},
    {QLatin1String("KOSTENSTELLE="), Schluessel::Verworfen},
    {QLatin1String("AMT/ABTEILUNG="), Schluessel::Amt},
    {QLatin1String("WIEDERVORLAGE="), Schluessel::Verworfen},
    {QLatin1String("HAUSHALTSSTELLE="), Schluessel::Verworfen},
    {QLatin1String("ZUSATZINFO1="), Schluessel::Zusatz1},
    {QLatin1String("AUFTRAG="), Schluessel::Auftrag},
    {QLatin1String("ZUSATZINFO2="), Schluessel::Zusatz2},
    {QLatin1String("OBJEKT="), Schluessel::Verworfen},
    {QLatin1String("FERTIG BIS="), Schluessel::Fertig},
    {QLatin1String("STRASSE="), Schluessel::Verworfen},
    {QLatin1String("ORT="), Schluessel::Verworfen},
    {QLatin1String("EINSATZORT="), Schluessel::Einsatzort},
    {QLatin1String("TEXT="), Schluessel::Text},
    {QLatin1String("ANFRAGE="), Schluessel::Ende},
};

const QString kSuchen = QStringLiteral("Es werden neue E-Mail Anfragen gesucht");
const QString kFrage = QStringLiteral("Es sind aktuelle E-Mail-Anfragen vorhanden!\rWollen Sie diese jetzt importieren?");

// A header text from outside as part of one line: control characters and
// line breaks become blanks, and it is cut at 200 characters.
QString einzeilig(const QString &text)
{
    QString out = text.left(200);
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out.trimmed();
}

// Names a mail for a message by what is known of it. A mail that could not be fetched has no
// header at all and is named by its UID; with at least one of sender, subject and date present, a
// missing sender or date is replaced by a bracketed note.
QString mailName(const EmpfangeneMail &kopf, qint64 uid)
{
    if (kopf.absender.isEmpty() && kopf.betreff.isEmpty() && kopf.datum.isEmpty())
        return QStringLiteral("Die E-Mail (Nr. %1 im Postfach)").arg(uid);
    // All three values go into one arg call, which fills the markers in a single pass. With
    // chained calls a subject containing "%3" would itself be taken for a marker.
    return QStringLiteral("Die E-Mail von %1 mit dem Betreff \"%2\" vom %3")
        .arg(kopf.absender.isEmpty() ? QStringLiteral("(ohne Absender)") : einzeilig(kopf.absender),
             einzeilig(kopf.betreff), kopf.datum.isEmpty() ? QStringLiteral("(ohne Datum)") : einzeilig(kopf.datum));
}

// Compares the whole subject, not a part of it, so a reply with a prefix before the expected words
// does not match.
bool betreffIst(const QString &betreff, const QString &soll)
{
    return betreff.trimmed().compare(soll, Qt::CaseInsensitive) == 0;
}

} // namespace

QString mailSchluessel(const QString &postfach, qint64 uid, const QString &nachrichtId)
{
    // The zero characters keep the parts apart: mailbox "a1" with UID 2 and mailbox "a" with UID
    // 12 would otherwise give the same text. Keys already stored in `mail_id` are compared with
    // newly computed ones, so a change to the parts, their order or the separator would make
    // earlier mails look new.
    const QByteArray text = (postfach + QChar(0) + QString::number(uid) + QChar(0) + nachrichtId.trimmed()).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

namespace {

// One run over the mailbox. It holds references only, so session and mailbox must outlive it. It
// is filled by position in mailAnfragenLesen, which ties the order of the fields to that call.
struct Lauf {
    Session &session;
    vz::office::ImapPostfach &postfach;
    QString weg;
    QString ordner;
    EingangErgebnis r;

    // Puts the line into the result first, so it reaches the user even when the log book fails.
    // That failure is appended directly instead of through nennen, which would call itself again
    // for as long as the log book cannot be written.
    void nennen(const QString &zeile)
    {
        r.meldungen.append(zeile);
        if (!glLogbuch(zeile))
            r.meldungen.append(QStringLiteral("Die Meldung konnte nicht ins Logbuch geschrieben werden."));
    }

    // Only names the failure and does not touch the mailbox. The mail stays unread because the
    // callers leave without reaching gelesen.
    void nichtEingelesen(const EmpfangeneMail &kopf, qint64 uid, const QString &grund)
    {
        nennen(mailName(kopf, uid) + QStringLiteral(" wurde nicht eingelesen und bleibt ungelesen: ") + grund);
    }

    // `was` tells what had already been done with the mail and appears only when marking fails.
    // Nothing stored is undone then; a request made from the mail is recognised by its key on the
    // next run.
    bool gelesen(const EmpfangeneMail &kopf, qint64 uid, const QString &was)
    {
        QString fehler;
        if (postfach.gelesenMarkieren(uid, &fehler))
            return true;
        nennen(mailName(kopf, uid) + QStringLiteral(" konnte nicht als gelesen markiert werden (") + was
               + QStringLiteral("): ") + fehler);
        return false;
    }

    // The mails of one subject; false when the server failed.
    bool mails(const QString &betreff, const std::function<void(qint64, const EmpfangeneMail &)> &verarbeiten)
    {
        QString fehler;
        const auto uids = postfach.ungelesene(betreff, &fehler);
        if (!uids) {
            // Only a failed search ends the subject with false. Failures of single mails are named
            // inside the loop, and the answer is still true.
            nennen(fehler);
            return false;
        }
        for (const qint64 uid : *uids) {
            // New for each mail, so that a mail that cannot be fetched is not named with the
            // sender and subject of the one before it.
            EmpfangeneMail kopf;
            const auto roh = postfach.holen(uid, &fehler);
            if (!roh) {
                nichtEingelesen(kopf, uid, fehler);
                continue;
            }
            const auto mail = vz::office::mailZerlegen(*roh, &fehler, &kopf);
            if (!mail) {
                nichtEingelesen(kopf, uid, fehler);
                continue;
            }
            if (!betreffIst(mail->betreff, betreff))
                continue; // the server's search finds the subject inside longer ones
            verarbeiten(uid, *mail);
        }
        return true;
    }

    // Writes the attachments (all of them, or those ending in "XML"); on a
    // failure the files of this mail written so far are removed again.
    bool anhaengeAblegen(qint64 uid, const EmpfangeneMail &mail, bool nurXml)
    {
        // The paths written for this mail, kept so that a later failure can take them back: if the
        // third attachment fails, the first two are removed.
        QStringList geschrieben;
        for (const EmpfangeneMail::Anhang &a : mail.anhaenge) {
            // Tests the last three letters without a dot, after trimming and ignoring case:
            // "Liste.xml " is copied, "Liste.pdf" is not.
            if (nurXml && !a.dateiname.trimmed().endsWith(QLatin1String("XML"), Qt::CaseInsensitive))
                continue;
            QString fehler;
            const auto pfad = anhangAblegen(ordner, a.dateiname, a.daten, &fehler);
            if (!pfad) {
                // Files that cannot be removed are added to the same error text, so the mail is
                // still named in one line.
                for (const QString &p : geschrieben)
                    if (!QFile::remove(p))
                        fehler += QStringLiteral(" Die Datei %1 konnte nicht wieder entfernt werden.").arg(p);
                nichtEingelesen(mail, uid, fehler);
                return false;
            }
            glKommentar(*pfad);
            geschrieben.append(*pfad);
        }
        // Counted only when the whole mail succeeded; a mail whose files were taken back adds
        // nothing.
        r.dateien += int(geschrieben.size());
        return true;
    }

    // Makes at most one request from the mail body. The row is saved in a transaction by the
    // lambda `speichern`; counting, reporting and marking wait for its outcome.
    void textAnfrage(qint64 uid, const EmpfangeneMail &mail)
    {
        const int breite = std::max(1, int(ProjektUmgebung().number(QStringLiteral("setmemowidth"))));
        const KoerperAnfrage k = koerperLesen(mail.text, breite);
        // A mail without request text is marked read as well, otherwise it would be fetched again
        // on each run.
        if (!k.hatText()) {
            gelesen(mail, uid, QStringLiteral("ohne Anfragetext"));
            return;
        }
        // Claimed under the number lock on the mail's key and looked for again
        // under it: of two workstations reading this mailbox at once, the second
        // finds the first one's request and makes none.
        const QString schluessel = mailSchluessel(postfach.postfachName(), uid, mail.nachrichtId);
        qint64 nr = 0;
        bool schonDa = false;
        const QString alias = QStringLiteral("mailanfrage_auft");
        // Each early return leaves before t.commit(), so a failed step stores no request. `nr` and
        // `schonDa` are set by reference and tell the code below which of the two successful ends
        // was reached.
        const auto speichern = [&]() -> vz::db::Status {
            vz::db::Transaction t(session);
            if (!t.ok())
                return t.status();
            if (const vz::db::Status s = vz::db::lockNumbers(session, QStringLiteral("auft"),
                                                             {{QStringLiteral("mail_id"), schluessel}});
                !s)
                return s;
            const auto da = session.query(vz::db::Query(
                QStringLiteral("SELECT \"anfrage_nr\" FROM {auft} WHERE \"mail_id\" = ?"), {schluessel}));
            if (!da)
                return da.status();
            if (!da->rows.isEmpty()) {
                schonDa = true;
                nr = da->rows.front().value(0).toLongLong();
                return t.commit();
            }
            // Drawn only after the search for the key, so a mail that already has its request uses
            // up no number.
            auto n = vz::db::nextNumber(session, QStringLiteral("auft"), QStringLiteral("anfrage_nr"));
            if (!n)
                return n.status();
            nr = *n;
            auto c = session.use(QStringLiteral("auft"), alias);
            if (!c)
                return c.status();
            // The key is part of the same row as the request, so both are committed together and a
            // later search cannot find one without the other.
            const RowValues zeile{{QStringLiteral("anfrage_nr"), nr},
                                  {QStringLiteral("auft_nr"), k.auftNr},
                                  {QStringLiteral("auft_text"), k.text},
                                  {QStringLiteral("zusatz1"), k.zusatz1},
                                  {QStringLiteral("zusatz2"), k.zusatz2},
                                  {QStringLiteral("abam_nr"), k.abamNr},
                                  {QStringLiteral("datum"), vz::Clock::today()},
                                  {QStringLiteral("fertigdat"), k.fertigdat},
                                  {QStringLiteral("sort"), k.sort},
                                  {QStringLiteral("status"), status::Freigegeben},
                                  {QStringLiteral("mail_id"), schluessel}};
            const vz::db::Status s = (*c)->append(zeile);
            // Closed before the result is examined, so the alias is given back after a failed
            // append too.
            session.close(alias);
            if (!s)
                return s;
            return t.commit();
        };
        const vz::db::Status s = speichern();
        if (!s) {
            nichtEingelesen(mail, uid, QStringLiteral("die Anfrage konnte nicht gespeichert werden: ") + s.error().text);
            return;
        }
        // Reached when another workstation was faster, or when an earlier run saved the request
        // but could not mark the mail. It is not counted as new, but the marking is made up for.
        if (schonDa) {
            gelesen(mail, uid, QStringLiteral("die Anfrage %1 war schon angelegt").arg(nr));
            return;
        }
        // Marking comes last on purpose: a mail marked before a save that then fails would no
        // longer be among the unread ones, and its request would be lost.
        ++r.anfragen;
        gelesen(mail, uid, QStringLiteral("die Anfrage %1 wurde angelegt").arg(nr));
    }

    void laufen()
    {
        if (weg == QLatin1String("2")) {
            mails(kBetreffAnfrageDatei, [&](qint64 uid, const EmpfangeneMail &m) { anhaengeAblegen(uid, m, true); });
            return;
        }
        // The text mails are searched only when the first search worked, so an unreachable server
        // is named once and not once for each subject.
        if (!mails(kBetreffAnfrageDatei, [&](qint64 uid, const EmpfangeneMail &m) {
                if (anhaengeAblegen(uid, m, false))
                    gelesen(m, uid, QStringLiteral("ihre Anhänge liegen im Importordner"));
            }))
            return;
        mails(kBetreffAnfrageText, [&](qint64 uid, const EmpfangeneMail &m) { textAnfrage(uid, m); });
    }
};

} // namespace

// Works in two passes: first the body is split into lines of at most `memoBreite` characters, then
// each line is either assigned to a key or added to the text.
KoerperAnfrage koerperLesen(const QString &koerper, int memoBreite)
{
    KoerperAnfrage k;
    // A width of 0 would keep the cutting loop below from advancing; values under 1 count as 1.
    const int breite = std::max(1, memoBreite);
    QString text = koerper;
    // The pair is replaced before the single CR. The other way round, each CR LF would become two
    // line ends and put an empty line after every line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen;
    for (const QString &ganz : text.split(QLatin1Char('\n'))) {
        // The loop below yields nothing for an empty line, so it is added here; it is needed to
        // keep the blank lines within the text.
        if (ganz.isEmpty())
            zeilen.append(ganz);
        // With a width of 10, a line of 25 characters gives pieces of 10, 10 and 5.
        for (qsizetype i = 0; i < ganz.size(); i += breite)
            zeilen.append(ganz.mid(i, breite));
    }
    // Empty lines seen since the last line of text. They are held back until more text follows, so
    // trailing ones never reach the result.
    int leer = 0;
    for (const QString &zeile : zeilen) {
        const Eintrag *treffer = nullptr;
        // A key counts only at the very start of a line; with a blank before it the line is
        // ordinary text.
        for (const Eintrag &e : kSchluessel)
            if (zeile.startsWith(e.text, Qt::CaseInsensitive)) {
                treffer = &e;
                break;
            }
        if (!treffer) {
            // empty lines count only between lines of text
            if (zeile.trimmed().isEmpty()) {
                if (!k.text.isEmpty())
                    ++leer;
                continue;
            }
            // "A", two empty lines and "B" give "A", three CRs and "B": one CR for the line change
            // and one for each empty line.
            k.text = k.text.isEmpty() ? zeile : k.text + QString(leer + 1, QLatin1Char('\r')) + zeile;
            leer = 0;
            continue;
        }
        // Cut by the length of the key, so "auftrag= A-7 " gives "A-7". When a key occurs twice,
        // the later value replaces the earlier one.
        const QString wert = zeile.mid(treffer->text.size()).trimmed();
        switch (treffer->art) {
        case Schluessel::Verworfen:
            break;
        case Schluessel::Amt:
            k.abamNr = wert;
            break;
        case Schluessel::Zusatz1:
            k.zusatz1 = wert;
            break;
        case Schluessel::Auftrag:
            k.auftNr = wert;
            break;
        case Schluessel::Zusatz2:
            k.zusatz2 = wert;
            break;
        case Schluessel::Fertig:
            k.fertigdat = QDate::fromString(wert, QStringLiteral("dd.MM.yyyy"));
            break;
        case Schluessel::Einsatzort:
            k.sort = wert;
            break;
        case Schluessel::Text:
            // Replaces text gathered so far instead of adding to it. After a bare "TEXT=" the text
            // is empty again, so the next line starts it without a leading CR.
            k.text = wert;
            leer = 0;
            break;
        case Schluessel::Ende:
            // Whatever follows, such as a signature, is not looked at. A body without this key is
            // read to its end.
            return k;
        }
    }
    return k;
}

vz::office::ImapKonto imapKontoAusEinstellungen()
{
    vz::office::ImapKonto k;
    k.server = ProjektUmgebung().text("imap_serveraddress").trimmed();
    k.port = vz::office::imapPort(ProjektUmgebung().text("imap_serverport"));
    // Derived from the port just set, so the port has to be assigned first.
    k.sicherheit = vz::office::imapSicherheitFuerPort(k.port);
    k.benutzer = ProjektUmgebung().text("imap_user").trimmed();
    // Not trimmed, unlike the other texts, since blanks at its ends can belong to a password.
    k.passwort = ProjektUmgebung().text("imap_pw");
    const QString ordner = ProjektUmgebung().text("imap_folder").trimmed();
    k.ordner = ordner.isEmpty() ? QStringLiteral("INBOX") : ordner;
    return k;
}

EingangErgebnis mailAnfragenLesen(Session &session, vz::office::ImapPostfach &postfach, const QString &weg,
                                  const QString &importOrdner)
{
    Lauf lauf{session, postfach, weg.trimmed(), importOrdner, {}};
    // Inside an outer level a later rollback could take back requests whose mails are already
    // marked read.
    if (session.transactionLevel() > 0) {
        lauf.r.meldungen.append(QStringLiteral("Anfragen werden nur außerhalb einer Speicherung eingelesen."));
        return lauf.r;
    }
    glKommentar(kSuchen);
    lauf.laufen();
    // Clears the status line; laufen also returns here after a server failure, as failures are
    // collected as messages.
    glKommentar(QString());
    return lauf.r;
}

EingangErgebnis eingangLesen(Session &session, const std::function<bool(const QString &frage)> &frage)
{
    EingangErgebnis r;
    const QString weg = ProjektUmgebung().text("anfragenalsemail").trimmed();
    // `webauftrag` must be exactly "0" after trimming; an empty setting ends the intake as well.
    if (ProjektUmgebung().text("webauftrag").trimmed() != QLatin1String("0") || weg.isEmpty()
        || weg == QLatin1String("0"))
        return r;
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text("importpfad"));
    if (ordner.isEmpty()) {
        r.meldungen.append(QStringLiteral("Der Importordner der Anfragen (Einstellung importpfad) ist nicht erreichbar."));
        return r;
    }
    // With another way, for example "3", the mail step is skipped but the request files in the
    // folder are still offered.
    if (weg == QLatin1String("1") || weg == QLatin1String("2")) {
        const vz::office::ImapKonto konto = imapKontoAusEinstellungen();
        if (konto.server.isEmpty()) {
            r.meldungen.append(QStringLiteral("Es ist kein E-Mail-Server zum Lesen der Anfragen eingestellt "
                                              "(Einstellung imap_serveraddress)."));
        } else {
            vz::office::ImapPostfach postfach(konto);
            // Replaces `r` as a whole, which loses nothing because no message has been added on
            // this path.
            r = mailAnfragenLesen(session, postfach, weg, ordner);
        }
    }
    // Looked up after the mail step, so files just copied from mails are included. The question is
    // put only when there are files, and without a callback none are read.
    if (!anfrageDateien(ordner).isEmpty() && frage && frage(kFrage)) {
        const DateienErgebnis d = anfrageDateienEinlesen(session, ordner);
        r.eingelesen = d.eingelesen;
        // Appended, so the messages of the mail step stay in front.
        r.meldungen += d.meldungen;
    }
    return r;
}

} // namespace vz::anfr
