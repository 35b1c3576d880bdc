// The word-processor hand-over: the command texts each family queues, the
// start sequences with the word processor of this system and the desktop,
// failures, and the dispatcher.

#include "platform/office/textdokument.h"
#include "platform/ui/desktop.h"
#include "platform/ui/interaction.h"
#include "programs/glutil/gltv.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using vz::office::TextDokument;
using vz::ui::RecordingDesktop;

namespace {

// Lies in an unnamed namespace, so it does not clash at link time with a helper of the same name
// in another test. The tests use it to compare whole files byte by byte.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GlTv : public ::testing::Test {
protected:
    void SetUp() override
    {
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), dir.path() + u'/');
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        QDir(dir.path()).mkpath(QStringLiteral("temp"));
        // Filled or read-only copies are put here. Several tests check this folder to see whether
        // a copy was made or left behind.
        env.set(QStringLiteral("tvtemppfad"), dir.file(QStringLiteral("temp")) + u'/');
        ui.install();
        desk.install();
    }
    // env is a member, so the registered pointer must be withdrawn before it is destroyed.
    void TearDown() override { setProjektUmgebung(nullptr); }

    // Chooses the word processor by setting tvname. The texts depend on it at the moment of
    // queueing, so it has to be called before the tv procedures. Tests that leave it out get the
    // same texts as WW8.
    void familie(const char *name) { env.set(QStringLiteral("tvname"), QString::fromLatin1(name)); }

    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out << s.box.text;
        return out;
    }

    // A letter: "Sehr geehrte [ANREDE]," and "Betreff: [BETREFF]".
    QString brief(const QString &name)
    {
        TextDokument d;
        d.einfuegen(QStringLiteral("Sehr geehrte "));
        // The bookmark has no text of its own. What is inserted there later lands between the
        // greeting and the comma, as in "Sehr geehrte WW6,".
        d.textmarkeSetzen(QStringLiteral("ANREDE"));
        d.endeZeile();
        d.einfuegen(QStringLiteral(","));
        d.absatz();
        d.einfuegen(QStringLiteral("Betreff: "));
        d.textmarkeSetzen(QStringLiteral("BETREFF"));
        const QString pfad = dir.file(name);
        QString f;
        // The ending of the name decides the kind: brief.dotx becomes a template, brief.doc and
        // nur lesen.docx become documents. A failure is reported without ending the test, since a
        // function with a return value cannot use ASSERT.
        EXPECT_TRUE(d.schreiben(pfad, name.endsWith(QLatin1String("dotx")) ? TextDokument::Art::Vorlage
                                                                           : TextDokument::Art::Dokument,
                                &f))
            << f.toStdString();
        return pfad;
    }

    static QString text(const QString &pfad)
    {
        // Paragraphs come back separated by \n, with one after the last paragraph as well, which
        // the expected texts below take into account.
        TextDokument d;
        QString f;
        EXPECT_TRUE(TextDokument::lesen(pfad, &d, &f)) << f.toStdString();
        return d.text();
    }

    static QStringList fett(const QString &pfad)
    {
        TextDokument d;
        TextDokument::lesen(pfad, &d, nullptr);
        // Neighbouring bold pieces come back as one entry, so a text that was inserted in two
        // parts can be compared as a whole.
        return d.fetteTexte();
    }

    QList<QUrl> urls(const QStringList &dateien)
    {
        QList<QUrl> out;
        for (const QString &d : dateien)
            out << QUrl::fromLocalFile(d);
        return out;
    }

    vz::test::TempDir dir;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    // Tests that go through several families install a further recorder in an inner scope, so that
    // each family starts with an empty list of URLs.
    RecordingDesktop desk;
};

} // namespace

TEST_F(GlTv, EachFamilyQueuesItsCommandTexts)
{
    // Has to exist, because the commands to open or insert a file are queued only for files that
    // are there.
    const QString datei = dir.write(QStringLiteral("baustein.docx"), "PK");
    struct Fall {
        std::function<void(QStringList &)> queue;
        // Expected for WW7 and for WW6, which share the German command language. WW8 takes the
        // English one and may pack several commands into one entry: tvMarkieren gives three
        // entries here and a single one there.
        QStringList ww7;
        QStringList ww8;
    };
    // Blanks and mixed case show which procedures normalise the bookmark name. Most turn it into
    // ANREDE, but tvTabelleZeileLoeschen and tvAnfangZeile put it into the text unchanged.
    const QString m = QStringLiteral(" Anrede ");
    // Counts are rounded to whole numbers, with halves going away from zero: 2.6 gives 3, -2.5
    // gives -3 and 0.4 gives 0. A count of 0 is still queued. An empty list means that the call
    // queues nothing, as tvEndeDokument does when its last argument is false.
    const QList<Fall> faelle{
        {[&](QStringList &q) { tvFettEin(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then Fett 1]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 1]")}},
        {[&](QStringList &q) { tvFettAus(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then Fett 0]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 0]")}},
        {[&](QStringList &q) { tvTabZeile(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then SendKeys \"{Tab}\"]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then SendKeys \"{Tab}\"]")}},
        {[&](QStringList &q) { tvRueck(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then SendKeys \"{Rück}\"]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then SendKeys \"{Rück}\"]")}},
        {[&](QStringList &q) { tvAbsatz(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then EinfügenAbsatz]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then InsertPara]")}},
        {[&](QStringList &q) { tvGehezuMarke(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then BearbeitenGeheZu .Ziel = \"ANREDE\"]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then EditGoTo .Destination = \"ANREDE\"]")}},
        {[&](QStringList &q) { tvLoeschenMarke(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then BearbeitenTextmarke .Name = \"ANREDE\", .Löschen]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then EditBookmark .Name = \"ANREDE\", .Delete]")}},
        {[&](QStringList &q) { tvFeldMarkieren(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then MarkierungAktuellSatz]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then SelectCurSentence]")}},
        {[&](QStringList &q) { tvTabelleZeileLoeschen(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\" Anrede \") then TabelleZeileLöschen]")},
         {QStringLiteral("[if ExistingBookmark(\" Anrede \") then TableDeleteRow]")}},
        {[&](QStringList &q) { tvAnfangZeile(q, m); },
         {QStringLiteral("[if TextmarkeVorhanden(\" Anrede \") then BeginnZeile]")},
         {QStringLiteral("[if ExistingBookmark(\" Anrede \") then StartOfLine]")}},
        {[&](QStringList &q) { tvEinfuegenSeitenumbruch(q, QStringLiteral("S")); },
         {QStringLiteral("[if TextmarkeVorhanden(\"S\") then EinfügenSeitenwechsel]")},
         {QStringLiteral("[if ExistingBookmark(\"S\") then InsertPageBreak]")}},
        {[&](QStringList &q) { tvEndeDokument(q, QStringLiteral("S"), false); }, {}, {}},
        {[&](QStringList &q) { tvZeichenLinks(q, QStringLiteral("s"), 2.6); },
         {QStringLiteral("[if TextmarkeVorhanden(\"s\") then ZeichenLinks 3]")},
         {QStringLiteral("[if ExistingBookmark(\"s\") then CharLeft 3]")}},
        {[&](QStringList &q) { tvZeilenRunter(q, QStringLiteral("s"), -2.5); },
         {QStringLiteral("[if TextmarkeVorhanden(\"s\") then ZeileUnten -3]")},
         {QStringLiteral("[if ExistingBookmark(\"s\") then LineDown -3]")}},
        {[&](QStringList &q) { tvZeichenHoch(q, QStringLiteral("s"), 0.4); },
         {QStringLiteral("[if TextmarkeVorhanden(\"s\") then ZeileOben 0]")},
         {QStringLiteral("[if ExistingBookmark(\"s\") then CharUp 0]")}},
        {[&](QStringList &q) { tvZeichenLoeschen(q, QStringLiteral("s"), 1); },
         {QStringLiteral("[if TextmarkeVorhanden(\"s\") then BearbeitenLöschen 1]")},
         {QStringLiteral("[if ExistingBookmark(\"s\") then EditClear 1]")}},
        {[&](QStringList &q) { tvEinfuegenMarke(q, m); },
         {QStringLiteral("[BearbeitenTextmarke .Name = \"ANREDE\", .Hinzufügen]")},
         {QStringLiteral("[EditBookmark .Name = \"ANREDE\", .Add]")}},
        {[&](QStringList &q) {
             // Without an argument the field codes are switched on; false gives the same command
             // with 0.
             tvFelderAnsicht(q);
             tvFelderAnsicht(q, false);
         },
         {QStringLiteral("[AnsichtFeldfunktionen 1]"), QStringLiteral("[AnsichtFeldfunktionen 0]")},
         {QStringLiteral("[ViewFieldCodes 1]"), QStringLiteral("[ViewFieldCodes 0]")}},
        {[&](QStringList &q) {
             tvSDSteuersatz(q, QStringLiteral("kopf.txt"));
             tvSDDatensatz(q, QStringLiteral("daten.txt"));
             tvSeriendruckInDokument(q);
         },
         {QStringLiteral("[SeriendruckÖffnenSteuersatzQuelle .Name = \"kopf.txt\"]"),
          QStringLiteral("[SeriendruckÖffnenDatenQuelle .Name = \"daten.txt\"]"), QStringLiteral("[SeriendruckInDokument]")},
         {QStringLiteral("[MailMergeOpenHeaderSource .Name = \"kopf.txt\"]"),
          QStringLiteral("[MailMergeOpenDataSource .Name = \"daten.txt\"]"), QStringLiteral("[MailMergeToDoc]")}},
        {[&](QStringList &q) {
             tvMakroAusfuehren(q, QStringLiteral(" Drucken "));
             // The false flag suppresses the command altogether, so the name Nie must not turn up
             // in the queue.
             tvMakroAusfuehren(q, QStringLiteral("Nie"), false);
         },
         {QStringLiteral("[ExtrasMakro .name=\"Drucken\", .ausführen]")},
         {QStringLiteral("[ToolsMacro name:=\"Drucken\", run:=1]")}},
        {[&](QStringList &q) {
             // Five calls give two texts: the two missing files and the call with false leave
             // nothing behind. The first text also shows the path trimmed.
             tvDateiOeffnen(q, QStringLiteral(" %1 ").arg(datei));
             tvDateiOeffnen(q, dir.file(QStringLiteral("fehlt.docx")));
             tvDateiEinfuegen(q, datei);
             tvDateiEinfuegen(q, datei, false);
             tvDateiEinfuegen(q, dir.file(QStringLiteral("fehlt.docx")));
         },
         {QStringLiteral("[DateiÖffnen .Name = \"%1\"]").arg(datei), QStringLiteral("[EinfügenDatei .Name = \"%1\"]").arg(datei)},
         {QStringLiteral("[FileOpen .Name = \"%1\"]").arg(datei), QStringLiteral("[InsertFile .Name = \"%1\"]").arg(datei)}},
        {[&](QStringList &q) {
             // The last argument picks the kind: 0 is a document from a template, 1 a new template
             // (format 1), 2 a plain document without a template, and 3 queues nothing. The other
             // kinds queue a pair, first the new document and then its saving under the trimmed
             // name.
             tvDateiNeu(q, QStringLiteral(" a.doc "), QStringLiteral(" b.dot "), 0);
             tvDateiNeu(q, QStringLiteral("c.dot"), QStringLiteral("b.dot"), 1);
             tvDateiNeu(q, QStringLiteral("d.doc"), QString(), 2);
             tvDateiNeu(q, QStringLiteral("e.doc"), QString(), 3);
         },
         {QStringLiteral("[DateiNeu .Dokvorlage=\"b.dot\", .DokVorlageNeu=0]"),
          QStringLiteral("[DateiSpeichernUnter .Name=\"a.doc\", .format=0]"),
          QStringLiteral("[DateiNeu .Dokvorlage=\"b.dot\", .DokVorlageNeu=1]"),
          QStringLiteral("[DateiSpeichernUnter .Name=\"c.dot\", .format=1]"), QStringLiteral("[DateiNeu]"),
          QStringLiteral("[DateiSpeichernUnter .Name=\"d.doc\", .format=0]")},
         {QStringLiteral("[FileNew Template:=\"b.dot\", NewTemplate:=0]"), QStringLiteral("[FileSaveAs .Name=\"a.doc\", .format=0]"),
          QStringLiteral("[FileNew Template:=\"b.dot\", NewTemplate:=1]"), QStringLiteral("[FileSaveAs .Name=\"c.dot\", .format=1]"),
          QStringLiteral("[FileNew]"), QStringLiteral("[FileSaveAs .Name=\"d.doc\", .format=0]")}},
        {[&](QStringList &q) { tvMarkieren(q, QStringLiteral("von"), QStringLiteral("bis")); },
         {QStringLiteral("[if TextmarkeVorhanden(\"VON\") then BearbeitenGeheZu .Ziel = \"VON\"]"),
          QStringLiteral("[MarkierungErweitern]"),
          QStringLiteral("[if TextmarkeVorhanden(\"BIS\") then BearbeitenGeheZu .Ziel = \"BIS\"]")},
         {QStringLiteral("[if ExistingBookmark(\"VON\") then EditGoTo .Destination = \"VON\"][ExtendSelection]"
                         "[if ExistingBookmark(\"BIS\") then EditGoTo .Destination = \"BIS\"]")}},
        {[&](QStringList &q) { tvTextUeberschreiben(q, m, QStringLiteral("Er sagte \"ja\"")); },
         {QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then BearbeitenGeheZu .Ziel = \"ANREDE\"]"),
          QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then MarkierungAktuellSatz]"),
          QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then Einfügen \"Er sagte \"\"ja\"\"\"]")},
         {QStringLiteral("[if ExistingBookmark(\"ANREDE\") then EditGoTo .Destination = \"ANREDE\"]"),
          QStringLiteral("[if ExistingBookmark(\"ANREDE\") then SelectCurSentence]"),
          QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Insert \"Er sagte \"\"ja\"\"\"]")}},
    };
    for (int n = 0; n < faelle.size(); ++n) {
        SCOPED_TRACE(n);
        // WP and AMI are known families without queued commands, and WW9 is not known at all; the
        // three must leave the queue empty.
        for (const char *f : {"WW7", "WW6", "WW8", "WP", "AMI", "WW9"}) {
            SCOPED_TRACE(f);
            familie(f);
            QStringList q;
            faelle[n].queue(q);
            const QString name = QString::fromLatin1(f);
            EXPECT_EQ(q, name == QLatin1String("WW8")                                      ? faelle[n].ww8
                         : name == QLatin1String("WW7") || name == QLatin1String("WW6") ? faelle[n].ww7
                                                                                        : QStringList());
        }
    }
    // Even the unknown family is passed over silently while queueing. The message about it comes
    // from tvStart.
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_F(GlTv, InsertsAreCutIntoPiecesAndAnOverwriteIsNot)
{
    // 191 characters, one more than a piece holds.
    const QString lang = QString(190, u'a') + u'b';
    for (const char *f : {"WW7", "WW8"}) {
        familie(f);
        QStringList q;
        tvEinfuegen(q, QStringLiteral("m"), lang);
        ASSERT_EQ(q.size(), 2) << f;
        EXPECT_TRUE(q[0].contains(QString(190, u'a') + QStringLiteral("\"]")));
        EXPECT_TRUE(q[1].endsWith(QStringLiteral(" \"b\"]")));
        q.clear();
        tvUeberschreiben(q, QStringLiteral("m"), lang);
        // An overwrite replaces the field in one go, so the 191 characters stay together in the
        // second entry, after the one that selects the old text.
        ASSERT_EQ(q.size(), 2) << "select the field, then one insert";
        EXPECT_TRUE(q[1].contains(lang));
    }
    // For these two families the long text gives no pieces either, and marking a range queues
    // nothing.
    for (const char *f : {"WP", "AMI"}) {
        familie(f);
        QStringList q;
        tvEinfuegen(q, QStringLiteral("m"), lang);
        tvMarkieren(q, QStringLiteral("a"), QStringLiteral("b"));
        EXPECT_TRUE(q.isEmpty()) << f;
    }
}

TEST_F(GlTv, ANewDocumentIsFilledFromATemplateAndShownByTheDesktop)
{
    const QString vorlage = brief(QStringLiteral("brief.dotx"));
    const QString ziel = dir.file(QStringLiteral("Brief an Müller.doc"));
    // 205 characters, so the insert is cut into 190 + 15. The bold check below therefore also
    // shows that the cut leaves no trace in the document.
    const QString betreff = QString(200, u'x') + QStringLiteral(" Ende");
    QStringList q;
    // Must come first: the commands after it work on the document that this one creates from the
    // template.
    tvDateiNeu(q, ziel, vorlage, 0);
    tvTextEinfuegen(q, QStringLiteral("anrede"), QStringLiteral("Herr \"Dr.\" Müller"));
    // tvFettEin and tvEinfuegen use the bookmark only as a condition and act at the current
    // position, so the cursor has to be moved there first. tvTextEinfuegen above goes to its
    // bookmark by itself.
    tvGehezuMarke(q, QStringLiteral("betreff"));
    tvFettEin(q, QStringLiteral("betreff"));
    tvEinfuegen(q, QStringLiteral("betreff"), betreff);
    tvFettAus(q, QStringLiteral("betreff"));
    // The condition on a missing bookmark fails quietly: no message appears and the text is not
    // inserted. The empty command after it is skipped as well.
    tvTextEinfuegen(q, QStringLiteral("GIBT_ES_NICHT"), QStringLiteral("nie"));
    tvBefehl(q, QString());
    tvAnfangDokument(q, QStringLiteral("ANREDE"));
    // Lands at the start of the document although ANREDE is named, because the cursor was moved
    // there just before. The CR LF becomes one paragraph end.
    tvEinfuegen(q, QStringLiteral("ANREDE"), QStringLiteral("An alle.\r\n"));
    EXPECT_TRUE(tvStart(ziel, true, true, q));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    EXPECT_EQ(desk.urls(), urls({ziel}));
    EXPECT_EQ(text(ziel), QStringLiteral("An alle.\nSehr geehrte Herr \"Dr.\" Müller,\nBetreff: %1\n").arg(betreff));
    EXPECT_EQ(fett(ziel), QStringList{betreff});
    // The new document itself is shown, so no copy may have been made in the temp folder.
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("temp"))).isEmpty());
}

TEST_F(GlTv, WithTheNewDocumentFlagWordSevenAndEightOpenNoFileWordSixDoes)
{
    const QString original = brief(QStringLiteral("brief.doc"));
    // Compared at the very end with the file after nine starts, three for each family.
    const QByteArray vorher = lesen(original);
    for (const char *f : {"WW6", "WW7", "WW8"}) {
        SCOPED_TRACE(f);
        familie(f);
        QStringList q;
        // Queued anew for each family, because the bookmark condition is German for WW6 and WW7
        // and English for WW8.
        tvTextEinfuegen(q, QStringLiteral("ANREDE"), QString::fromLatin1(f));
        {
            RecordingDesktop d;
            d.install();
            EXPECT_TRUE(tvStart(original, true, true, q));
            EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
            if (QLatin1String(f) == QLatin1String("WW6")) {
                // opened and filled: shown as a copy, the file stays as it was
                ASSERT_EQ(d.urls().size(), 1);
                // The opened file was changed by the queue, so what the desktop shows is a filled
                // copy in the temp folder.
                const QString kopie = d.urls().front().toLocalFile();
                EXPECT_EQ(QFileInfo(kopie).dir(), QDir(dir.file(QStringLiteral("temp"))));
                EXPECT_TRUE(text(kopie).startsWith(QStringLiteral("Sehr geehrte WW6,")));
            } else {
                // The start still succeeds: with no document open, the condition on the bookmark
                // is not met, and nothing is left to show.
                EXPECT_TRUE(d.urls().isEmpty()) << "no document: the bookmark commands did nothing";
            }
        }
        {
            // without the flag every family opens the file first
            RecordingDesktop d;
            d.install();
            // The third argument is now false, and the three families behave alike: open the file,
            // run the queue and show the filled copy.
            EXPECT_TRUE(tvStart(original, true, false, q));
            ASSERT_EQ(d.urls().size(), 1);
            EXPECT_TRUE(text(d.urls().front().toLocalFile()).startsWith(QStringLiteral("Sehr geehrte %1,").arg(f)));
        }
        {
            // with a file alone nothing of the queue is sent: the file itself is shown
            RecordingDesktop d;
            d.install();
            EXPECT_TRUE(tvStart(original));
            // Nothing was changed, so the original path is handed over and not a copy.
            EXPECT_EQ(d.urls(), urls({original}));
        }
    }
    EXPECT_EQ(lesen(original), vorher);
}

TEST_F(GlTv, WordPerfectAndAmiProOpenTheFileWithTheirOwnCommands)
{
    // Quotes and blanks in the name must reach the URL unharmed. The content is no readable
    // document, which does not matter because the file is only passed on.
    const QString datei = dir.write(QStringLiteral("brief \"alt\".wpd"), "WPC");
    for (const char *f : {"WP", "AMI"}) {
        familie(f);
        RecordingDesktop d;
        d.install();
        // This command would be refused for WW8, as the failure cases below show. Here it must
        // neither raise a message nor keep the file from being opened.
        QStringList q{QStringLiteral("[FormatSchriftart]")};
        EXPECT_TRUE(tvStart(datei, false, true, q));
        EXPECT_EQ(d.urls(), urls({datei})) << f;
    }
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_F(GlTv, FailuresAreShownAndNothingIsWrittenOrHandedOver)
{
    const QString vorlage = brief(QStringLiteral("brief.dotx"));
    const QString ziel = dir.file(QStringLiteral("ziel.doc"));
    struct Fall {
        // Queues and starts in one step, so that the family set in the loop already applies while
        // the commands are being queued.
        std::function<bool()> start;
        QString meldung;
    };
    const QList<Fall> faelle{
        {[&] {
             QStringList q;
             // The command to save under ziel is queued ahead of the unknown one. The target must
             // still not exist afterwards, so a refused queue leaves no half-finished document.
             tvDateiNeu(q, ziel, vorlage, 0);
             tvBefehl(q, QStringLiteral("[FormatSchriftart .Name = \"Arial\"]"));
             return tvStart(ziel, true, true, q);
         },
         QStringLiteral("Der Befehl \"FormatSchriftart\" ist der Textverarbeitung nicht bekannt und wird nicht ausgeführt.")},
        {[&] {
             QStringList q;
             tvDateiNeu(q, ziel, vorlage, 0);
             // Any macro name can be queued; an unknown one is refused at the start.
             tvMakroAusfuehren(q, QStringLiteral("AutoOpen"));
             return tvStart(ziel, true, true, q);
         },
         QStringLiteral("Das Makro 'AutoOpen' ist nicht bekannt; es wird nicht ausgeführt.")},
        {[&] {
             QStringList q;
             // The missing template is not noticed while queueing. At the start it ends the run,
             // so the insert after it adds no second message.
             tvDateiNeu(q, ziel, dir.file(QStringLiteral("fehlt.dotx")), 0);
             tvTextEinfuegen(q, QStringLiteral("ANREDE"), QStringLiteral("x"));
             return tvStart(ziel, true, true, q);
         },
         QStringLiteral("Die Dokumentvorlage '%1' ist nicht vorhanden.").arg(dir.file(QStringLiteral("fehlt.dotx")))},
        {[&] {
             QStringList q;
             // The path in the queue differs from the one given to tvStart, and the message names
             // the one from the queue, since that is where the document was to be saved.
             tvDateiNeu(q, dir.file(QStringLiteral("fehlt/ziel.doc")), vorlage, 0);
             return tvStart(ziel, true, true, q);
         },
         QStringLiteral("Die Datei '%1' kann nicht geschrieben werden. Der Ordner ist nicht vorhanden.")
             .arg(dir.file(QStringLiteral("fehlt/ziel.doc")))},
        {[&] { return tvStart(dir.file(QStringLiteral("fehlt.doc"))); },
         QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(dir.file(QStringLiteral("fehlt.doc")))},
        {[&] {
             // Overrides the WW8 set in the loop. The target is missing too, but the unknown
             // family is reported first.
             familie("WW9");
             return tvStart(ziel);
         },
         QStringLiteral("Die Textverarbeitung 'WW9' (Einstellung tvname) ist nicht bekannt.")},
        {[&] {
             // The template exists, so the refusal comes from the family: WW6 has no read-only
             // opening, unlike WW7 and WW8.
             familie("WW6");
             return tvStartRo(vorlage);
         },
         QStringLiteral("Die Textverarbeitung 'WW6' kann ein Dokument nicht schreibgeschützt öffnen.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        ui.clear();
        // Set again for each case, because two of them change the family themselves.
        familie("WW8");
        EXPECT_FALSE(f.start());
        EXPECT_EQ(boxen(), QStringList{f.meldung});
        // ziel is shared by the cases, so a file written by one of them would also show up in
        // those after it.
        EXPECT_FALSE(QFileInfo::exists(ziel));
    }
    EXPECT_TRUE(desk.urls().isEmpty());
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("temp"))).isEmpty());

    // the desktop cannot open the document: it has been written, and the
    // reason is shown
    ui.clear();
    familie("WW8");
    // From here on the recorder reports this reason for a start that fails, which is shown below
    // the general line.
    desk.fehlerSetzen(QStringLiteral("Das Programm \"xdg-open\" ist nicht installiert"));
    QStringList q;
    tvDateiNeu(q, ziel, vorlage, 0);
    EXPECT_FALSE(tvStart(ziel, true, true, q));
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Ihre Textverarbeitung konnte nicht gestartet werden !\r\n"
                                                  "Das Programm \"xdg-open\" ist nicht installiert")});
    // The document is complete by the time the desktop fails, so it stays on disk and the user can
    // open it by hand.
    EXPECT_TRUE(QFileInfo::exists(ziel));
}

TEST_F(GlTv, ReadOnlyOpeningAndClosing)
{
    const QString original = brief(QStringLiteral("nur lesen.docx"));
    for (const char *f : {"WW7", "WW8"}) {
        familie(f);
        RecordingDesktop d;
        d.install();
        EXPECT_TRUE(tvStartRo(original));
        ASSERT_EQ(d.urls().size(), 1) << f;
        const QString kopie = d.urls().front().toLocalFile();
        // A separate file with the same bytes is shown. Its write bits are all cleared, so the
        // word processor cannot save changes into it.
        EXPECT_NE(kopie, original);
        EXPECT_EQ(lesen(kopie), lesen(original));
        EXPECT_FALSE(QFileInfo(kopie).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                      QFileDevice::WriteOther));
    }
    for (const char *f : {"WW6", "WW7", "WW8", "WP", "AMI"}) {
        familie(f);
        // Closing succeeds for each known family, even for those that have not been started in
        // this test.
        EXPECT_TRUE(tvStartaus()) << f;
    }
    // The read-only copies went to the inner recorders, so anything found here would have come
    // from tvStartaus.
    EXPECT_TRUE(desk.urls().isEmpty());
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_F(GlTv, TheDispatcherCallsOnlyProceduresOfTheLibrary)
{
    QStringList q;
    EXPECT_TRUE(tvBefehlAusfuehren(q, QStringLiteral("TVFETTEIN(\" anrede\")")));
    EXPECT_TRUE(tvBefehlAusfuehren(q, QStringLiteral("tvZeichenLinks(\"m\", 2.6)")));
    EXPECT_TRUE(tvBefehlAusfuehren(q, QStringLiteral("tvTextÜberschreiben(\"m\", \"x\")")));
    EXPECT_TRUE(tvBefehlAusfuehren(q, QStringLiteral("tvTextUeberschreiben(\"m\", \"x\")")));
    EXPECT_TRUE(tvBefehlAusfuehren(q, QStringLiteral("tvFelderAnsicht()")));
    EXPECT_TRUE(tvBefehlAusfuehren(q, QStringLiteral("[InsertPara]")));
    // One entry each for bold, character left, field codes and the bracketed text, and three for
    // each of the two overwrites: 4 + 6 = 10.
    EXPECT_EQ(q.size(), 10);
    EXPECT_EQ(q[0], QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 1]"));
    EXPECT_EQ(q[1], QStringLiteral("[if ExistingBookmark(\"m\") then CharLeft 3]"));
    // The spelling with Ü and the one with Ue lead to the same procedure, so entries 2 to 4 equal
    // entries 5 to 7.
    EXPECT_EQ(q.mid(2, 3), q.mid(5, 3));
    EXPECT_EQ(q.mid(8), (QStringList{QStringLiteral("[ViewFieldCodes 1]"), QStringLiteral("[InsertPara]")}));
    // Refused are a command without brackets, an unknown name, a variable, a string where a number
    // is expected, a procedure of the spreadsheet library and a second call after a semicolon.
    for (const char *text : {"InsertPara", "tvGibtEsNicht(\"a\")", "tvFettEin(cMarke)", "tvZeichenLinks(\"m\", \"2\")",
                             "tkFettEin(\"a\")", "tvFettEin(\"a\") ; tvStart()"}) {
        SCOPED_TRACE(text);
        ui.clear();
        EXPECT_FALSE(tvBefehlAusfuehren(q, QString::fromUtf8(text)));
        EXPECT_EQ(boxen(), QStringList{QStringLiteral("Das ist kein gültiger Befehl !\r\n") + QString::fromUtf8(text)});
    }
    // The count of 10 also shows that the valid first half of the last text was not carried out
    // before the rest was refused.
    EXPECT_EQ(q.size(), 10);
}

TEST_F(GlTv, ALineBreakOnThePieceBoundaryStaysOneParagraphEnd)
{
    const QString vorlage = brief(QStringLiteral("brief.dotx"));
    const QString ziel = dir.file(QStringLiteral("Brief.doc"));
    // CR LF as characters 190 and 191, and once more at the next boundary
    const QString zeile1 = QString(189, u'a');
    const QString zeile2 = QString(187, u'b');
    // 189 + 2 + 187 + 2 + 1 = 381 characters. A plain cut after 190 would leave the first CR at
    // the end of one piece and its LF at the start of the next.
    const QString betreff = zeile1 + QStringLiteral("\r\n") + zeile2 + QStringLiteral("\r\nc");
    QStringList q;
    tvDateiNeu(q, ziel, vorlage, 0);
    tvGehezuMarke(q, QStringLiteral("betreff"));
    tvEinfuegen(q, QStringLiteral("betreff"), betreff);
    EXPECT_TRUE(tvStart(ziel, true, true, q));
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    // A break counted twice, once for CR and once for LF, would show as an empty paragraph between
    // the lines. The greeting has a blank before the comma because ANREDE is not filled here.
    EXPECT_EQ(text(ziel), QStringLiteral("Sehr geehrte ,\nBetreff: %1\n%2\nc\n").arg(zeile1, zeile2));
}
