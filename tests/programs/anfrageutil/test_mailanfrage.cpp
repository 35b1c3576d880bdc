// Request mails: the body reader as a table, and the intake of both ways
// against the loopback IMAP server on both engines (stored rows, files in the
// import folder, read marks on the server, the lines named).

#include "tests/programs/bhtest.h"
#include "tests/support/gleichzeitig.h"
#include "tests/support/imapserver.h"
#include "tests/support/tempdir.h"

#include "platform/core/clock.h"
#include "platform/db/session.h"
#include "platform/office/imap.h"
#include "programs/anfrageutil/mailanfrage.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>

using namespace vz::db;
using namespace vz::anfr;
using vz::test::gleich;
using vz::test::text;

namespace {

// Plain TEST with no database or mail server: koerperLesen is called directly with a body and a
// width, so each reading rule can be pinned down by one table row.
TEST(KoerperLesen, KeysInOrderEndKeyMemoWidthAndNoText)
{
    // soll is filled by position, so the rows follow the member order of KoerperAnfrage: auftNr,
    // text, zusatz1, zusatz2, abamNr, fertigdat, sort. A member added or moved there shifts the
    // expected values here.
    struct Fall {
        const char *was;
        const char *koerper;
        int breite;
        KoerperAnfrage soll;
    };
    // Width case traced: at width 10 the first line splits into "TEXT=01234" and "56789ABCDE", the
    // second into ten x and "AUFTRAG=1". That last piece now starts with a key and sets auftNr to
    // "1", while the pieces without a known key join the text. "ZUSATZINFO1=0123456789" is cut
    // inside its key, so zusatz1 stays empty and "ZUSATZINFO", "1=01234567" and "89" become text.
    const Fall faelle[] = {
        {"every stored key, the dropped ones, case ignored, values trimmed",
         "ANFRAGE DATUM=28.12.2026\r\nKOSTENSTELLE=4711\r\namt/abteilung= 66 \r\nWIEDERVORLAGE=01.02.2027\r\n"
         "HAUSHALTSSTELLE=1.2.3\r\nZUSATZINFO1=Hausmeister Krause\r\nAUFTRAG=2026-0815\r\nZUSATZINFO2=Tel. 123\r\n"
         "OBJEKT=Schule\r\nFERTIG BIS=15.01.2027\r\nSTRASSE=Hauptstr.\r\nORT=Mitte\r\nEinsatzort=Turnhalle\r\n"
         "TEXT=Tür klemmt\r\n",
         255,
         {QStringLiteral("2026-0815"), QStringLiteral("Tür klemmt"), QStringLiteral("Hausmeister Krause"),
          QStringLiteral("Tel. 123"), QStringLiteral("66"), QDate(2027, 1, 15), QStringLiteral("Turnhalle")}},
        {"\"ANFRAGE DATUM=\" is no end; \"ANFRAGE=\" ends the body; lines without a key join the text by CR",
         "ANFRAGE DATUM=heute\nTEXT=erste\nzweite\n\ndritte\n\n\nANFRAGE=\nTEXT=danach\nZUSATZINFO1=danach", 255,
         {{}, QStringLiteral("erste\rzweite\r\rdritte"), {}, {}, {}, {}, {}}},
        {"a line longer than the memo width is cut; its rest is a line of its own (and may hold a key)",
         "TEXT=0123456789ABCDE\nxxxxxxxxxxAUFTRAG=1\nZUSATZINFO1=0123456789", 10,
         {QStringLiteral("1"), QStringLiteral("01234\r56789ABCDE\rxxxxxxxxxx\rZUSATZINFO\r1=01234567\r89"), {}, {}, {},
          {}, {}}},
        {"only keys: no text, no request; a date not dd.mm.yyyy stays empty",
         "\r\n  \r\nZUSATZINFO1=x\r\nFERTIG BIS=morgen\r\nTEXT=   \r\n", 255,
         {{}, QStringLiteral(""), QStringLiteral("x"), {}, {}, QDate(), {}}},
        {"text before the key, a later TEXT= replaces it", "Vorspann\nTEXT=eigentlich", 255,
         {{}, QStringLiteral("eigentlich"), {}, {}, {}, {}, {}}},
    };
    for (const Fall &f : faelle) {
        // Names the row in a failure message; without it the EXPECT lines below look the same for
        // every case.
        SCOPED_TRACE(f.was);
        const KoerperAnfrage k = koerperLesen(QString::fromUtf8(f.koerper), f.breite);
        EXPECT_EQ(k.auftNr, f.soll.auftNr);
        EXPECT_EQ(k.text, f.soll.text);
        EXPECT_EQ(k.zusatz1, f.soll.zusatz1);
        EXPECT_EQ(k.zusatz2, f.soll.zusatz2);
        EXPECT_EQ(k.abamNr, f.soll.abamNr);
        EXPECT_EQ(k.fertigdat, f.soll.fertigdat);
        EXPECT_EQ(k.sort, f.soll.sort);
        // Derived from the expected text instead of being a column of its own: a text of blanks
        // only counts as none, which is what keeps a body with only keys from becoming a request.
        EXPECT_EQ(k.hatText(), !f.soll.text.trimmed().isEmpty());
    }
}

// kopf holds extra header lines and must end in CRLF itself, because the CRLF appended after it is
// the empty line that ends the header. With an empty kopf that empty line follows MIME-Version
// directly.
QByteArray mail(const QByteArray &betreff, const QByteArray &koerper, const QByteArray &kopf = {})
{
    return "From: Anna Amt <anna@amt.example>\r\nTo: bauhof@stadt.example\r\nSubject: " + betreff
           + "\r\nDate: Mon, 28 Dec 2026 09:15:00 +0100\r\nMIME-Version: 1.0\r\n" + kopf + "\r\n" + koerper;
}

// A kopf passed in replaces the default Content-Type line entirely, so a caller who only wants to
// add a header has to repeat the Content-Type.
QByteArray textMail(const QByteArray &koerper, const QByteArray &kopf = "Content-Type: text/plain; charset=utf-8\r\n")
{
    return mail("KORVA Vazido Email-Anfrage", koerper, kopf);
}

// Smallest import file the tests need: number, status and a fixed text. "aus Datei" lets a test
// tell a row imported from a file from one made out of a mail body.
QByteArray anfrageDatei(int nr)
{
    return "<?xml version=\"1.0\"?><VFPData><curtemp><anfrage_nr>" + QByteArray::number(nr)
           + "</anfrage_nr><status>3</status><auft_text>aus Datei</auft_text></curtemp></VFPData>";
}

// A file-subject mail with the attachments given (name, content).
QByteArray dateiMail(const QList<std::pair<QByteArray, QByteArray>> &anhaenge)
{
    // Opens the multipart body with a text part, so the attachments are never the first part. The
    // boundary "G" has to match the one in the Content-Type header below.
    QByteArray k = "--G\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nsiehe Anhang\r\n";
    // The name goes unescaped into a quoted string, so a caller who wants one backslash in the
    // decoded name has to put two into the header, which is four in a C++ literal. The content is
    // sent as base64 and may hold any bytes.
    for (const auto &[name, daten] : anhaenge)
        k += "--G\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" + name
             + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + daten.toBase64() + "\r\n";
    // "--G--" closes the multipart. The subject differs from that of textMail, and it is the
    // subject that decides whether a mail is read for its body or for its attachments.
    return mail("KORVA Vazido Anfrage", k + "--G--\r\n", "Content-Type: multipart/mixed; boundary=\"G\"\r\n");
}

class MailAnfrage : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return {QStringLiteral("auft")}; }
    // The base setup may already have skipped or failed the test, and nothing below may run then,
    // hence the early return. The settings written here are those of way one; tests for other ways
    // overwrite single values afterwards.
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VAZIDO_REQUIRE_IMAP();
        // Fixed one day after the Date header that mail() writes (28 December), so a stored date
        // shows whether it came from the clock or from the mail.
        vz::Clock::setFixed(QDateTime(QDate(2026, 12, 29), QTime(8, 0)));
        const vz::test::ImapServer *s = vz::test::imapServer();
        // Only the name is set here; the folder is not created. Way one and way two therefore also
        // cover a first reading with no import folder yet.
        ordner = tmp.path() + QStringLiteral("/IMPORT");
        env.set(QStringLiteral("webauftrag"), QStringLiteral("0"));
        env.set(QStringLiteral("anfragenalsemail"), QStringLiteral("1"));
        // The setting carries a trailing slash while ordner does not, since importiert() appends
        // subfolders such as "/verarbeitet" to it.
        env.set(QStringLiteral("importpfad"), ordner + u'/');
        env.set(QStringLiteral("imap_serveraddress"), QStringLiteral("127.0.0.1"));
        env.set(QStringLiteral("imap_serverport"), QString::number(s->port));
        env.set(QStringLiteral("imap_user"), s->benutzer);
        env.set(QStringLiteral("imap_pw"), s->passwort);
        env.set(QStringLiteral("imap_folder"), s->ordner);
        makeCurrent(form());
    }
    void TearDown() override
    {
        // The fixed clock is global state, so it is put back here and does not reach tests that
        // run later in the same process.
        vz::test::restoreTestClock();
        BhTest::TearDown();
    }
    EingangErgebnis lesen(bool importieren)
    {
        return eingangLesen(form(), [&](const QString &frage) {
            fragen.append(frage);
            return importieren;
        });
    }
    QString feld(const char *name, const Condition &wo)
    {
        // value(0) takes the first matching row and gives an invalid value when there is none, so
        // a missing row and an empty field both come back as an empty string. Trimming removes the
        // blanks a fixed-width column may pad with.
        return gespeichert(QStringLiteral("auft"), QString::fromLatin1(name), wo).value(0).toString().trimmed();
    }
    // One read mark per mail in the order the server helper lists them; tests compare by position,
    // so the order in which mails are stored matters.
    QList<bool> gelesen()
    {
        QList<bool> out;
        for (const auto &m : vz::test::imapMails())
            out.append(m.gelesen);
        return out;
    }
    QStringList importiert(const QString &unter = {})
    {
        // Lists files only, sorted by name, so the subfolder for processed files does not show up.
        // A folder that does not exist gives an empty list.
        return QDir(ordner + unter).entryList(QDir::Files, QDir::Name);
    }

    vz::test::TempDir tmp;
    QString ordner;
    QStringList fragen;
};

TEST_P(MailAnfrage, WayOneRequestsFromBodiesAndFilesFromAttachmentsReadAfterwards)
{
    // An existing request with number 41 makes the expected new numbers 42 and 43 and shows that
    // numbering continues from the stored rows.
    speichern(QStringLiteral("auft"), {{{QStringLiteral("anfrage_nr"), 41}, {QStringLiteral("status"), 7}}});
    // Declared as base64 but holding characters outside its alphabet, so decoding has to fail and
    // the mail must be reported rather than stored with a damaged text.
    const QByteArray kaputt = textMail("@@@ kein base64 @@@\r\n",
                                       "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n");
    // The order matches the read marks checked further down. In the quoted-printable mail
    // "TEXT=3DBaum" decodes to "TEXT=Baum", and =E4 and =DF are ä and ß in ISO-8859-1, so the key
    // is found only if transfer encoding and character set are undone before the body is read.
    const QList<QByteArray> mails = {
        textMail("AMT/ABTEILUNG=66\r\nZUSATZINFO1=Hausmeister\r\nFERTIG BIS=15.01.2027\r\nEINSATZORT=Marktplatz\r\n"
                 "TEXT=Laterne defekt\r\nMast 4\r\nANFRAGE=\r\nZUSATZINFO2=nicht mehr\r\n"),
        textMail("ZUSATZINFO1=nur Schlüssel\r\n"),
        textMail("TEXT=3DBaum f=E4llt auf Stra=DFe\r\n",
                 "Content-Type: text/plain; charset=iso-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n"),
        dateiMail({{"../../AN70.xml", anfrageDatei(70)}, {"AN70.xml", anfrageDatei(71)}, {"C:\\\\temp\\\\Foto.jpg", "JPG"}}),
        kaputt,
        mail("Newsletter", "TEXT=keine Anfrage\r\n"),
        // a sender and a subject from outside with line breaks in them
        "From: =?utf-8?q?Eve=0D=0AZeile_zwei?= <eve@x.example>\r\n"
        "Subject: =?utf-8?q?KORVA_Vazido_Email-Anfrage=0A?=\r\nDate: Mon, 28 Dec 2026 10:00:00 +0100\r\n"
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=x-klingonisch\r\n\r\nTEXT=x\r\n",
        dateiMail({{"", "ohne Namen"}}),
    };
    for (const QByteArray &m : mails)
        ASSERT_TRUE(vz::test::imapMailAblegen(m));

    // Declining the import leaves the copied files in the folder, so this reading shows the mail
    // half alone and the second one below the file half.
    const EingangErgebnis r = lesen(false);
    const QString alle = r.meldungen.join(u'\n');
    // Only the first and third mail give requests: the second has keys but no text, the others are
    // file mails, undecodable or not addressed to the intake by their subject.
    EXPECT_EQ(r.anfragen, 2) << alle.toStdString();
    EXPECT_EQ(r.dateien, 3);
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Es sind aktuelle E-Mail-Anfragen vorhanden!\rWollen Sie diese jetzt importieren?")});

    // two requests, numbered after the highest held, each with its own values
    const Condition laterne = Condition::eq(QStringLiteral("zusatz1"), QStringLiteral("Hausmeister"));
    const Condition baum = Condition::eq(QStringLiteral("auft_text"), QStringLiteral("Baum fällt auf Straße"));
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("anfrage_nr")).size(), 3);
    const QStringList nummern{feld("anfrage_nr", laterne), feld("anfrage_nr", baum)};
    // Either assignment of the two numbers is accepted, so the test does not depend on the order
    // in which the mails are read.
    EXPECT_TRUE(nummern == QStringList({QStringLiteral("42"), QStringLiteral("43")})
                || nummern == QStringList({QStringLiteral("43"), QStringLiteral("42")}))
        << nummern.join(u',').toStdString();
    EXPECT_EQ(feld("auft_text", laterne), QStringLiteral("Laterne defekt\rMast 4"));
    EXPECT_EQ(feld("abam_nr", laterne), QStringLiteral("66"));
    EXPECT_EQ(feld("sort", laterne), QStringLiteral("Marktplatz"));
    // ZUSATZINFO2 stands after the "ANFRAGE=" line in this mail and must not be taken any more.
    EXPECT_EQ(feld("zusatz2", laterne), QString());
    EXPECT_EQ(feld("status", laterne), QStringLiteral("3"));
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("fertigdat"), laterne), QList<QVariant>{QDate(2027, 1, 15)});
    // The date of the request is the day of reading, 29 December from the fixed clock, not the 28
    // December of the mail's Date header.
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("datum"), baum), QList<QVariant>{QDate(2026, 12, 29)});
    EXPECT_EQ(feld("zusatz1", baum), QString()) << "values start empty for each mail";
    // A body without FERTIG BIS leaves a null date in the row, and nothing carried over from the
    // other mail's 15 January.
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("fertigdat"), baum), QList<QVariant>{QDate()});

    // the attachments under their base names, none over another
    EXPECT_EQ(importiert(), (QStringList{QStringLiteral("AN70.xml"), QStringLiteral("AN70_1.xml"), QStringLiteral("Foto.jpg")}));
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());

    // read: the two requests, the key-only body, the file mail; the rest stays unread
    EXPECT_EQ(gelesen(), (QList<bool>{true, true, true, true, false, false, false, false}));
    // One fragment for each of the three mails that could not be taken. The newsletter is unread
    // as well but not named, since its subject is none the intake looks for.
    for (const char *teil :
         {"Die E-Mail von Anna Amt <anna@amt.example> mit dem Betreff \"KORVA Vazido Email-Anfrage\" vom Mon, 28 Dec "
          "2026 09:15:00 +0100 wurde nicht eingelesen und bleibt ungelesen: Der Text der E-Mail ist fehlerhaft kodiert.",
          "Zeichensatz \"x-klingonisch\"", "Ein Anhang hat keinen Dateinamen."})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(teil))) << teil << "\n" << alle.toStdString();
    EXPECT_EQ(r.meldungen.size(), 3) << alle.toStdString();
    // Sender and subject of one mail carry encoded line breaks. They must not survive into a
    // message, or a mail could forge further lines there.
    for (const QString &zeile : r.meldungen)
        EXPECT_FALSE(zeile.contains(u'\n') || zeile.contains(u'\r')) << zeile.toStdString();
    // CR and LF in the sender become one blank each, hence the two blanks after "Eve"; the line
    // feed at the end of the subject is gone altogether.
    EXPECT_TRUE(alle.contains(QStringLiteral("Die E-Mail von Eve  Zeile zwei <eve@x.example> mit dem Betreff "
                                             "\"KORVA Vazido Email-Anfrage\" vom Mon, 28 Dec 2026 10:00:00 +0100")))
        << alle.toStdString();
    EXPECT_TRUE(logbuch().join(u'\n').contains(QStringLiteral("fehlerhaft kodiert")));
    EXPECT_FALSE(alle.contains(vz::test::imapServer()->passwort));

    // the next opening: nothing again from the mails read; the files imported now
    const EingangErgebnis zweite = lesen(true);
    EXPECT_EQ(zweite.anfragen, 0);
    EXPECT_EQ(zweite.dateien, 0);
    EXPECT_EQ(zweite.eingelesen, 2) << zweite.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(feld("auft_text", gleich("anfrage_nr", 70)), QStringLiteral("aus Datei"));
    EXPECT_EQ(feld("auft_text", gleich("anfrage_nr", 71)), QStringLiteral("aus Datei"));
    EXPECT_EQ(importiert(), QStringList{QStringLiteral("Foto.jpg")});
    EXPECT_EQ(importiert(QStringLiteral("/verarbeitet")),
              (QStringList{QStringLiteral("AN70.xml"), QStringLiteral("AN70_1.xml")}));
}

TEST_P(MailAnfrage, WayTwoCopiesOnlyXmlAttachmentsAndLeavesMailsUnread)
{
    env.set(QStringLiteral("anfragenalsemail"), QStringLiteral("2"));
    // Three names for the filter: "AN80.XML" shows that case does not matter, "Plan.pdf" is left
    // out, and "/tmp/xml" has the base name "xml", which is accepted although it has no dot.
    ASSERT_TRUE(vz::test::imapMailAblegen(dateiMail({{"AN80.XML", anfrageDatei(80)}, {"Plan.pdf", "%PDF"},
                                                     {"/tmp/xml", "kein Punkt"}})));
    ASSERT_TRUE(vz::test::imapMailAblegen(textMail("TEXT=über den Text-Weg\r\n")));

    const EingangErgebnis r = lesen(false);
    EXPECT_EQ(r.dateien, 2) << r.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(r.anfragen, 0) << "body requests are not read on this way";
    EXPECT_EQ(importiert(), (QStringList{QStringLiteral("AN80.XML"), QStringLiteral("xml")}));
    EXPECT_EQ(gelesen(), (QList<bool>{false, false}));
    EXPECT_TRUE(gespeichert(QStringLiteral("auft"), QStringLiteral("anfrage_nr")).isEmpty());

    // the mail stays unread, so the next opening copies its files again,
    // beside the ones there
    const EingangErgebnis wieder = lesen(true);
    // Both copies of AN80.XML, the one left by the first reading and the new one, are imported,
    // which makes 2. The files "xml" and "xml_1" are copied too but not imported, so they remain
    // in the folder.
    EXPECT_EQ(wieder.dateien, 2);
    EXPECT_EQ(wieder.eingelesen, 2);
    EXPECT_EQ(importiert(), (QStringList{QStringLiteral("xml"), QStringLiteral("xml_1")}));
    EXPECT_EQ(feld("auft_text", gleich("anfrage_nr", 80)), QStringLiteral("aus Datei"));
}

// A request row the database refuses: the mail stays unread and is named; a
// later reading takes it once the save goes through.
TEST_P(MailAnfrage, ReadMarkOnlyAfterTheCommit)
{
    ASSERT_TRUE(vz::test::imapMailAblegen(textMail("TEXT=Gully verstopft\r\n")));
    // Makes the database refuse the INSERT, so the failure comes at the save, after the mail has
    // been fetched and read.
    ablehnen(QStringLiteral("auft"), QStringLiteral("INSERT"));
    const EingangErgebnis r = lesen(false);
    EXPECT_EQ(r.anfragen, 0);
    // A mark set before the commit would lose the request: no row would exist, and the next
    // reading would pass over the mail.
    EXPECT_EQ(gelesen(), QList<bool>{false});
    ASSERT_EQ(r.meldungen.size(), 1);
    EXPECT_TRUE(r.meldungen.front().contains(QStringLiteral("bleibt ungelesen: die Anfrage konnte nicht gespeichert werden")))
        << r.meldungen.front().toStdString();
    EXPECT_TRUE(gespeichert(QStringLiteral("auft"), QStringLiteral("anfrage_nr")).isEmpty());
    EXPECT_TRUE(logbuch().join(u'\n').contains(QStringLiteral("nicht gespeichert werden")));
}

// Without a server: one line, and the files still offered; under other
// settings nothing happens at all.
TEST_P(MailAnfrage, SettingsDecideWhatRuns)
{
    ASSERT_TRUE(vz::test::imapMailAblegen(textMail("TEXT=bleibt liegen\r\n")));
    // The import folder has to exist before the first reading here, as a file is placed in it by
    // hand.
    QDir().mkpath(ordner);
    tmp.write(QStringLiteral("IMPORT/AN90.xml"), anfrageDatei(90));

    // Each switch is tried alone: first webauftrag stops the intake while anfragenalsemail still
    // asks for it, then the other way round.
    env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
    EXPECT_TRUE(lesen(true).meldungen.isEmpty());
    env.set(QStringLiteral("webauftrag"), QStringLiteral("0"));
    env.set(QStringLiteral("anfragenalsemail"), QStringLiteral("0"));
    EXPECT_TRUE(lesen(true).meldungen.isEmpty());
    // Neither reading asked a question although AN90.xml was waiting, so the settings switch off
    // the file import along with the mails.
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_TRUE(gespeichert(QStringLiteral("auft"), QStringLiteral("anfrage_nr")).isEmpty());

    env.set(QStringLiteral("anfragenalsemail"), QStringLiteral("1"));
    env.set(QStringLiteral("imap_serveraddress"), QString());
    // A missing server address costs only the mail half: one message, then the question and the
    // import of AN90.xml still follow.
    const EingangErgebnis r = lesen(true);
    EXPECT_EQ(r.meldungen, QStringList{QStringLiteral("Es ist kein E-Mail-Server zum Lesen der Anfragen eingestellt "
                                                      "(Einstellung imap_serveraddress).")});
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_EQ(r.eingelesen, 1);
    EXPECT_EQ(gelesen(), QList<bool>{false});

    env.set(QStringLiteral("imap_serveraddress"), QStringLiteral("127.0.0.1"));
    // A wrong password must be reported as a refused login, with the password itself in neither
    // the message nor the log.
    env.set(QStringLiteral("imap_pw"), QStringLiteral("falsch-Geheim"));
    const EingangErgebnis falsch = lesen(false);
    ASSERT_EQ(falsch.meldungen.size(), 1);
    EXPECT_TRUE(falsch.meldungen.front().contains(QStringLiteral("hat die Anmeldung abgelehnt")));
    EXPECT_FALSE(falsch.meldungen.front().contains(QStringLiteral("falsch-Geheim")));
    EXPECT_FALSE(logbuch().join(u'\n').contains(QStringLiteral("falsch-Geheim")));
}

// ---- two workstations read one mailbox at once

const QString kPraefix = QStringLiteral("VAZIDO_MAILANFRAGE");

// Work of one child process, standing for one workstation. It does not go through the fixture's
// SetUp, so it builds its own settings, session and mail account from environment variables that
// the parent test fills in.
int kindLiest(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("1"));
    const auto s = vz::test::kindSitzung(kPraefix, 60 * 1000);
    if (!s)
        return 2;
    vz::office::ImapKonto konto;
    konto.server = QStringLiteral("127.0.0.1");
    konto.port = qEnvironmentVariableIntValue("VAZIDO_MAILANFRAGE_PORT");
    konto.sicherheit = vz::office::ImapSicherheit::StartTlsWennAngeboten;
    konto.benutzer = qEnvironmentVariable("VAZIDO_MAILANFRAGE_BENUTZER");
    konto.passwort = qEnvironmentVariable("VAZIDO_MAILANFRAGE_PASSWORT");
    konto.ordner = qEnvironmentVariable("VAZIDO_MAILANFRAGE_POSTFACH");
    vz::office::ImapPostfach postfach(konto);
    // Session and mailbox object are ready before this wait, so once released the children go
    // straight into reading and their work overlaps as closely as possible.
    vz::test::kindBereitUndWarten(kPraefix);
    // Calls the mail half directly, without the import question of eingangLesen, which nobody
    // could answer in a child. "1" is the way that turns bodies into requests.
    const EingangErgebnis r = mailAnfragenLesen(*s, postfach, QStringLiteral("1"),
                                                qEnvironmentVariable("VAZIDO_MAILANFRAGE_IMPORT"));
    // The parent reads the count before the first '|' as a number; the messages after it only
    // serve its failure output.
    out << r.anfragen << '|' << r.meldungen.join(QStringLiteral(" / ")) << '\n';
    setProjektUmgebung(nullptr);
    return 0;
}

// Registered during static initialisation, so it is in place before the tests run, in the parent
// as in a child. kPraefix has to be defined above it, because objects of one source file are
// initialised in order of definition. GoogleTest takes ownership of the object, and the pointer
// exists only to hold the registration.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindLiest));

// Both list the same unread mails before either marks one read; under the
// mail's claim each mail gives one request, whoever writes it.
TEST_P(MailAnfrage, TwoWorkstationsReadingOneMailboxMakeOneRequestPerMail)
{
    // Keep this below 10: the stored texts are sorted as strings while the expected list is built
    // by counting, and "Schaden 10" would sort before "Schaden 2".
    const int anzahl = 6;
    for (int i = 1; i <= anzahl; ++i)
        ASSERT_TRUE(vz::test::imapMailAblegen(textMail("TEXT=Schaden " + QByteArray::number(i) + "\r\n")));
    const vz::test::ImapServer *server = vz::test::imapServer();
    // The children share this test's database and mailbox; the names of the variables inserted
    // here have to match those kindLiest reads.
    QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    e.insert(QStringLiteral("VAZIDO_MAILANFRAGE_PORT"), QString::number(server->port));
    e.insert(QStringLiteral("VAZIDO_MAILANFRAGE_BENUTZER"), server->benutzer);
    e.insert(QStringLiteral("VAZIDO_MAILANFRAGE_PASSWORT"), server->passwort);
    e.insert(QStringLiteral("VAZIDO_MAILANFRAGE_POSTFACH"), server->ordner);
    e.insert(QStringLiteral("VAZIDO_MAILANFRAGE_IMPORT"), ordner);
    // The pattern contains the instantiation prefix "Engines" and the suite name, so renaming
    // either has to be followed here.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, QStringLiteral("Engines/MailAnfrage.*"), e);
    ASSERT_EQ(aus.size(), 2);
    int angelegt = 0;
    // Only the sum is fixed, as 6 and 0 is as good a split as 3 and 3.
    for (const QString &a : aus)
        angelegt += a.section(u'|', 0, 0).toInt();
    EXPECT_EQ(angelegt, anzahl) << aus.join(QStringLiteral(" // ")).toStdString();
    QStringList texte;
    // The rows are compared as well as the counts, since a sum of 6 would not show one mail stored
    // twice and another left out.
    for (const QVariant &t : gespeichert(QStringLiteral("auft"), QStringLiteral("auft_text")))
        texte.append(t.toString().trimmed());
    texte.sort();
    QStringList soll;
    for (int i = 1; i <= anzahl; ++i)
        soll.append(QStringLiteral("Schaden %1").arg(i));
    EXPECT_EQ(texte.join(u',').toStdString(), soll.join(u',').toStdString()) << "one request per mail";
    EXPECT_EQ(gelesen(), QList<bool>(anzahl, true));
}

// A mail whose request another workstation wrote before this one's claim
// (its read mark not yet set): no second request, the mail is marked read.
TEST_P(MailAnfrage, AMailWithItsRequestStoredMakesNoSecond)
{
    // The Message-ID is given so that the test can compute the mail's key itself; because kopf
    // replaces the default, the Content-Type is repeated.
    ASSERT_TRUE(vz::test::imapMailAblegen(textMail("TEXT=Ampel aus\r\n", "Message-ID: <a1@amt.example>\r\n"
                                                                           "Content-Type: text/plain; charset=utf-8\r\n")));
    vz::office::ImapPostfach postfach(imapKontoAusEinstellungen());
    QString fehler;
    const auto uids = postfach.ungelesene(kBetreffAnfrageText, &fehler);
    ASSERT_TRUE(uids && uids->size() == 1) << fehler.toStdString();
    // Built from the same three parts as in the intake: mailbox name, UID on the server and the
    // Message-ID without its angle brackets. If one differed, the row stored below would not be
    // recognised as this mail's request.
    const QString schluessel = mailSchluessel(postfach.postfachName(), uids->front(), QStringLiteral("a1@amt.example"));
    // Puts the database into the state left by a workstation that has committed the request but
    // not yet marked the mail.
    speichern(QStringLiteral("auft"), {{{QStringLiteral("anfrage_nr"), 5}, {QStringLiteral("status"), 3},
                                        {QStringLiteral("mail_id"), schluessel}}});
    const EingangErgebnis r = lesen(false);
    EXPECT_EQ(r.anfragen, 0) << r.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(gespeichert(QStringLiteral("auft"), QStringLiteral("anfrage_nr")), QList<QVariant>{5});
    // Marking the mail read finishes what the other workstation had left open; otherwise it would
    // come up again at every reading.
    EXPECT_EQ(gelesen(), QList<bool>{true});

    // another mail of the same body is a request of its own, keyed by its mail
    ASSERT_TRUE(vz::test::imapMailAblegen(textMail("TEXT=Ampel aus\r\n")));
    // Same text but a different UID and no Message-ID, so the key differs and the mail counts as
    // new. It gets number 6, one above the stored 5.
    EXPECT_EQ(lesen(false).anfragen, 1);
    const QList<QVariant> schluessel2 = gespeichert(QStringLiteral("auft"), QStringLiteral("mail_id"), gleich("anfrage_nr", 6));
    ASSERT_EQ(schluessel2.size(), 1);
    EXPECT_EQ(schluessel2.front().toString().trimmed().size(), 40);
    EXPECT_NE(schluessel2.front().toString().trimmed(), schluessel);
}

// The key of a request's mail: the same for the same mailbox, UID and
// Message-ID on every workstation, another when any of them differs.
TEST(MailSchluessel, MailboxUidAndMessageIdEachCount)
{
    const QString a = mailSchluessel(QStringLiteral("bauhof@mail:993/INBOX"), 7, QStringLiteral("x1@amt"));
    EXPECT_EQ(a.size(), 40);
    // Blanks around the Message-ID do not change the key, so differences in how a header is cut
    // cannot split one mail into two requests.
    EXPECT_EQ(a, mailSchluessel(QStringLiteral("bauhof@mail:993/INBOX"), 7, QStringLiteral(" x1@amt ")));
    EXPECT_NE(a, mailSchluessel(QStringLiteral("bauhof@mail:993/Anfragen"), 7, QStringLiteral("x1@amt")));
    EXPECT_NE(a, mailSchluessel(QStringLiteral("bauhof@mail:993/INBOX"), 8, QStringLiteral("x1@amt")));
    EXPECT_NE(a, mailSchluessel(QStringLiteral("bauhof@mail:993/INBOX"), 7, QStringLiteral("x2@amt")));
    // A mail without a Message-ID still gets a key, from mailbox and UID, and it differs from the
    // key with one.
    EXPECT_NE(a, mailSchluessel(QStringLiteral("bauhof@mail:993/INBOX"), 7, QString()));
}

// Runs every TEST_P of the fixture once per engine, so the claim and the numbering are tested on
// both databases.
INSTANTIATE_TEST_SUITE_P(Engines, MailAnfrage, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
