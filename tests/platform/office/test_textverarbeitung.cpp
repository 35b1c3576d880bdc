/*
 * Tests the office layer from the outside at four levels: command texts, the editable document,
 * the conversation that carries commands out, and the XML tree beneath it. Tests of the document
 * and the conversation share a fixture that builds small packages in a folder of their own, edits
 * them, and inspects the result both by loading it again and by unpacking the written members. A
 * conversation takes its commands one after another and writes its files when it is ended, so
 * these tests look at files after that call. Expected messages are compared word for word, which
 * makes the German texts part of the tested behaviour.
 */
#include "platform/office/befehlstext.h"
#include "platform/office/textdokument.h"
#include "platform/office/textverarbeitung.h"
#include "platform/office/xmlbaum.h"
#include "platform/office/zip.h"

#include "platform/core/cp1252.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace vz::office;

namespace {

// The pieces are joined by the compiler without a separator, so the blank at the end of each piece
// but the last keeps the attributes apart. The prefix named in mc:Ignorable has to be declared
// here as well, because the letter below uses w14:paraId and a namespace-aware reader rejects
// undeclared prefixes.
const char *kNamensraeume = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                            R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" )"
                            R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="w14")";

// A letter template as a word processor writes one: runs split anywhere,
// revision ids, proofing marks, an empty bookmark, a bookmark around a
// placeholder, a table with a bookmark in a cell.
const char *kBrief =
    R"(<w:p w:rsidR="00A1B2C3" w14:paraId="11111111"><w:pPr><w:pStyle w:val="Standard"/></w:pPr>)"
    R"(<w:r><w:t xml:space="preserve">Sehr geehrte</w:t></w:r><w:r w:rsidR="00D4"><w:t xml:space="preserve"> </w:t></w:r>)"
    R"(<w:bookmarkStart w:id="0" w:name="ANREDE"/><w:bookmarkEnd w:id="0"/>)"
    R"(<w:proofErr w:type="spellStart"/><w:r><w:t>,</w:t></w:r><w:proofErr w:type="spellEnd"/></w:p>)"
    R"(<w:p><w:r><w:rPr><w:i/></w:rPr><w:t xml:space="preserve">Betreff: </w:t></w:r>)"
    R"(<w:bookmarkStart w:id="1" w:name="Betreff"/><w:r><w:rPr><w:i/></w:rPr><w:t>xxx</w:t></w:r>)"
    R"(<w:bookmarkEnd w:id="1"/></w:p>)"
    R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="4000"/></w:tblGrid>)"
    R"(<w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>Pos</w:t></w:r></w:p></w:tc>)"
    R"(<w:tc><w:p><w:r><w:t>Leistung</w:t></w:r></w:p></w:tc></w:tr>)"
    R"(<w:tr><w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr><w:p><w:bookmarkStart w:id="2" w:name="POSITIONEN"/><w:bookmarkEnd w:id="2"/></w:p></w:tc>)"
    R"(<w:tc><w:p/></w:tc></w:tr></w:tbl>)"
    R"(<w:p><w:r><w:t>Mit freundlichen Grüßen. Ihr Bauhof.</w:t></w:r></w:p>)"
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr>)";

// %1 takes the content type of the main part, which is what tells a document from a template. %2
// takes complete further Default or Override elements and may be empty. The "xml" default covers
// added members that get no entry of their own.
const char *kTypen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="%1"/>%2</Types>)";

// The main part is found through this relationship and its type. A package without it would not
// lead a reader to word/document.xml, even though the member is there.
const char *kRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// The tests tell documents from templates by these two strings in [Content_Types].xml, not by the
// file suffix; several targets below are called .doc or .dot and still hold this format.
const QString kDokumentTyp =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kVorlageTyp =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

// Gives an empty array for a file that cannot be opened and does not fail the test by itself.
// Tests use it to compare bytes before and after a hand-over.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// googletest creates a new fixture object for each test, so packages, targets and the working
// folder of one test are not seen by another. Within a test the folder stays, and some tests rely
// on files left by an earlier conversation.
class Textverarbeitungstest : public ::testing::Test {
protected:
    // A package with the body `koerper`; further members as name and content.
    QString paket(const QString &name, const QString &koerper, const QString &typ = kDokumentTyp,
                  const QList<QPair<QString, QByteArray>> &weitere = {}, const QString &weitereTypen = {})
    {
        // The file name is taken as it is, so a second call with the same name replaces the first
        // package.
        const QString pfad = dir.file(name);
        QByteArray bytes;
        // The archive works on the byte array: each addData below extends `bytes`, which is
        // written to disk in one go at the end. The array therefore has to outlive the archive
        // object.
        const ZipArchive zip(&bytes);
        // The call of arg with two values replaces %1 and %2 in a single pass. A percent sign with
        // a digit inside the body is left alone, which would not hold for two chained calls.
        const QByteArray dokument = (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")
                                     + QStringLiteral("<w:document %1><w:body>%2</w:body></w:document>")
                                           .arg(QString::fromLatin1(kNamensraeume), koerper))
                                        .toUtf8();
        // The content types go in as the first member, the order that is also expected of packages
        // written by the document layer.
        EXPECT_TRUE(zip.addData(QStringLiteral("[Content_Types].xml"),
                                QString::fromLatin1(kTypen).arg(typ, weitereTypen).toUtf8(), {})
                        .ok());
        EXPECT_TRUE(zip.addData(QStringLiteral("_rels/.rels"), kRels, {}).ok());
        EXPECT_TRUE(zip.addData(QStringLiteral("word/document.xml"), dokument, {}).ok());
        for (const auto &[n, inhalt] : weitere)
            EXPECT_TRUE(zip.addData(n, inhalt, {}).ok());
        // Being local, the file is flushed and closed when the function returns, so a caller can
        // read the package at once by the returned path.
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return pfad;
    }

    // Writes the letter as a template package. Each call writes the same bytes to the same path,
    // so tests may call it repeatedly; a test that turns it into a document thereby also exercises
    // the change of content type.
    QString brief() { return paket(QStringLiteral("brief.dotx"), QString::fromUtf8(kBrief), kVorlageTyp); }

    // A failed read is reported with its message but does not stop the test: the caller then goes
    // on with whatever the document object holds, and later expectations will usually fail too.
    static TextDokument laden(const QString &pfad)
    {
        TextDokument d;
        QString f;
        EXPECT_TRUE(TextDokument::lesen(pfad, &d, &f)) << f.toStdString();
        return d;
    }

    // The members of a written package, unpacked.
    QString teil(const QString &paketPfad, const QString &name)
    {
        // The folder is named after the package, for example "brief.docx_inhalt" for brief.docx,
        // and emptied first. Without that, a member left from an earlier unpacking of a file with
        // the same name could be read although the current package no longer has it.
        const QString ordner = dir.file(QFileInfo(paketPfad).fileName() + QStringLiteral("_inhalt"));
        QDir(ordner).removeRecursively();
        const ZipResult r = ZipArchive(paketPfad).extract(ordner, {});
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return QString::fromUtf8(lesen(ordner + u'/' + name));
    }

    // Keeps the order in which the archive lists its members, so that a test can check which one
    // comes first.
    QStringList mitglieder(const QString &paketPfad)
    {
        QList<ZipMember> m;
        EXPECT_TRUE(ZipArchive(paketPfad).list(&m).ok());
        QStringList out;
        for (const ZipMember &z : m)
            out << z.name;
        return out;
    }

    // The conversation of a hand-over over this test's folder.
    Textverarbeitung::Optionen optionen()
    {
        // The working folder is a subfolder of the test's folder, so copies made by a conversation
        // can be told apart from the targets a test names itself. mkpath also succeeds when the
        // folder exists, so a test may ask for options several times.
        Textverarbeitung::Optionen o;
        QDir(dir.path()).mkpath(QStringLiteral("arbeit"));
        o.arbeitsordner = dir.file(QStringLiteral("arbeit"));
        return o;
    }

    // Runs the commands and ends the conversation; the files to show.
    QStringList fuehreAus(const QStringList &befehle, Textverarbeitung::Optionen o = {})
    {
        // An empty working folder stands for "no options given", and then the whole object is
        // replaced. A test that sets macros or a path function must start from optionen(), or its
        // settings would be lost here.
        if (o.arbeitsordner.isEmpty())
            o = optionen();
        // The options were taken by value, so moving them leaves the caller's object as it was; a
        // test can use it for another conversation.
        Textverarbeitung tv(std::move(o));
        for (const QString &b : befehle)
            EXPECT_TRUE(tv.ausfuehren(b)) << b.toStdString() << ": " << tv.fehler().toStdString();
        // The list is filled when the conversation ends, since that is when the files are written
        // and it is known which ones are to be shown.
        QStringList zeigen;
        EXPECT_TRUE(tv.beenden(&zeigen)) << tv.fehler().toStdString();
        return zeigen;
    }

    // The message of a conversation that fails at the command `scheitert`
    // (an index into `befehle`), after which nothing is written.
    QString scheitert(const QStringList &befehle, int scheitert)
    {
        // The expectation in the loop is one comparison for two rules. With scheitert = 2 and four
        // commands the results must be true, true, false, false: the commands before the index
        // succeed, and the one at the index and those after it fail.
        Textverarbeitung tv(optionen());
        for (int n = 0; n < befehle.size(); ++n)
            EXPECT_EQ(tv.ausfuehren(befehle[n]), n < scheitert) << befehle[n].toStdString();
        QStringList zeigen;
        // Ending a failed conversation fails as well and names no file to show. The message is
        // fetched after this call, so the test also proves that ending does not replace the reason
        // given by the failed command.
        EXPECT_FALSE(tv.beenden(&zeigen));
        EXPECT_TRUE(zeigen.isEmpty());
        return tv.fehler();
    }

    // Hidden files are included so that a temporary file with a leading dot would be noticed.
    // Folders are left out, which lets tests expect an empty list although "arbeit" or an unpacked
    // package lies beside the files.
    QStringList dateienIn(const QString &ordner)
    {
        return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Holds everything a test writes: packages, data files, targets, the working folder and
    // unpacked members.
    vz::test::TempDir dir;
};

// The texts of the elements `name` of an XML text, and the attribute values
// `attribut` of the elements `name`.
QStringList elementTexte(const QString &xml, const QString &name)
{
    // Names are compared with their prefix, so "w:t" matches just when the document writes the
    // prefix w. Reading the text with child elements moves the reader to the end of the element;
    // an element of the same name nested inside it adds to the text and gets no entry of its own.
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == name)
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
    // A malformed text also ends the loop, so without this check a broken document could pass with
    // the texts found up to the break.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// Adds one entry per matching element, an empty one where the attribute is missing. The size of
// the list is therefore the number of elements read, which the tests on bookmark ids use.
QStringList attributWerte(const QString &xml, const QString &name, const QString &attribut)
{
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.qualifiedName() == name)
            out << r.attributes().value(attribut).toString();
    return out;
}

} // namespace

// ------------------------------------------------------------------ command texts

TEST(Befehlstext, ReadsTheNotationsOfTheFamilies)
{
    // One entry as it arrives and the short form of what has to be read from it. A single string
    // comparison then covers words, conditions, argument names, order and values together.
    struct Fall {
        const char *eintrag;
        const char *erwartet; // statements as "cond?|word|args", args as name=value or value, ";" between
    };
    // Turns the statements that were read into the short form. "[if AppMinimize() = 0 then
    // AppMinimize]" becomes "AppMinimize()=0?AppMinimize|": condition with brackets, comparison,
    // question mark, word, bar, and no arguments after it.
    const auto beschreiben = [](const QList<Anweisung> &anweisungen) {
        QStringList teile;
        for (const Anweisung &a : anweisungen) {
            QString s;
            // Condition and comparison are both optional. "=0" is added just when a comparison was
            // written, so a condition without one stays distinguishable from a comparison with
            // zero.
            if (a.bedingung) {
                QStringList args;
                for (const BefehlsArgument &arg : a.bedingung->argumente)
                    args << arg.wert.alsText();
                s += a.bedingung->wort + u'(' + args.join(u',') + u')';
                if (a.vergleich)
                    s += u'=' + QString::number(*a.vergleich);
                s += u'?';
            }
            QStringList args;
            // Three kinds of argument give three forms: name and value as "Name=A", a bare switch
            // as "Delete", and a value by position without a name. An empty value by position
            // leaves nothing after its comma, hence "a.sam,1," for three arguments.
            for (const BefehlsArgument &arg : a.befehl.argumente)
                args << (arg.name.isEmpty() ? QString() : arg.name + (arg.nurName ? QString() : QStringLiteral("=")))
                            + (arg.nurName ? QString() : arg.wert.alsText());
            teile << s + a.befehl.wort + u'|' + args.join(u',');
        }
        return teile.join(u';');
    };
    // The cases cover arguments led by a dot, joined by ":=", ":" or "=", and separated by blanks
    // or commas, with and without surrounding brackets. A doubled quotation mark inside a text
    // stands for one, and neither the bracket in "x]y.doc" nor a line break ends a quoted text or
    // its command.
    const Fall faelle[] = {
        {R"([if ExistingBookmark("ANREDE") then Insert "Herr ""Dr."" Müller"])",
         R"(ExistingBookmark(ANREDE)?Insert|Herr "Dr." Müller)"},
        {"[if AppMinimize() = 0 then AppMinimize]", "AppMinimize()=0?AppMinimize|"},
        {"[App.Minimize][App.Maximize]", "App.Minimize|;App.Maximize|"},
        {R"([EditBookmark .Name = "A", .Delete])", "EditBookmark|Name=A,Delete"},
        {R"([BearbeitenTextmarke .Name = "A", .Löschen])", "BearbeitenTextmarke|Name=A,Löschen"},
        {R"([FileNew Template:="C:\vorlagen\brief.dotx", NewTemplate:=0])",
         R"(FileNew|Template=C:\vorlagen\brief.dotx,NewTemplate=0)"},
        {R"(DateiÖffnen(DateiName:"a b.doc"))", "DateiÖffnen|DateiName=a b.doc"},
        {R"([FileOpen("a.sam" 1 "")])", "FileOpen|a.sam,1,"},
        {"[if TextmarkeVorhanden(\"M\") then ZeichenLinks -3]", "TextmarkeVorhanden(M)?ZeichenLinks|-3"},
        {R"([ToolsMacro name:="Drucken", run:=1])", "ToolsMacro|name=Drucken,run=1"},
        {R"([FileOpen .Name= "x]y.doc", .Readonly=1])", "FileOpen|Name=x]y.doc,Readonly=1"},
        {"AnwVollbild()", "AnwVollbild|"},
        {"[Insert \"Zeile 1\r\nZeile 2\"]", "Insert|Zeile 1\r\nZeile 2"},
    };
    // The trace adds the entry to any failure message. The ASSERT inside leaves the test at the
    // first entry that cannot be read, so later cases are then not run.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.eintrag);
        QList<Anweisung> a;
        QString fehler;
        ASSERT_TRUE(befehleLesen(QString::fromUtf8(f.eintrag), &a, &fehler)) << fehler.toStdString();
        EXPECT_EQ(beschreiben(a), QString::fromUtf8(f.erwartet));
    }
}

// Reading is all or nothing. "[Bold 1] Rest" starts with a complete command and still has to give
// an empty list, so a caller cannot carry out the first half of an entry whose rest was not
// understood.
TEST(Befehlstext, RefusesWhatIsNoCommandOfTheNotation)
{
    // Variables, expressions, unclosed texts and brackets are never taken.
    for (const char *eintrag : {"", "[Insert \"offen]", "[Insert cName]", "[Insert \"a\" + \"b\"]", "[Bold 1",
                                "[Bold 1] Rest", "[if ExistingBookmark(\"A\") Insert \"x\"]", "[]", "[Insert \"a\";]"}) {
        SCOPED_TRACE(eintrag);
        QList<Anweisung> a;
        QString fehler;
        EXPECT_FALSE(befehleLesen(QString::fromUtf8(eintrag), &a, &fehler));
        // The same opening is required for the empty entry, so the message has one form whatever
        // the cause.
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Der Befehl \""))) << fehler.toStdString();
        EXPECT_TRUE(a.isEmpty());
    }
}

// Quoting and reading have to be inverse to each other. The value that contains "] [Bold 1]" is
// the critical one: if its quotation marks were not doubled, the text would end early and its
// remainder would be read as a further command.
TEST(Befehlstext, QuotedValuesComeBackAsTheyWere)
{
    for (const QString &wert : {QString(), QStringLiteral("\""), QStringLiteral("Er sagte \"ja\"] [Bold 1]"),
                                QStringLiteral("C:\\Pfad mit Blank\\a.doc")}) {
        QList<Anweisung> a;
        // Passing no place for the message is allowed. The ASSERTs that follow protect the index
        // accesses, since the list may be empty if reading failed.
        ASSERT_TRUE(befehleLesen(QStringLiteral("[Insert %1]").arg(befehlsText(wert)), &a, nullptr));
        ASSERT_EQ(a.size(), 1);
        ASSERT_EQ(a[0].befehl.positionen().size(), 1);
        EXPECT_EQ(a[0].befehl.positionen()[0].alsText(), wert);
    }
    BefehlsAufruf aufruf;
    // aufrufLesen takes one call in function form, without square brackets or a condition. The
    // word is kept in its spelling and the values are reached by position.
    EXPECT_TRUE(aufrufLesen(QStringLiteral("tvZeichenLinks(\"M\", 2.6)"), &aufruf));
    EXPECT_EQ(aufruf.wort, QStringLiteral("tvZeichenLinks"));
    // An exact comparison of floating-point numbers works here because both sides are the nearest
    // double to the decimal text 2.6, not the result of a calculation.
    EXPECT_EQ(aufruf.positionen()[1].zahl, 2.6);
    // The logical constants .T. and .f. are accepted in upper and lower case and turn into values,
    // where a bare name such as cMarke below is refused.
    EXPECT_TRUE(aufrufLesen(QStringLiteral("tvStart(\"a.doc\", .T., .f.)"), &aufruf));
    EXPECT_TRUE(aufruf.positionen()[1].logisch);
    EXPECT_FALSE(aufruf.positionen()[2].logisch);
    // A variable as argument and an expression after the call are both refused: only written-out
    // values are taken, and the call has to fill the whole text.
    EXPECT_FALSE(aufrufLesen(QStringLiteral("tvFettEin(cMarke)"), &aufruf));
    EXPECT_FALSE(aufrufLesen(QStringLiteral("tvFettEin(\"a\") + 1"), &aufruf));
}

// ------------------------------------------------------------------ the document

TEST_F(Textverarbeitungstest, BookmarksAreFilledAndKeepTheirPlace)
{
    // The list gives the bookmarks in document order and in their own spelling, whereas going to
    // one ignores case: "anrede" and "BETREFF" below find ANREDE and Betreff.
    TextDokument d = laden(brief());
    EXPECT_EQ(d.textmarken(), (QStringList{QStringLiteral("ANREDE"), QStringLiteral("Betreff"),
                                           QStringLiteral("POSITIONEN")}));
    // ANREDE is empty, so this sets a bare insertion point. The text inserted next has to land
    // between the start and the end of the bookmark; that is why textmarkenText returns it further
    // down.
    ASSERT_TRUE(d.geheZuTextmarke(QStringLiteral("anrede")));
    d.einfuegen(QStringLiteral("Herr Müller"));
    // A bookmark with content is selected as a whole, so the insertion replaces "xxx" instead of
    // standing next to it. The bookmark stays around the new text.
    ASSERT_TRUE(d.geheZuTextmarke(QStringLiteral("BETREFF")));
    EXPECT_EQ(d.markierterText(), QStringLiteral("xxx"));
    d.einfuegen(QStringLiteral("Winterdienst"));
    EXPECT_FALSE(d.geheZuTextmarke(QStringLiteral("FEHLT")));
    // The plain text ends each paragraph with a line feed. In a table each cell ends with a tab
    // and each row with a line feed, so a row of two cells reads "Pos", tab, "Leistung", tab, line
    // feed.
    EXPECT_TRUE(d.text().startsWith(QStringLiteral("Sehr geehrte Herr Müller,\nBetreff: Winterdienst\nPos\tLeistung\t\n")))
        << d.text().toStdString();
    EXPECT_EQ(d.textmarkenText(QStringLiteral("ANREDE")), QStringLiteral("Herr Müller"));

    const QString ziel = dir.file(QStringLiteral("brief.docx"));
    QString fehler;
    ASSERT_TRUE(d.schreiben(ziel, TextDokument::Art::Dokument, &fehler)) << fehler.toStdString();
    // read back by an independent XML reader: texts, formats and bookmarks
    const QString xml = teil(ziel, QStringLiteral("word/document.xml"));
    // Joining the w:t elements shows the text without paragraph ends and cell marks, therefore
    // "Winterdienst", "Pos" and "Leistung" follow one another directly.
    EXPECT_TRUE(elementTexte(xml, QStringLiteral("w:t")).join(QString()).startsWith(
        QStringLiteral("Sehr geehrte Herr Müller,Betreff: WinterdienstPosLeistung")));
    // The original run was italic, and the text put in its place is expected in a single run with
    // just that property.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:r><w:rPr><w:i/></w:rPr><w:t>Winterdienst</w:t></w:r>")))
        << "the replaced placeholder's format is kept";
    const QStringList namen = attributWerte(xml, QStringLiteral("w:bookmarkStart"), QStringLiteral("w:name"));
    const QStringList anfaenge = attributWerte(xml, QStringLiteral("w:bookmarkStart"), QStringLiteral("w:id"));
    QStringList enden = attributWerte(xml, QStringLiteral("w:bookmarkEnd"), QStringLiteral("w:id"));
    EXPECT_EQ(namen, (QStringList{QStringLiteral("ANREDE"), QStringLiteral("Betreff"), QStringLiteral("POSITIONEN")}));
    // Equal lists, not just equal sets, can be expected because the three bookmarks neither nest
    // nor overlap: each one ends before the next begins.
    EXPECT_EQ(anfaenge, enden);
    EXPECT_EQ(QSet<QString>(anfaenge.begin(), anfaenge.end()).size(), 3) << "bookmark ids stay unique";
    // Proofing marks are dropped, while the compatibility attribute of the root and the header
    // property of the table row survive reading and writing although no edit touched them.
    EXPECT_FALSE(xml.contains(QStringLiteral("proofErr")));
    EXPECT_TRUE(xml.contains(QStringLiteral("mc:Ignorable=\"w14\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:tblHeader/>")));
    // The source was a template package, so the type of the main part has to be exchanged, and the
    // document type must then occur exactly once.
    EXPECT_EQ(teil(ziel, QStringLiteral("[Content_Types].xml")).count(kDokumentTyp), 1);
    EXPECT_EQ(mitglieder(ziel).front(), QStringLiteral("[Content_Types].xml"));

    // and read again by the document layer itself
    TextDokument wieder = laden(ziel);
    // The second way of checking: what the layer writes it must also read back to the same text
    // and bookmarks.
    EXPECT_EQ(wieder.text(), d.text());
    EXPECT_EQ(wieder.textmarkenText(QStringLiteral("Betreff")), QStringLiteral("Winterdienst"));
}

// Bold has two meanings depending on the selection: without one it is a state of the insertion
// point that applies to the text inserted next, with one it formats the selected text at once.
TEST_F(Textverarbeitungstest, BoldHoldsForTheTextInsertedNextAndForASelection)
{
    TextDokument d = laden(brief());
    d.geheZuTextmarke(QStringLiteral("ANREDE"));
    d.fett(true);
    d.einfuegen(QStringLiteral("Herr "));
    d.fett(false);
    d.einfuegen(QStringLiteral("Müller"));
    // Just the part inserted while bold was on is listed, with its trailing blank.
    EXPECT_EQ(d.fetteTexte(), QStringList{QStringLiteral("Herr ")});
    // a move ends the bold of the insertion point
    d.fett(true);
    // Bold was switched on just before, yet "Laub" comes out plain: going to a bookmark drops the
    // pending state, so it cannot spill over to another place in the letter.
    d.geheZuTextmarke(QStringLiteral("Betreff"));
    d.einfuegen(QStringLiteral("Laub"));
    EXPECT_EQ(d.fetteTexte(), QStringList{QStringLiteral("Herr ")});
    // a selection is formatted
    d.geheZuTextmarke(QStringLiteral("Betreff"));
    // After the replacement the bookmark surrounds "Laub", so going there selects this word and
    // bold applies to it without any insertion.
    d.fett(true);
    EXPECT_EQ(d.fetteTexte(), (QStringList{QStringLiteral("Herr "), QStringLiteral("Laub")}));

    const QString ziel = dir.file(QStringLiteral("fett.docx"));
    ASSERT_TRUE(d.schreiben(ziel, TextDokument::Art::Dokument, nullptr));
    const QString xml = teil(ziel, QStringLiteral("word/document.xml"));
    // xml:space="preserve" is expected where the text begins or ends with a blank, since a reader
    // may otherwise strip it. "Müller" and "Laub" below are written without the attribute.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:r><w:rPr><w:b/><w:bCs/></w:rPr><w:t xml:space=\"preserve\">Herr </w:t></w:r>")))
        << xml.toStdString();
    // Bold that was switched off is written as an explicit 0 and not left out. An omitted element
    // would let a bold paragraph or character style show through.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:rPr><w:b w:val=\"0\"/><w:bCs w:val=\"0\"/></w:rPr><w:t>Müller</w:t>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:rPr><w:b/><w:bCs/><w:i/></w:rPr><w:t>Laub</w:t>")))
        << "bold comes before the other run properties";
}

// The steps build on one another, and the text is checked in between. When changing a step,
// recalculate the positions that follow it.
TEST_F(Textverarbeitungstest, EditingMovesOverCharactersParagraphsAndSentences)
{
    TextDokument d;
    // Starts from an empty document. The line break of two characters becomes one paragraph end,
    // the tab stays a character in the text, and the final line feed belongs to the last
    // paragraph.
    d.einfuegen(QStringLiteral("Erster Satz. Zweiter Satz!  Dritter\tSatz\r\nNeue Zeile"));
    EXPECT_EQ(d.text(), QStringLiteral("Erster Satz. Zweiter Satz!  Dritter\tSatz\nNeue Zeile\n"));
    d.zeilenHoch(1);
    d.anfangZeile();
    // "Erster Satz. " has 13 characters, so 14 steps from the start of the line put the insertion
    // point behind the Z of "Zweiter", inside the second sentence.
    d.zeichenRechts(14);
    d.satzMarkieren();
    // A sentence includes the blanks that follow it, here two. The replacement brings its own
    // single blank, so the next sentence is still separated from it.
    EXPECT_EQ(d.markierterText(), QStringLiteral("Zweiter Satz!  "));
    d.einfuegen(QStringLiteral("Ersetzt. "));
    EXPECT_EQ(d.text(), QStringLiteral("Erster Satz. Ersetzt. Dritter\tSatz\nNeue Zeile\n"));
    d.endeZeile();
    // A paragraph end counts as one character when moving. From the end of the first line one step
    // leads to the start of the second, where deleting four characters removes "Neue" and leaves
    // the blank in front of "Zeile".
    d.zeichenRechts(1); // over the paragraph end
    d.loeschen(4);
    EXPECT_EQ(d.text(), QStringLiteral("Erster Satz. Ersetzt. Dritter\tSatz\n Zeile\n"));
    d.anfangZeile();
    // At the start of a paragraph there is no character to remove in front, so the backspace
    // removes the paragraph end. The insertion point stays at the joint, between "Satz" and "
    // Zeile".
    d.rueckschritt(); // joins the paragraphs
    EXPECT_EQ(d.text(), QStringLiteral("Erster Satz. Ersetzt. Dritter\tSatz Zeile\n"));
    d.erweitern(true);
    // With extension on, a move selects what it passes: 7 letters, the tab and 4 letters make the
    // 12 characters of the last two words.
    d.zeichenLinks(12);
    EXPECT_EQ(d.markierterText(), QStringLiteral("Dritter\tSatz"));
    // With a selection the count does not matter: the selected text goes and nothing more. The
    // blank before "Zeile" in the next check would be missing if one further character were
    // deleted.
    d.loeschen(1);
    d.absatz();
    d.seitenumbruch();
    // A page break appears in the plain text as a form feed. It adds no line feed of its own, so "
    // Zeile" follows it in the same paragraph.
    EXPECT_EQ(d.text(), QStringLiteral("Erster Satz. Ersetzt. \n\f Zeile\n"));
    d.anfangDokument();
    // Moves beyond either end of the document stop there instead of failing, which the two marks
    // inserted below make visible. At the end, the stop lies before the last paragraph end, so "<"
    // stands in front of the final line feed.
    d.zeichenLinks(3); // nothing before the start
    d.einfuegen(QStringLiteral(">"));
    d.endeDokument();
    d.zeichenRechts(3);
    d.einfuegen(QStringLiteral("<"));
    EXPECT_EQ(d.text(), QStringLiteral(">Erster Satz. Ersetzt. \n\f Zeile<\n"));
}

// Tab moves on from cell to cell; in the last cell of the last row it appends a row and goes to
// its first cell.
TEST_F(Textverarbeitungstest, TabMovesThroughTableCellsAndAddsRows)
{
    TextDokument d = laden(brief());
    ASSERT_TRUE(d.geheZuTextmarke(QStringLiteral("POSITIONEN")));
    // The bookmark lies in the first cell of the second row. "1" and "Kehrmaschine" fill that row,
    // the tab after it creates the row for "2" and "Laubbläser", and the last tab creates the row
    // that receives "3".
    for (const char *wert : {"1", "Kehrmaschine", "2", "Laubbläser"}) {
        d.einfuegen(QString::fromUtf8(wert));
        d.tab();
    }
    d.einfuegen(QStringLiteral("3"));
    EXPECT_TRUE(d.text().contains(QStringLiteral("Pos\tLeistung\t\n1\tKehrmaschine\t\n2\tLaubbläser\t\n3\t\t\n")))
        << d.text().toStdString();
    // the selected row, then deleting rows
    EXPECT_TRUE(d.tabellenzeileMarkieren());
    // A selection spanning cells gives a line feed between them, unlike text(), which writes tabs.
    // The filled cell and the empty one therefore read as "3" and a single line feed.
    EXPECT_EQ(d.markierterText(), QStringLiteral("3\n"));
    EXPECT_TRUE(d.tabellenzeileLoeschen());
    // Where the deletion leaves the insertion point is part of the tested behaviour: two lines up
    // from there must be the row with "1", because that row is gone afterwards while the header
    // and "2" remain.
    d.zeilenHoch(2);
    EXPECT_TRUE(d.tabellenzeileLoeschen());
    EXPECT_TRUE(d.text().contains(QStringLiteral("Pos\tLeistung\t\n2\tLaubbläser\t\nMit")));
    d.anfangDokument();
    EXPECT_FALSE(d.tabellenzeileLoeschen()) << "outside a table";

    const QString ziel = dir.file(QStringLiteral("tabelle.docx"));
    ASSERT_TRUE(d.schreiben(ziel, TextDokument::Art::Dokument, nullptr));
    const QString xml = teil(ziel, QStringLiteral("word/document.xml"));
    // The header and the row with "2" are left of the four rows.
    EXPECT_EQ(xml.count(QStringLiteral("<w:tr>")), 2);
    // In the letter just the first cell of each row has this width. One occurrence belongs to the
    // header, the other to the row with "2", which was created by a tab and thus took over the
    // cell properties.
    EXPECT_EQ(xml.count(QStringLiteral("<w:tcW w:w=\"2000\" w:type=\"dxa\"/>")), 2) << "new rows keep the cell format";

    // the last row deleted takes the table with it
    TextDokument e = laden(brief());
    e.geheZuTextmarke(QStringLiteral("POSITIONEN"));
    // The first call deletes the last row and has to leave the insertion point in the remaining
    // header row. The second call then finds a row to delete; if the point had left the table,
    // "Pos" would still be there.
    e.tabellenzeileLoeschen();
    e.tabellenzeileLoeschen();
    EXPECT_FALSE(e.text().contains(QStringLiteral("Pos"))) << e.text().toStdString();
    EXPECT_TRUE(e.text().contains(QStringLiteral("Betreff: xxx\nMit freundlichen")));
}

// The insertion happens in the middle of a paragraph. The first inserted paragraph continues the
// text in front of the insertion point, and the last one takes in the text behind it, here the
// comma.
TEST_F(Textverarbeitungstest, InsertedDocumentsJoinTheParagraphAndLeaveForeignPartsOut)
{
    // Numbering id, link, picture and header all point to something in the package they came from.
    // In the receiving package the same ids would lead nowhere or to something else, so the text
    // of the link may come along but the references may not.
    const QString baustein = paket(
        QStringLiteral("baustein.docx"),
        QStringLiteral(R"(<w:p><w:pPr><w:numPr><w:numId w:val="3"/></w:numPr></w:pPr><w:r><w:t>Erster Absatz </w:t></w:r>)"
                       R"(<w:hyperlink r:id="rId9"><w:r><w:t>mit Verweis</w:t></w:r></w:hyperlink>)"
                       R"(<w:r><w:drawing><wp:inline xmlns:wp="x"><a:blip xmlns:a="y" r:embed="rId5"/></wp:inline></w:drawing></w:r></w:p>)"
                       R"(<w:p><w:bookmarkStart w:id="7" w:name="ANREDE"/><w:bookmarkEnd w:id="7"/>)"
                       R"(<w:bookmarkStart w:id="8" w:name="NEU"/><w:r><w:rPr><w:b/></w:rPr><w:t>Zweiter Absatz</w:t></w:r><w:bookmarkEnd w:id="8"/></w:p>)"
                       R"(<w:sectPr><w:headerReference r:id="rId2"/></w:sectPr>)"));
    TextDokument d = laden(brief());
    d.geheZuTextmarke(QStringLiteral("ANREDE"));
    d.dokumentEinfuegen(laden(baustein));
    EXPECT_TRUE(d.text().startsWith(QStringLiteral("Sehr geehrte Erster Absatz mit Verweis\nZweiter Absatz,\nBetreff")))
        << d.text().toStdString();
    EXPECT_EQ(d.fetteTexte(), QStringList{QStringLiteral("Zweiter Absatz")});
    // Bookmark names must stay unique within a document, compared with those already there. NEU is
    // listed between ANREDE and Betreff because that is its place in the text.
    EXPECT_EQ(d.textmarken(), (QStringList{QStringLiteral("ANREDE"), QStringLiteral("NEU"), QStringLiteral("Betreff"),
                                           QStringLiteral("POSITIONEN")}))
        << "the inserted ANREDE stays out, NEU comes in";
    // the text goes on after the inserted paragraphs
    d.einfuegen(QStringLiteral("!"));
    EXPECT_TRUE(d.text().contains(QStringLiteral("Zweiter Absatz!,")));

    const QString ziel = dir.file(QStringLiteral("mit_baustein.docx"));
    ASSERT_TRUE(d.schreiben(ziel, TextDokument::Art::Dokument, nullptr));
    const QString xml = teil(ziel, QStringLiteral("word/document.xml"));
    for (const char *weg : {"r:id", "r:embed", "w:numPr", "w:drawing", "w:hyperlink", "headerReference"})
        EXPECT_FALSE(xml.contains(QString::fromLatin1(weg))) << weg;
    // The section properties of the inserted document are left out and those of the letter stay,
    // so page size and headers are still those of the receiving document.
    EXPECT_EQ(xml.count(QStringLiteral("<w:sectPr>")), 1);
}

// Covers both ways a field is stored: as one element with its instruction in an attribute, and as
// a chain of runs with begin, instruction, separate, result and end.
TEST_F(Textverarbeitungstest, MailMergeFillsSimpleAndComplexFieldsOncePerRecord)
{
    // The instruction of the second field is split over two runs: " MERGEFIELD " and "\"Ort\" "
    // have to be joined before the name can be read, and its quotation marks are not part of it.
    // The first field has a switch after its name that must be ignored as well. PAGE is there as a
    // field that is no merge field.
    const QString vorlage = paket(
        QStringLiteral("serie.docx"),
        QStringLiteral(R"(<w:p><w:r><w:t xml:space="preserve">An </w:t></w:r>)"
                       R"(<w:fldSimple w:instr=" MERGEFIELD Name \* MERGEFORMAT "><w:r><w:rPr><w:b/></w:rPr><w:t>«Name»</w:t></w:r></w:fldSimple></w:p>)"
                       R"(<w:p><w:r><w:t xml:space="preserve">in </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
                       R"(<w:r><w:instrText xml:space="preserve"> MERGEFIELD </w:instrText></w:r><w:r><w:instrText>"Ort" </w:instrText></w:r>)"
                       R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>«Ort»</w:t></w:r>)"
                       R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t>.</w:t></w:r>)"
                       R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>)"
                       R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
                       R"(<w:sectPr/>)"));
    TextDokument d = laden(vorlage);
    EXPECT_EQ(d.seriendruckfelder(), (QStringList{QStringLiteral("Name"), QStringLiteral("Ort")}));
    // The keys are in lower case while the fields are called Name and Ort, so the assignment
    // ignores case. The semicolon in the first value is plain text at this level; splitting
    // belongs to reading the data source.
    const TextDokument serie = d.seriendruck(
        {{{QStringLiteral("name"), QStringLiteral("Müller; Hans")}, {QStringLiteral("ort"), QStringLiteral("Bonn")}},
         {{QStringLiteral("name"), QStringLiteral("Schmidt")}, {QStringLiteral("ort"), QStringLiteral("Köln")}}});
    // Between two records stands a paragraph of its own with a page break, seen as form feed and
    // line feed. The "1" after "Bonn." is the stored result of the page field, which is text like
    // any other here.
    EXPECT_EQ(serie.text(), QStringLiteral("An Müller; Hans\nin Bonn.1\n\f\nAn Schmidt\nin Köln.1\n")) << serie.text().toStdString();
    // The value takes over the format of the result it replaces, so the names are bold in both
    // letters.
    EXPECT_EQ(serie.fetteTexte(), (QStringList{QStringLiteral("Müller; Hans"), QStringLiteral("Schmidt")}));
    EXPECT_TRUE(serie.seriendruckfelder().isEmpty());
    const QString ziel = dir.file(QStringLiteral("serie_fertig.docx"));
    ASSERT_TRUE(serie.schreiben(ziel, TextDokument::Art::Dokument, nullptr));
    const QString xml = teil(ziel, QStringLiteral("word/document.xml"));
    // One page field per record, instruction included, while no merge instruction may remain.
    EXPECT_EQ(xml.count(QStringLiteral("PAGE")), 2) << "other fields stay fields";
    EXPECT_FALSE(xml.contains(QStringLiteral("MERGEFIELD")));
}

// A bookmark consists of two separate marks, so deleting text can take one away and leave the
// other. Such a remainder must not count as a bookmark or get in the way of its name.
TEST_F(Textverarbeitungstest, ABookmarkWhoseEndWasDeletedHidesNoNewOneOfTheSameName)
{
    TextDokument d = laden(brief());
    d.geheZuTextmarke(QStringLiteral("ANREDE"));
    // Extending from ANREDE to POSITIONEN selects across paragraphs into the second table row. The
    // new bookmark thus starts in the text before the table and ends inside a cell.
    d.erweitern(true);
    d.geheZuTextmarke(QStringLiteral("POSITIONEN"));
    d.textmarkeSetzen(QStringLiteral("SPANNE"));
    EXPECT_EQ(d.textmarkenText(QStringLiteral("SPANNE")), QStringLiteral(",\nBetreff: xxx\nPos\nLeistung\n"));
    // the row holding the end goes: the start is left alone
    d.geheZuTextmarke(QStringLiteral("POSITIONEN"));
    // This row holds the end of the new bookmark and all of POSITIONEN; the start mark in the
    // first paragraph is not touched by the deletion.
    ASSERT_TRUE(d.tabellenzeileLoeschen());
    EXPECT_FALSE(d.hatTextmarke(QStringLiteral("SPANNE")));
    d.geheZuTextmarke(QStringLiteral("Betreff"));
    // Set in lower case and looked up in upper case. If the leftover start of the old bookmark
    // were found first, the lookup would fail or return a different text than "xxx".
    d.textmarkeSetzen(QStringLiteral("spanne"));
    EXPECT_TRUE(d.hatTextmarke(QStringLiteral("SPANNE")));
    EXPECT_EQ(d.textmarkenText(QStringLiteral("SPANNE")), QStringLiteral("xxx"));
    EXPECT_EQ(d.textmarken(), (QStringList{QStringLiteral("ANREDE"), QStringLiteral("Betreff"), QStringLiteral("spanne")}));
    const QString ziel = dir.file(QStringLiteral("spanne.docx"));
    ASSERT_TRUE(d.schreiben(ziel, TextDokument::Art::Dokument, nullptr));
    // The leftover mark must not turn up as a bookmark after writing and reading either.
    EXPECT_EQ(laden(ziel).textmarken(), d.textmarken());
    // The return value tells whether there was a bookmark to delete, so the second call gives
    // false.
    EXPECT_TRUE(d.textmarkeLoeschen(QStringLiteral("SPANNE")));
    EXPECT_FALSE(d.textmarkeLoeschen(QStringLiteral("SPANNE")));
}

TEST_F(Textverarbeitungstest, AnySequenceOfEditsWritesADocumentThatReadsBackTheSame)
{
    // Edits in a fixed pseudo-random order over text, bookmarks and a table:
    // the document written after each round reads back with the same text
    // and bookmarks.
    const std::vector<std::function<void(TextDokument &, int)>> schritte{
        [](TextDokument &d, int n) { d.geheZuTextmarke(QStringList{"ANREDE", "Betreff", "POSITIONEN", "NEU"}[n % 4]); },
        [](TextDokument &d, int n) { d.einfuegen(n % 3 ? QStringLiteral("Wort ") : QStringLiteral("a\r\nb\tc")); },
        [](TextDokument &d, int n) { d.fett(n % 2); },
        [](TextDokument &d, int) { d.absatz(); },
        [](TextDokument &d, int) { d.seitenumbruch(); },
        [](TextDokument &d, int) { d.tab(); },
        [](TextDokument &d, int) { d.rueckschritt(); },
        [](TextDokument &d, int n) { d.loeschen(n % 7 - 3); },
        [](TextDokument &d, int) { d.satzMarkieren(); },
        [](TextDokument &d, int n) { d.erweitern(n % 2); },
        [](TextDokument &d, int) { d.tabellenzeileMarkieren(); },
        [](TextDokument &d, int n) {
            // The argument lies between 0 and 999, and one value in five deletes a row; for the
            // others the step does nothing. This way the table is not used up as quickly, and the
            // steps on cells find one more often.
            if (n % 5 == 0)
                d.tabellenzeileLoeschen();
        },
        [](TextDokument &d, int) { d.anfangZeile(); },
        [](TextDokument &d, int) { d.endeZeile(); },
        [](TextDokument &d, int) { d.anfangDokument(); },
        [](TextDokument &d, int) { d.endeDokument(); },
        [](TextDokument &d, int n) { d.zeichenLinks(n % 9); },
        [](TextDokument &d, int n) { d.zeichenRechts(n % 9); },
        [](TextDokument &d, int n) { d.zeilenHoch(n % 3); },
        [](TextDokument &d, int n) { d.zeilenRunter(n % 3); },
        [](TextDokument &d, int) { d.textmarkeSetzen(QStringLiteral("NEU")); },
        [](TextDokument &d, int) { d.textmarkeLoeschen(QStringLiteral("Betreff")); },
    };
    // Loaded once and inserted many times, also into documents that already contain its bookmarks.
    TextDokument baustein = laden(brief());
    // The seed is fixed and the output of this generator is laid down by the C++ standard. Taking
    // remainders instead of a library distribution keeps the sequence the same with every standard
    // library, so a failing round can be repeated.
    std::mt19937 zufall(20260316);
    for (int runde = 0; runde < 8; ++runde) {
        TextDokument d = laden(brief());
        for (int n = 0; n < 120; ++n) {
            // One value more than there are steps: the extra one inserts the second document. That
            // branch draws one number and the other draws two, so adding, removing or reordering
            // steps changes the sequence of everything after it.
            const auto k = zufall() % (schritte.size() + 1);
            if (k == schritte.size())
                d.dokumentEinfuegen(baustein);
            else
                schritte[k](d, int(zufall() % 1000));
        }
        // A file per round, so the written document of a failing round is not overwritten by the
        // next.
        const QString ziel = dir.file(QStringLiteral("runde%1.docx").arg(runde));
        QString fehler;
        ASSERT_TRUE(d.schreiben(ziel, TextDokument::Art::Dokument, &fehler)) << fehler.toStdString();
        const TextDokument wieder = laden(ziel);
        EXPECT_EQ(wieder.text(), d.text()) << runde;
        EXPECT_EQ(wieder.textmarken(), d.textmarken()) << runde;
        EXPECT_EQ(wieder.fetteTexte(), d.fetteTexte()) << runde;
        const QString xml = teil(ziel, QStringLiteral("word/document.xml"));
        const QStringList anfaenge = attributWerte(xml, QStringLiteral("w:bookmarkStart"), QStringLiteral("w:id"));
        // A set drops duplicates, so equal sizes mean that no id was given twice, even after the
        // same document was inserted several times.
        EXPECT_EQ(QSet<QString>(anfaenge.begin(), anfaenge.end()).size(), anfaenge.size()) << runde;
        // As many ends as starts: bookmarks that lost one of their marks during the edits may not
        // be written by halves.
        EXPECT_EQ(attributWerte(xml, QStringLiteral("w:bookmarkEnd"), QStringLiteral("w:id")).size(), anfaenge.size());
    }
}

// A file that is no ZIP archive and an archive without a document give the same message, since the
// user can do nothing different about either.
TEST_F(Textverarbeitungstest, PackagesThatAreNoDocxAreRefusedWithTheFileNamed)
{
    // Only the content decides. This file and the next are no archives, and the third has the
    // right suffix but holds just a text file.
    const QString alt = dir.write(QStringLiteral("alt.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    const QString rtf = dir.write(QStringLiteral("brief.rtf"), "{\\rtf1\\ansi Hallo}");
    const QString zip = dir.file(QStringLiteral("kein.docx"));
    ASSERT_TRUE(ZipArchive(zip).addData(QStringLiteral("a.txt"), "x", {}).ok());
    for (const QString &pfad : {alt, rtf, zip}) {
        TextDokument d;
        QString fehler;
        EXPECT_FALSE(TextDokument::lesen(pfad, &d, &fehler));
        EXPECT_EQ(fehler, QStringLiteral("Die Datei '%1' ist kein Word-Dokument im Format DOCX und kann hier nicht "
                                         "bearbeitet werden.")
                              .arg(pfad));
    }
    TextDokument d;
    QString fehler;
    // The last argument is the name to show. The message uses it instead of the path that was
    // actually opened, so the user sees the name he knows.
    EXPECT_FALSE(TextDokument::lesen(dir.file(QStringLiteral("fehlt.docx")), &d, &fehler, QStringLiteral("X:\\fehlt.docx")));
    EXPECT_EQ(fehler, QStringLiteral("Die Datei 'X:\\fehlt.docx' ist nicht vorhanden."));
}

// The macro parts hang together in a chain: the document refers to vbaProject.bin, and this part
// refers to vbaData.xml through relationships of its own. Removing just the first would leave the
// others behind.
TEST_F(Textverarbeitungstest, MacrosOfATemplateAreNotCarriedIntoTheDocument)
{
    // The second relationship is the counter-check: styles.xml and the reference to it have to
    // survive.
    const QString dokRels =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       R"(<Relationship Id="rId1" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>)"
                       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
                       R"(</Relationships>)");
    const QString vbaRels =
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       R"(<Relationship Id="rId1" Type="http://schemas.microsoft.com/office/2006/relationships/wordVbaData" Target="vbaData.xml"/>)"
                       R"(</Relationships>)");
    // The main part has the type of a template with macros, so writing has to change the type too.
    // Leaving out the parts alone would produce a package that still declares itself as containing
    // macros.
    const QString vorlage = paket(
        QStringLiteral("makro.dotm"), QStringLiteral("<w:p><w:r><w:t>Text</w:t></w:r></w:p>"),
        QStringLiteral("application/vnd.ms-word.template.macroEnabledTemplate.main+xml"),
        {{QStringLiteral("word/_rels/document.xml.rels"), dokRels.toUtf8()},
         {QStringLiteral("word/vbaProject.bin"), QByteArray("Attribute VB_Name = \"AutoNew\"")},
         {QStringLiteral("word/_rels/vbaProject.bin.rels"), vbaRels.toUtf8()},
         {QStringLiteral("word/vbaData.xml"), QByteArray("<wne:vbaSuppData xmlns:wne=\"z\"/>")},
         {QStringLiteral("word/styles.xml"), QByteArray("<w:styles xmlns:w=\"x\"/>")}},
        QStringLiteral(R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>)"
                       R"(<Override PartName="/word/vbaData.xml" ContentType="application/vnd.ms-word.vbaData+xml"/>)"));
    const QString ziel = dir.file(QStringLiteral("ohne_makro.docx"));
    ASSERT_TRUE(laden(vorlage).schreiben(ziel, TextDokument::Art::Dokument, nullptr));
    const QStringList m = mitglieder(ziel);
    EXPECT_FALSE(m.contains(QStringLiteral("word/vbaProject.bin")));
    EXPECT_FALSE(m.contains(QStringLiteral("word/vbaData.xml")));
    EXPECT_FALSE(m.contains(QStringLiteral("word/_rels/vbaProject.bin.rels")));
    EXPECT_TRUE(m.contains(QStringLiteral("word/styles.xml")));
    // A relationship to a part that is no longer in the package would be a dangling reference, so
    // the entry goes along with the part.
    const QString rels = teil(ziel, QStringLiteral("word/_rels/document.xml.rels"));
    EXPECT_FALSE(rels.contains(QStringLiteral("vbaProject")));
    EXPECT_TRUE(rels.contains(QStringLiteral("styles.xml")));
    const QString typen = teil(ziel, QStringLiteral("[Content_Types].xml"));
    // The entry for the removed vbaData.xml has to disappear from the content types as well, and
    // the main part is now declared as a plain document.
    EXPECT_FALSE(typen.contains(QStringLiteral("macroEnabled")));
    EXPECT_FALSE(typen.contains(QStringLiteral("vbaData")));
    EXPECT_TRUE(typen.contains(kDokumentTyp));
}

// ------------------------------------------------------------------ the conversation

TEST_F(Textverarbeitungstest, ANewDocumentFromATemplateIsWrittenWhenTheHandOverEnds)
{
    // The blank in the target name shows that quoted names arrive whole; the suffix .doc has no
    // influence on the format written.
    const QString vorlage = brief();
    const QString ziel = dir.file(QStringLiteral("brief 1.doc"));
    Textverarbeitung tv(optionen());
    // The window and view commands have no counterpart in the document and still count as carried
    // out. A condition that does not hold skips its command, and going to the missing bookmark is
    // no failure either. In the entry for Betreff the bookmark selects "xxx", the sentence command
    // widens this to the whole line, and the insertion therefore repeats "Betreff: ".
    for (const QString &b : {
             QStringLiteral("[if AppMinimize() = 0 then AppMinimize]"),
             QStringLiteral("[AppMaximize]"),
             QStringLiteral("[FileNew Template:=%1, NewTemplate:=0]").arg(befehlsText(vorlage)),
             QStringLiteral("[FileSaveAs .Name=%1, .format=0]").arg(befehlsText(ziel)),
             QStringLiteral("[if ExistingBookmark(\"ANREDE\") then EditGoTo .Destination = \"ANREDE\"]"),
             QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 1]"),
             QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Insert \"Frau \"\"Dr.\"\" Weber\"]"),
             QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 0]"),
             QStringLiteral("[if ExistingBookmark(\"FEHLT\") then Insert \"nie\"]"),
             QStringLiteral("[EditGoTo .Destination = \"FEHLT\"]"),
             QStringLiteral("[if ExistingBookmark(\"Betreff\") then EditGoTo .Destination = \"Betreff\"]"
                            "[if ExistingBookmark(\"Betreff\") then SelectCurSentence]"
                            "[if ExistingBookmark(\"Betreff\") then Insert \"Betreff: Laub\"]"),
             QStringLiteral("[ViewFieldCodes 1]"),
         })
        ASSERT_TRUE(tv.ausfuehren(b)) << b.toStdString() << ": " << tv.fehler().toStdString();
    EXPECT_FALSE(QFileInfo::exists(ziel)) << "nothing is written before the end";
    QStringList zeigen;
    ASSERT_TRUE(tv.beenden(&zeigen)) << tv.fehler().toStdString();
    // A newly created document is shown under the name it was saved as, not as a copy; the working
    // folder stays empty for the same reason.
    EXPECT_EQ(zeigen, QStringList{ziel});
    const TextDokument d = laden(ziel);
    EXPECT_TRUE(d.text().startsWith(QStringLiteral("Sehr geehrte Frau \"Dr.\" Weber,\nBetreff: Laub\n"))) << d.text().toStdString();
    EXPECT_EQ(d.fetteTexte(), QStringList{QStringLiteral("Frau \"Dr.\" Weber")});
    EXPECT_TRUE(teil(ziel, QStringLiteral("[Content_Types].xml")).contains(kDokumentTyp));
    EXPECT_TRUE(dateienIn(dir.file(QStringLiteral("arbeit"))).isEmpty());

    // type 1 writes a template; type 2 an empty document
    const QString neueVorlage = dir.file(QStringLiteral("neu.dot"));
    const QString leer = dir.file(QStringLiteral("leer.doc"));
    // Two documents in one conversation. The second FileNew makes a new document the current one,
    // so the text goes there, while the first keeps its name and its format and is still written
    // at the end.
    fuehreAus({QStringLiteral("[DateiNeu .Dokvorlage=%1, .DokVorlageNeu=1]").arg(befehlsText(vorlage)),
               QStringLiteral("[DateiSpeichernUnter .Name=%1, .format=1]").arg(befehlsText(neueVorlage)),
               QStringLiteral("[FileNew]"), QStringLiteral("[FileSaveAs .Name=%1, .format=0]").arg(befehlsText(leer)),
               QStringLiteral("[Insert \"Nur das\"]")});
    EXPECT_TRUE(teil(neueVorlage, QStringLiteral("[Content_Types].xml")).contains(kVorlageTyp));
    EXPECT_EQ(laden(neueVorlage).textmarken().size(), 3);
    EXPECT_EQ(laden(leer).text(), QStringLiteral("Nur das\n"));
}

// The same stretch is selected once forwards and once backwards, with English and with German
// command words, and both have to give the same result.
TEST_F(Textverarbeitungstest, ExtendingTheSelectionRunsFromOneBookmarkToAnother)
{
    const QString ziel = dir.file(QStringLiteral("markiert.docx"));
    for (const QStringList &markieren :
         {QStringList{QStringLiteral("[if ExistingBookmark(\"ANREDE\") then EditGoTo .Destination = \"ANREDE\"][ExtendSelection]"
                                     "[if ExistingBookmark(\"BETREFF\") then EditGoTo .Destination = \"BETREFF\"]"),
                      QStringLiteral("[Bold 1]")},
          QStringList{QStringLiteral("[if TextmarkeVorhanden(\"BETREFF\") then BearbeitenGeheZu .Ziel = \"BETREFF\"]"),
                      QStringLiteral("[MarkierungErweitern]"),
                      QStringLiteral("[if TextmarkeVorhanden(\"ANREDE\") then BearbeitenGeheZu .Ziel = \"ANREDE\"]"),
                      QStringLiteral("[Fett 1]")}}) {
        // Template and target are the same files in both passes; the second conversation
        // overwrites the target of the first.
        fuehreAus(QStringList{QStringLiteral("[FileNew Template:=%1]").arg(befehlsText(brief())),
                              QStringLiteral("[FileSaveAs .Name=%1]").arg(befehlsText(ziel))}
                  + markieren);
        // The bold stretch begins behind the empty ANREDE, so the comma is part of it, and it
        // includes "xxx" at the other end. Going backwards starts with "xxx" selected, and the
        // extension has to keep that word in.
        EXPECT_EQ(laden(ziel).fetteTexte(), (QStringList{QStringLiteral(","), QStringLiteral("Betreff: xxx")}));
    }
}

// Covers commands, conditions, macros, keys, files and formats that are not accepted. The message
// is compared in full because it names the command or file at fault.
TEST_F(Textverarbeitungstest, BadInputIsNamedAndNothingIsWritten)
{
    const QString vorlage = brief();
    const QString ziel = dir.file(QStringLiteral("ziel.docx"));
    const QString neu = QStringLiteral("[FileNew Template:=%1, NewTemplate:=0]").arg(befehlsText(vorlage));
    const QString speichern = QStringLiteral("[FileSaveAs .Name=%1, .format=0]").arg(befehlsText(ziel));
    const QString fuellen = QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Insert \"Herr\"]");
    // The index counts entries, not single commands. After the two usual entries for creating and
    // naming the document, 2 is the first one that can fail.
    struct Fall {
        QStringList befehle;
        int scheitert;
        QString meldung;
    };
    // In the second case the entry holds two commands and the good one comes first; the failure of
    // the other still keeps the whole document from being written. An entry that cannot be read is
    // quoted with its brackets, a command that was read without them.
    const QList<Fall> faelle{
        {{neu, speichern, QStringLiteral("[FormatSchriftart .Name = \"Arial\"]")}, 2,
         QStringLiteral("Der Befehl \"FormatSchriftart\" ist der Textverarbeitung nicht bekannt und wird nicht ausgeführt.")},
        {{neu, speichern, QStringLiteral("[Insert \"a\"][Shell \"rm -rf /\"]")}, 2,
         QStringLiteral("Der Befehl \"Shell\" ist der Textverarbeitung nicht bekannt und wird nicht ausgeführt.")},
        {{neu, speichern, QStringLiteral("[if Shell(\"x\") then Insert \"a\"]")}, 2,
         QStringLiteral("Die Bedingung \"Shell\" ist der Textverarbeitung nicht bekannt; der Befehl "
                        "\"if Shell(\"x\") then Insert \"a\"\" wird nicht ausgeführt.")},
        {{neu, speichern, QStringLiteral("[ToolsMacro name:=\"AutoOpen\", run:=1]")}, 2,
         QStringLiteral("Das Makro 'AutoOpen' ist nicht bekannt; es wird nicht ausgeführt.")},
        {{neu, speichern, QStringLiteral("[SendKeys \"%{F4}\"]")}, 2,
         QStringLiteral("Die Tastenfolge \"%{F4}\" wird nicht gesendet; möglich sind nur {Tab} und {Rück}.")},
        {{neu, speichern, QStringLiteral("[Insert cName]")}, 2, QStringLiteral("Der Befehl \"[Insert cName]\" kann nicht gelesen werden.")},
        {{QStringLiteral("[FileNew Template:=\"%1\", NewTemplate:=0]").arg(dir.file(QStringLiteral("fehlt.dotx"))), speichern}, 0,
         QStringLiteral("Die Dokumentvorlage '%1' ist nicht vorhanden.").arg(dir.file(QStringLiteral("fehlt.dotx")))},
        {{neu, QStringLiteral("[InsertFile .Name = \"%1\"]").arg(dir.file(QStringLiteral("fehlt.txt")))}, 1,
         QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(dir.file(QStringLiteral("fehlt.txt")))},
        {{QStringLiteral("[Insert \"Herr\"]")}, 0,
         QStringLiteral("Es ist kein Dokument geöffnet; der Befehl \"Insert \"Herr\"\" wird nicht ausgeführt.")},
        {{neu, QStringLiteral("[FileSaveAs .Name=\"x.rtf\", .format=6]")}, 1,
         QStringLiteral("Das Dateiformat 6 des Befehls \"FileSaveAs .Name=\"x.rtf\", .format=6\" kann hier nicht "
                        "geschrieben werden; möglich sind 0 (Dokument) und 1 (Dokumentvorlage).")},
        {{neu, QStringLiteral("[MailMergeToDoc]")}, 1, QStringLiteral("Für den Seriendruck ist keine Datenquelle geöffnet.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        EXPECT_EQ(scheitert(f.befehle, f.scheitert), f.meldung);
        EXPECT_FALSE(QFileInfo::exists(ziel));
        // No copy or temporary file may be left in the working folder either.
        EXPECT_TRUE(dateienIn(dir.file(QStringLiteral("arbeit"))).isEmpty());
    }

    // an existing file stays as it was when the hand-over fails after it was named
    const QByteArray vorher("bleibt so");
    // Written after the loop, because the cases above expect that the target does not exist.
    dir.write(QStringLiteral("ziel.docx"), vorher);
    // The three entries before the failing one have named the target and changed the document. As
    // writing waits for the end, the existing file has not been touched by then.
    scheitert({neu, speichern, fuellen, QStringLiteral("[FilePrint]")}, 3);
    EXPECT_EQ(lesen(ziel), vorher);
}

// Naming a target succeeds even if it cannot be written; the error comes up when the conversation
// ends.
TEST_F(Textverarbeitungstest, ATargetThatCannotBeWrittenIsNamedAndLeavesNothingBehind)
{
    const QString neu = QStringLiteral("[FileNew]");
    const QString ordner = dir.file(QStringLiteral("fehlt"));
    Textverarbeitung tv(optionen());
    ASSERT_TRUE(tv.ausfuehren(neu));
    ASSERT_TRUE(tv.ausfuehren(QStringLiteral("[FileSaveAs .Name=%1]").arg(befehlsText(ordner + QStringLiteral("/a.docx")))));
    QStringList zeigen;
    EXPECT_FALSE(tv.beenden(&zeigen));
    // The message gives the full path and the reason, here the missing folder, which is not
    // created on the way.
    EXPECT_EQ(tv.fehler(), QStringLiteral("Die Datei '%1/a.docx' kann nicht geschrieben werden. Der Ordner ist nicht vorhanden.")
                               .arg(ordner));
    EXPECT_TRUE(zeigen.isEmpty());

    // a folder in the place of the file
    QDir(dir.path()).mkpath(QStringLiteral("ordner.docx"));
    Textverarbeitung tv2(optionen());
    ASSERT_TRUE(tv2.ausfuehren(neu));
    ASSERT_TRUE(tv2.ausfuehren(QStringLiteral("[FileSaveAs .Name=%1]").arg(befehlsText(dir.file(QStringLiteral("ordner.docx"))))));
    EXPECT_FALSE(tv2.beenden(&zeigen));
    // Only the first sentence is compared; what follows it is left open.
    EXPECT_TRUE(tv2.fehler().startsWith(QStringLiteral("Die Datei '%1' kann nicht geschrieben werden.")
                                            .arg(dir.file(QStringLiteral("ordner.docx")))));
    // The listing skips folders, and this test has written no files itself, so any entry would be
    // a remainder of the failed writing.
    EXPECT_EQ(dateienIn(dir.path()), QStringList{}) << "no temporary file is left";
}

// Opening differs from creating: changes go to a copy in the working folder unless saving is asked
// for, and without changes the opened file itself is shown.
TEST_F(Textverarbeitungstest, AnOpenedDocumentStaysAsItWasAndIsShownChangedAsACopy)
{
    const QString original = paket(QStringLiteral("vorlage.doc"), QString::fromUtf8(kBrief));
    const QByteArray vorher = lesen(original);
    // unchanged: the file itself is shown, whatever kind it is
    const QString pdf = dir.write(QStringLiteral("plan.pdf"), "%PDF-1.4");
    // A file that is no document at all can be opened and passed on, so opening alone must not
    // require that its content can be read as a document.
    EXPECT_EQ(fuehreAus({QStringLiteral("[FileOpen .Name= %1]").arg(befehlsText(pdf))}), QStringList{pdf});

    const QStringList zeigen = fuehreAus(
        {QStringLiteral("[FileOpen .Name= %1]").arg(befehlsText(original)),
         QStringLiteral("[if ExistingBookmark(\"ANREDE\") then EditGoTo .Destination = \"ANREDE\"]"),
         QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Insert \"Herr Lang\"]")});
    ASSERT_EQ(zeigen.size(), 1);
    // The copy keeps the file name of the original, and it is the path of the copy that is shown.
    EXPECT_EQ(QFileInfo(zeigen[0]).dir(), QDir(dir.file(QStringLiteral("arbeit"))));
    EXPECT_EQ(QFileInfo(zeigen[0]).fileName(), QStringLiteral("vorlage.doc"));
    EXPECT_TRUE(laden(zeigen[0]).text().startsWith(QStringLiteral("Sehr geehrte Herr Lang,")));
    EXPECT_EQ(lesen(original), vorher);
    // a second hand-over does not overwrite the first copy
    const QStringList zweite = fuehreAus({QStringLiteral("[FileOpen .Name= %1]").arg(befehlsText(original)),
                                          QStringLiteral("[InsertPara]")});
    // The working folder still holds the copy of the conversation before, so the new one gets a
    // number before the suffix.
    EXPECT_EQ(QFileInfo(zweite.value(0)).fileName(), QStringLiteral("vorlage-2.doc"));

    // FileSave writes into the opened file itself
    fuehreAus({QStringLiteral("[FileOpen .Name= %1]").arg(befehlsText(original)),
               QStringLiteral("[EditGoTo .Destination = \"ANREDE\"][Insert \"Frau Kurz\"]"),
               QStringLiteral("[ToolsMacro name:=\"FileSave\", run:=1]")});
    // The save command is reached here through the macro command by its name. It is the one case
    // in this test in which the original changes.
    EXPECT_TRUE(laden(original).text().startsWith(QStringLiteral("Sehr geehrte Frau Kurz,")));
}

// The English and the German series have to behave alike. The second one additionally protects the
// document, which is compatible with opening it read-only.
TEST_F(Textverarbeitungstest, ReadOnlyOpeningAndProtectionShowAReadOnlyCopy)
{
    const QString original = paket(QStringLiteral("nur lesen.docx"), QString::fromUtf8(kBrief));
    for (const QStringList &befehle :
         {QStringList{QStringLiteral("[FileOpen .Name= %1, .Readonly=1]").arg(befehlsText(original)),
                      QStringLiteral("[FileTemplates .Template = \"/opt/vazido/ro.dot\",.LinkStyles = 1]")},
          QStringList{QStringLiteral("[DateiÖffnen .Name= %1, .Schreibgeschützt=1]").arg(befehlsText(original)),
                      QStringLiteral("[DateiDokVorlagen .DokVorlage = \"ro.dot\",.VerbindenFV = 1]"),
                      QStringLiteral("[ExtrasDokumentSchützen .Art=2]")}}) {
        const QStringList zeigen = fuehreAus(befehle);
        ASSERT_EQ(zeigen.size(), 1);
        // Nothing was changed, and still a copy is shown, because the write permissions are taken
        // from the file: doing this to the original would lock it for its owner.
        EXPECT_NE(zeigen[0], original);
        EXPECT_FALSE(QFileInfo(zeigen[0]).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                          QFileDevice::WriteOther));
        // The bytes are equal, so attaching a template has not altered the document; nor does the
        // test provide the named template file.
        EXPECT_EQ(lesen(zeigen[0]), lesen(original));
        EXPECT_TRUE(QFileInfo(original).permissions() & QFileDevice::WriteOwner);
    }
}

TEST_F(Textverarbeitungstest, FilesAreInsertedAsDocumentsOrTexts)
{
    const QString baustein = paket(QStringLiteral("gruss.docx"),
                                   QStringLiteral("<w:p><w:r><w:t>Mit Gruß</w:t></w:r></w:p><w:p><w:r><w:t>Bauhof</w:t></w:r></w:p>"));
    // The text file is in code page 1252 and ends with a line break. The expected result has no
    // empty paragraph after "bis März", so this last break is not turned into one.
    const QString text = dir.write(QStringLiteral("zusatz.txt"), vz::toCp1252(u"Straße gesperrt\r\nbis März\r\n"));
    const QString ziel = dir.file(QStringLiteral("mit_dateien.docx"));
    // InsertPara between the two files opens the paragraph that the first line of the second file
    // then fills; without it "Mit Gruß" would follow "März" directly.
    fuehreAus({QStringLiteral("[FileNew]"), QStringLiteral("[FileSaveAs .Name=%1]").arg(befehlsText(ziel)),
               QStringLiteral("[InsertFile .Name = %1]").arg(befehlsText(text)), QStringLiteral("[InsertPara]"),
               QStringLiteral("[EinfügenDatei .Name = %1]").arg(befehlsText(baustein))});
    EXPECT_EQ(laden(ziel).text(), QStringLiteral("Straße gesperrt\nbis März\nMit Gruß\nBauhof\n"));

    // The length is given because the data contains zero bytes, at which a plain character string
    // would end.
    const QString binaer = dir.write(QStringLiteral("alt.doc"), QByteArray("\xD0\xCF\x11\xE0\0\0", 6));
    EXPECT_EQ(scheitert({QStringLiteral("[FileNew]"), QStringLiteral("[InsertFile .Name = %1]").arg(befehlsText(binaer))}, 1),
              QStringLiteral("Die Datei '%1' kann nicht eingefügt werden: sie ist weder ein Word-Dokument im Format DOCX "
                             "noch eine Textdatei.")
                  .arg(binaer));
}

TEST_F(Textverarbeitungstest, MailMergeReadsItsDataSourceAndNamesMissingFields)
{
    // The second field is called ORT here while the data source has a column "Ort"; the assignment
    // ignores case.
    const QString vorlage = paket(
        QStringLiteral("rundschreiben.docx"),
        QStringLiteral(R"(<w:p><w:fldSimple w:instr=" MERGEFIELD Name "><w:r><w:t>«Name»</w:t></w:r></w:fldSimple>)"
                       R"(<w:r><w:t xml:space="preserve">, </w:t></w:r><w:fldSimple w:instr="MERGEFIELD ORT"><w:r><w:t>«Ort»</w:t></w:r></w:fldSimple></w:p>)"));
    // The first value contains the separator and is protected by quotation marks, the second
    // contains doubled ones, the empty line counts as no record, and the last line has no line
    // break. Two records are expected.
    const QString daten = dir.write(QStringLiteral("daten.txt"),
                                    vz::toCp1252(u"Name;Ort\r\n\"Müller; Hans\";\"Bad \"\"Neu\"\"stadt\"\r\n\r\nSchmidt;Köln"));
    // The column names can come from a file of their own. Both files use tabs here instead of
    // semicolons, and the order of the columns is the reverse of that in the letter.
    const QString kopf = dir.write(QStringLiteral("kopf.txt"), "Ort\tName\n");
    const QString nurDaten = dir.write(QStringLiteral("nurdaten.txt"), "Bonn\tWeber\nBerlin\t\"Zeile\neins\"\n");
    const QString oeffnen = QStringLiteral("[FileOpen .Name = %1]").arg(befehlsText(vorlage));

    QStringList zeigen = fuehreAus({oeffnen, QStringLiteral("[MailMergeOpenDataSource .Name = %1]").arg(befehlsText(daten)),
                                    QStringLiteral("[MailMergeToDoc]")});
    // The merge produces a further document and leaves the opened one unchanged, which is why the
    // original path comes first in the list and not a copy.
    ASSERT_EQ(zeigen.size(), 2) << "the main document unchanged, and the merged one";
    EXPECT_EQ(zeigen[0], vorlage);
    EXPECT_EQ(QFileInfo(zeigen[1]).fileName(), QStringLiteral("rundschreiben-Serienbrief.docx"));
    EXPECT_EQ(laden(zeigen[1]).text(), QStringLiteral("Müller; Hans, Bad \"Neu\"stadt\n\f\nSchmidt, Köln\n"));

    zeigen = fuehreAus({oeffnen, QStringLiteral("[SeriendruckÖffnenSteuersatzQuelle .Name = %1]").arg(befehlsText(kopf)),
                        QStringLiteral("[SeriendruckÖffnenDatenQuelle .Name = %1]").arg(befehlsText(nurDaten)),
                        QStringLiteral("[SeriendruckInDokument]")});
    // The header line "Ort, Name" assigns Bonn to ORT and Weber to Name, so the letter reads
    // "Weber, Bonn". The line break inside the quoted value becomes a vertical tab, a line break
    // within the paragraph, and starts neither a new record nor a new paragraph.
    EXPECT_EQ(laden(zeigen.value(1)).text(), QStringLiteral("Weber, Bonn\n\f\nZeile\veins, Berlin\n"));

    const QString ohneOrt = dir.write(QStringLiteral("ohne_ort.txt"), "Name\nMeier\n");
    // The source itself opens without an error; the missing column is noticed when merging, at
    // index 2, and the message names the field as the document spells it.
    EXPECT_EQ(scheitert({oeffnen, QStringLiteral("[MailMergeOpenDataSource .Name = %1]").arg(befehlsText(ohneOrt)),
                         QStringLiteral("[MailMergeToDoc]")},
                        2),
              QStringLiteral("Das Seriendruckfeld 'ORT' ist in der Datenquelle '%1' nicht vorhanden.").arg(ohneOrt));
    // A header line without records is an error too, since the merge would otherwise produce an
    // empty document.
    const QString leer = dir.write(QStringLiteral("leer.txt"), "Name;Ort\r\n");
    EXPECT_EQ(scheitert({oeffnen, QStringLiteral("[MailMergeOpenDataSource .Name = %1]").arg(befehlsText(leer)),
                         QStringLiteral("[MailMergeToDoc]")},
                        2),
              QStringLiteral("Die Datenquelle '%1' enthält keine Datensätze.").arg(leer));
}

// A macro name leads to a function given in the options or to a command of the same name; macro
// code in a document is not involved.
TEST_F(Textverarbeitungstest, MacrosRunOnlyFromTheTable)
{
    Textverarbeitung::Optionen o = optionen();
    int gelaufen = 0;
    // The function works on the open document directly and captures the counter by reference, so
    // the counter has to live as long as the options and their copies are used.
    o.makros.insert(QStringLiteral("Unterschrift"), [&](TextDokument &d, QString *) {
        ++gelaufen;
        d.endeDokument();
        d.einfuegen(QStringLiteral("i. A. Bauhof"));
        return true;
    });
    // Returning false fails the conversation, and the text put into the second argument becomes
    // its message unchanged.
    o.makros.insert(QStringLiteral("Scheitert"), [](TextDokument &, QString *f) {
        *f = QStringLiteral("Die Unterschrift fehlt.");
        return false;
    });
    const QString ziel = dir.file(QStringLiteral("makro.docx"));
    // "unterschrift" finds the entry "Unterschrift", so case does not matter. InsertPara has no
    // entry in the table and is carried out as the command of this name.
    fuehreAus({QStringLiteral("[FileNew]"), QStringLiteral("[FileSaveAs .Name=%1]").arg(befehlsText(ziel)),
               QStringLiteral("[ExtrasMakro .name=\"unterschrift\", .ausführen]"),
               QStringLiteral("[ToolsMacro name:=\"InsertPara\", run:=1]")},
              o);
    EXPECT_EQ(gelaufen, 1);
    // The macro leaves the insertion point behind its text, so the paragraph added afterwards is
    // empty and comes last.
    EXPECT_EQ(laden(ziel).text(), QStringLiteral("i. A. Bauhof\n\n"));

    Textverarbeitung tv(o);
    ASSERT_TRUE(tv.ausfuehren(QStringLiteral("[FileNew]")));
    EXPECT_FALSE(tv.ausfuehren(QStringLiteral("[ToolsMacro name:=\"Scheitert\", run:=1]")));
    EXPECT_EQ(tv.fehler(), QStringLiteral("Die Unterschrift fehlt."));
    EXPECT_FALSE(tv.ausfuehren(QStringLiteral("[InsertPara]"))) << "a failed conversation carries out nothing more";
}

// A conversation passes file names from commands to this function, which returns the path to use
// or an empty string to refuse.
TEST_F(Textverarbeitungstest, ThePathFunctionResolvesEveryFileAndMayRefuse)
{
    const QString vorlage = brief();
    Textverarbeitung::Optionen o = optionen();
    QStringList gefragt;
    // Records the names as they stand in the command, before any resolution, and maps everything
    // on V: to the template.
    o.pfad = [&](const QString &name) {
        gefragt << name;
        return name.startsWith(QLatin1String("V:\\")) ? vorlage : QString();
    };
    Textverarbeitung tv(o);
    EXPECT_TRUE(tv.ausfuehren(QStringLiteral("[FileNew Template:=\"V:\\brief.dotx\", NewTemplate:=0]")));
    EXPECT_FALSE(tv.ausfuehren(QStringLiteral("[FileSaveAs .Name=\"Q:\\ziel.docx\"]")));
    // A refusal fails the conversation without a message, so a caller has to ask gescheitert() and
    // cannot conclude from an empty text that all went well.
    EXPECT_TRUE(tv.gescheitert());
    EXPECT_TRUE(tv.fehler().isEmpty()) << "the path function has told the user";
    // The function is asked once per file and in the order of the commands, so a refusal it shows
    // to the user would not appear twice.
    EXPECT_EQ(gefragt, (QStringList{QStringLiteral("V:\\brief.dotx"), QStringLiteral("Q:\\ziel.docx")}));
}

TEST(XmlBaum, KeepsNamesNamespacesAndTextsOfAPart)
{
    // The sample contains what is easily lost: two declared namespaces, an attribute with a
    // prefix, blanks at the edges of a text, an escaped character, an empty element and a comment.
    const QByteArray xml = R"(<?xml version="1.0"?><w:document xmlns:w="urn:w" xmlns:x="urn:x" x:a="1">)"
                           R"(<w:t xml:space="preserve"> a &amp; b </w:t><w:br/><!-- weg --></w:document>)";
    XmlKnoten k;
    QString fehler;
    ASSERT_TRUE(xmlLesen(xml, &k, &fehler)) << fehler.toStdString();
    const QString wieder = QString::fromUtf8(xmlSchreiben(k));
    EXPECT_TRUE(wieder.contains(QStringLiteral(R"(<w:document xmlns:w="urn:w" xmlns:x="urn:x" x:a="1">)")))
        << wieder.toStdString();
    // The blanks and the escaping come back as they were. The closing tag follows the empty
    // element directly, which shows that the comment is not kept.
    EXPECT_TRUE(wieder.contains(QStringLiteral(R"(<w:t xml:space="preserve"> a &amp; b </w:t><w:br/></w:document>)")));
    // A start tag without its matching end is refused, although the document node and the message
    // variable were already used before.
    EXPECT_FALSE(xmlLesen("<a><b></a>", &k, &fehler));
    // Removes what XML 1.0 cannot hold: the control character and a surrogate without its partner.
    // The tab and the emoji stay, the latter being a complete surrogate pair in UTF-16. The
    // literals are split because a b straight after \x01 would be read as another hexadecimal
    // digit.
    EXPECT_EQ(xmlTauglich(QStringLiteral("a\x01") + QChar(0xD800) + QStringLiteral("b\tc\U0001F600")),
              QStringLiteral("ab\tc\U0001F600"));
}
