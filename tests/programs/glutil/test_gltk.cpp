// The spreadsheet hand-over: a working cursor written as a sheet and read
// back from the file's XML, the hand-over to the desktop, the command queue
// and the dispatcher.

#include "tests/programs/gldatentest.h"

#include "platform/office/zip.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/gltk.h"
#include "tests/support/tempdir.h"

#include <QXmlStreamReader>

using vz::db::FieldDef;
using vz::db::FieldType;
using vz::test::GlDatenTest;
using vz::ui::Icon;
using vz::ui::RecordingDesktop;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller that needs
// the difference has to check something else, such as the package signature or the reader's error
// state.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A cell of a sheet as its XML says: type, number format and value.
struct Zelle {
    // The cell's t attribute. It is empty for plain numbers, and dates count as numbers too, so a
    // date is recognised by its format and not by its type.
    QString typ;
    QString format; // the format code of its style ("" for the general format)
    QString wert;   // <v>, or the text of an inline string
};

// The cells of the first sheet of an XLSX file, by reference ("B2").
QHash<QString, Zelle> zellen(const QString &datei, const QString &ordner)
{
    // The package is unpacked to disk because the parts are then read as plain files below this
    // folder. Callers pass a folder of their own so that nothing else lies in it.
    const vz::office::ZipResult r = vz::office::ZipArchive(datei).extract(ordner, {});
    // EXPECT and not ASSERT, because gtest's fatal assertions need a void function and this one
    // returns a value. After a failed extract the parts read as empty, and the check at the end
    // reports the missing sheet XML as well.
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    // the styles: format codes by id, then the cell formats' codes in order
    QHash<QString, QString> codes{{QStringLiteral("14"), QStringLiteral("m/d/yyyy")}};
    // A cell's s attribute is a position in this list, so the order of the xf elements must be
    // kept. Format id 14 is preset above because it is one of the built-in formats, which have no
    // numFmt element of their own.
    QStringList xfFormate;
    {
        QXmlStreamReader x(lesen(ordner + QStringLiteral("/xl/styles.xml")));
        // The style part also has xf elements under cellStyleXfs. Counting those would shift the
        // positions and give cells the format of a different style.
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            // One pass is enough: the numFmt elements stand before cellXfs in a style part, so the
            // codes are known when the xf elements refer to them.
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                codes.insert(x.attributes().value(QLatin1String("numFmtId")).toString(),
                             x.attributes().value(QLatin1String("formatCode")).toString());
            // Both the start and the end tag arrive here under the same name; the start tag
            // switches the flag on and the end tag switches it off.
            if (x.name() == QLatin1String("cellXfs"))
                inXfs = x.isStartElement();
            // An id without a known code, such as 0 for the general format, adds an empty string.
            // It still has to be added, or the later positions would move up by one.
            if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                xfFormate << codes.value(x.attributes().value(QLatin1String("numFmtId")).toString());
        }
    }
    QHash<QString, Zelle> out;
    QXmlStreamReader x(lesen(ordner + QStringLiteral("/xl/worksheets/sheet1.xml")));
    // Remembers the cell while the reader moves on to its children: the value element comes as a
    // later token and does not carry the reference itself.
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            Zelle z;
            z.typ = x.attributes().value(QLatin1String("t")).toString();
            // A cell without an s attribute converts to 0 and so takes the first cell format,
            // which is the default the sheet format prescribes. A position beyond the list gives
            // an empty format.
            z.format = xfFormate.value(x.attributes().value(QLatin1String("s")).toInt());
            out.insert(ref, z);
        } else if (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")) {
            // The element t is the text of an inline string and has nothing to do with the
            // attribute t read above. An empty cell without v or t keeps an empty value but is
            // still in the result.
            out[ref].wert = x.readElementText();
        }
    }
    // Catches a sheet that is missing, empty or cut off. Without it the loop would simply end
    // early, and the tests that expect absent cells could pass on a broken file.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return out;
}

const char *const kTabellen = R"(
table kund
kind shared
field kund_nr C 10
field name    C 30
end
)";

// Runs against a real database session, once for each engine named at the instantiation below.
// Message boxes and the session come from the base fixture, and the desktop is replaced by one
// that records the URLs it is given.
class GlTkListe : public GlDatenTest {
protected:
    const char *dictionary() const override { return kTabellen; }

    void SetUp() override
    {
        GlDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the fixture is set up further.
        if (IsSkipped() || HasFatalFailure())
            return;
        desk.install();
    }

    // Width and decimals stay 0 for types that need none, as with the date and logical fields of
    // curDrucken.
    static FieldDef feld(const char *name, FieldType typ, int breite = 0, int dezimalen = 0)
    {
        FieldDef f;
        f.name = QString::fromLatin1(name);
        f.type = typ;
        f.width = breite;
        f.decimals = dezimalen;
        return f;
    }

    // curDrucken as a list form fills it, in the current session.
    void curDrucken()
    {
        vz::db::Session &s = current();
        // Kept so that a test can look at the cursor again after the sheet has been written.
        sitzung = &s;
        auto c = s.createCursor(QStringLiteral("curDrucken"),
                                QList<FieldDef>{feld("kund_nr", FieldType::Character, 10),
                                                feld("name", FieldType::Character, 30),
                                                feld("betrag", FieldType::Numeric, 12, 2),
                                                feld("menge", FieldType::Numeric, 6, 0),
                                                feld("datum", FieldType::Date), feld("erledigt", FieldType::Logical)});
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(c.ok()) << vz::test::text(c.error());
        // The rows cover the awkward values: umlauts, characters that XML must escape (& < >), a
        // negative fraction, a zero, a number long enough for grouping, an empty date and an empty
        // text.
        const QList<QList<QVariant>> zeilen{
            {QStringLiteral("K1"), QStringLiteral("Müller & Söhne"), 1234.5, 3, QDate(2026, 3, 16), true},
            {QStringLiteral("K2"), QStringLiteral("Straße <Nord>"), -0.25, 0, QVariant(), false},
            {QStringLiteral("K3"), QString(), 1000000.0, 12, QDate(1999, 12, 31), false}};
        const QStringList namen{QStringLiteral("kund_nr"), QStringLiteral("name"), QStringLiteral("betrag"),
                                QStringLiteral("menge"), QStringLiteral("datum"), QStringLiteral("erledigt")};
        // Values are matched to field names by position, so each row must list them in the order
        // of namen.
        for (const QList<QVariant> &z : zeilen) {
            vz::db::RowValues werte;
            for (int i = 0; i < namen.size(); ++i)
                werte.insert(namen[i], z[i]);
            VZ_ASSERT_OK((*c)->append(werte));
        }
        VZ_ASSERT_OK((*c)->first());
        // Leaves the cursor on record 2 of 3. A position in the middle shows whether writing
        // restores it, since a plain run through the rows would end elsewhere.
        VZ_ASSERT_OK((*c)->skip(1));
    }

    // Spreadsheets store a date as a day count, and counting from 30 December 1899 gives the usual
    // serial for dates from March 1900 on. 31 December 1999 becomes 36525 and 16 March 2026
    // becomes 46097.
    static QString serial(const QDate &d) { return QString::number(QDate(1899, 12, 30).daysTo(d)); }

    vz::test::TempDir ziele;
    RecordingDesktop desk;
    // Not owned, and null until curDrucken() has run.
    vz::db::Session *sitzung = nullptr;
};

} // namespace

TEST_P(GlTkListe, TheCursorIsWrittenAsASheetWithHeadingsNumbersAndDates)
{
    // No alias is passed to tkTabelleSchreiben below; it then takes the cursor curDrucken, which
    // this call has to create first.
    ASSERT_NO_FATAL_FAILURE(curDrucken());
    const QString datei = ziele.file(QStringLiteral("AB12CD34.XLS"));
    ASSERT_TRUE(tkTabelleSchreiben(datei));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'|').toStdString();
    // These four bytes are the signature of a ZIP entry. They show that the content is a package
    // although the name ends in XLS.
    EXPECT_TRUE(lesen(datei).startsWith("PK\x03\x04")) << "an XLSX package under the name asked for";
    // Guards the next line, which would otherwise go through a null pointer if writing had closed
    // the cursor.
    ASSERT_TRUE(sitzung->cursor(QStringLiteral("curDrucken")));
    EXPECT_EQ(sitzung->cursor(QStringLiteral("curDrucken"))->recno(), 2) << "the cursor stays on its row";

    const auto z = zellen(datei, ziele.file(QStringLiteral("inhalt")));
    const QStringList kopf{QStringLiteral("kund_nr"), QStringLiteral("name"), QStringLiteral("betrag"),
                           QStringLiteral("menge"), QStringLiteral("datum"), QStringLiteral("erledigt")};
    // The headings are the field names in field order: i = 0 checks A1 and i = 5 checks F1.
    for (int i = 0; i < kopf.size(); ++i)
        EXPECT_EQ(z.value(QString(QChar(u'A' + i)) + u'1').wert, kopf[i]);
    struct Fall {
        const char *ref;
        QString typ, format, wert;
    };
    // The format follows the decimals of the field: betrag has 2 and gets two places, menge has 0
    // and gets none.
    const QString zahl2 = QStringLiteral("#,##0.00");
    const QString zahl0 = QStringLiteral("#,##0");
    const QString datum = QStringLiteral("dd.mm.yyyy");
    // Row 1 holds the headings, so record n stands in sheet row n + 1. Numbers are expected raw,
    // 1234.5 and not 1.234,50, because the grouping belongs to the format and the value must stay
    // calculable.
    const Fall faelle[] = {
        {"A2", QStringLiteral("inlineStr"), QString(), QStringLiteral("K1")},
        {"B2", QStringLiteral("inlineStr"), QString(), QStringLiteral("Müller & Söhne")},
        {"C2", QString(), zahl2, QStringLiteral("1234.5")},
        {"D2", QString(), zahl0, QStringLiteral("3")},
        {"E2", QString(), datum, serial(QDate(2026, 3, 16))},
        {"F2", QStringLiteral("b"), QString(), QStringLiteral("1")},
        {"B3", QStringLiteral("inlineStr"), QString(), QStringLiteral("Straße <Nord>")},
        {"C3", QString(), zahl2, QStringLiteral("-0.25")},
        {"F3", QStringLiteral("b"), QString(), QStringLiteral("0")},
        {"C4", QString(), zahl2, QStringLiteral("1000000")},
        {"E4", QString(), datum, serial(QDate(1999, 12, 31))},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ref);
        const QString ref = QString::fromLatin1(f.ref);
        // Needed before the comparisons: value() returns an empty Zelle for a missing reference,
        // which would agree with an empty type or format and hide what is really wrong.
        ASSERT_TRUE(z.contains(ref));
        EXPECT_EQ(z.value(ref).typ, f.typ);
        EXPECT_EQ(z.value(ref).format, f.format);
        EXPECT_EQ(z.value(ref).wert, f.wert);
    }
    // Record 2 has no date and record 3 no name, which makes E3 and B4 the cells to look for. A5
    // would be a row after the third and last record.
    EXPECT_FALSE(z.contains(QStringLiteral("E3"))) << "the empty date stays an empty cell";
    EXPECT_FALSE(z.contains(QStringLiteral("B4"))) << "an empty text too";
    EXPECT_FALSE(z.contains(QStringLiteral("A5")));
}

TEST_P(GlTkListe, AnOpenTableIsWrittenUnderItsAliasAndHandedToTheDesktop)
{
    vz::db::Session &s = current();
    vz::db::Cursor &kund = use(s, QStringLiteral("kund"));
    // The key is the first three characters in upper case, BAU and GÄR. The names are read as
    // UTF-8 because of the umlaut.
    for (const char *name : {"Bauhof", "Gärtnerei"}) {
        VZ_ASSERT_OK(kund.append({{QStringLiteral("kund_nr"), QString::fromUtf8(name).left(3).toUpper()},
                                  {QStringLiteral("name"), QString::fromUtf8(name)}}));
    }
    const QString datei = ziele.file(QStringLiteral("kunden.xls"));
    // The blanks around the path must be gone both from the file written and from the URL handed
    // over; the checks below use the bare path for both.
    ASSERT_TRUE(tkListeUebergeben(QStringLiteral("  %1 ").arg(datei), QStringLiteral("kund")));
    EXPECT_EQ(desk.urls(), QList<QUrl>{QUrl::fromLocalFile(datei)});
    const auto z = zellen(datei, ziele.file(QStringLiteral("inhalt")));
    EXPECT_EQ(z.value(QStringLiteral("B3")).wert, QStringLiteral("Gärtnerei"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_P(GlTkListe, ACursorThatIsNotOpenOrATargetThatCannotBeWrittenIsNamed)
{
    // Opens the session without creating a cursor, so that the missing curDrucken is the reason
    // for the refusal.
    current();
    const QString datei = ziele.file(QStringLiteral("liste.xls"));
    EXPECT_FALSE(tkListeUebergeben(datei));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Die Liste 'curDrucken' ist nicht geöffnet; die Datei '%1' wird nicht "
                                                  "geschrieben.")
                                       .arg(datei)});
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_TRUE(desk.urls().isEmpty());

    // The second half counts boxes from zero again, so the first message has to be removed.
    interaction().clear();
    ASSERT_NO_FATAL_FAILURE(curDrucken());
    // The folder fehlt does not exist and is not created for the caller. Only the path is looked
    // for in the message; its wording is left open.
    const QString fehlt = ziele.file(QStringLiteral("fehlt/liste.xls"));
    EXPECT_FALSE(tkListeUebergeben(fehlt));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().contains(fehlt)) << boxes().front().toStdString();
    EXPECT_TRUE(desk.urls().isEmpty());

    // an existing file stays as it was
    interaction().clear();
    // A folder with the name of the target cannot be replaced by a file, whatever rights the test
    // runs with, which a write-protected file would not guarantee.
    QDir(ziele.path()).mkpath(QStringLiteral("ordner.xls"));
    EXPECT_FALSE(tkTabelleSchreiben(ziele.file(QStringLiteral("ordner.xls"))));
    EXPECT_EQ(boxes().size(), 1);
    // Lists plain files only, so the folder itself does not appear, while a half-written file left
    // beside it would.
    EXPECT_EQ(QDir(ziele.path()).entryList(QDir::Files), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Engines, GlTkListe, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

namespace {

// Needs no database: the settings are held in env, and the desktop and message boxes are replaced
// by recording ones.
class GlTk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hands out the address of a member, which is why TearDown has to take it back before the
        // fixture and env with it are destroyed.
        setProjektUmgebung(&env);
        env.set(QStringLiteral("setpath"), dir.path() + u'/');
        env.set(QStringLiteral("ohnemeldungen"), QStringLiteral("0"));
        QDir(dir.path()).mkpath(QStringLiteral("temp"));
        env.set(QStringLiteral("tvtemppfad"), dir.file(QStringLiteral("temp")) + u'/');
        ui.install();
        desk.install();
        // Not a real workbook. The tests compare only its path and bytes, so a signature and some
        // text are enough.
        liste = dir.write(QStringLiteral("liste.xls"), "PK\x03\x04 Liste");
    }
    void TearDown() override { setProjektUmgebung(nullptr); }

    QStringList boxen() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out << s.box.text;
        return out;
    }

    vz::test::TempDir dir;
    projektumgebung env;
    vz::ui::ScriptedInteraction ui;
    RecordingDesktop desk;
    QString liste;
};

} // namespace

TEST_F(GlTk, TheFileIsTrimmedAndHandedToTheDesktopsSpreadsheetProgram)
{
    EXPECT_TRUE(tkStart(QStringLiteral("  ") + liste + QStringLiteral(" ")));
    EXPECT_EQ(desk.urls(), QList<QUrl>{QUrl::fromLocalFile(liste)});
    EXPECT_TRUE(boxen().isEmpty());
    // without a file nothing is handed over
    EXPECT_TRUE(tkStart());
    // The call without a file returned true, yet the count is still that of the first call.
    EXPECT_EQ(desk.urls().size(), 1);
    // the family is named without regard to case and blanks
    env.set(QStringLiteral("tkname"), QStringLiteral(" excel97 "));
    EXPECT_TRUE(tkStart(liste));
    EXPECT_EQ(desk.urls().size(), 2);
}

TEST_F(GlTk, FailuresOfTheHandOverAreNamed)
{
    struct Fall {
        const char *familie;
        QString datei;
        // Handed to the recording desktop as the reason it reports for a failed start; it then
        // appears after the line break in the message.
        QString fehler; // of the desktop
        QString meldung;
    };
    const QString fehlt = dir.file(QStringLiteral("fehlt.xls"));
    // The first two cases stop before the desktop is reached, because of the missing file and the
    // unknown family. The third gets through and fails there.
    const QList<Fall> faelle{
        {"EXCEL97", fehlt, {}, QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(fehlt)},
        {"LOTUS", liste, {}, QStringLiteral("Die Tabellenkalkulation 'LOTUS' (Einstellung tkname) ist nicht bekannt.")},
        {"EXCEL97", liste, QStringLiteral("Das Programm \"xdg-open\" ist nicht installiert"),
         QStringLiteral("Excel konnte nicht gestartet werden !\r\nDas Programm \"xdg-open\" ist nicht installiert")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        ui.clear();
        env.set(QStringLiteral("tkname"), QString::fromLatin1(f.familie));
        desk.fehlerSetzen(f.fehler);
        EXPECT_FALSE(tkStart(f.datei));
        EXPECT_EQ(boxen(), QStringList{f.meldung});
        ASSERT_EQ(ui.shown().size(), 1);
        EXPECT_EQ(ui.shown().front().box.title, QStringLiteral("Fehler"));
    }
    // The recording desktop notes the URL even when it reports an error, so the failed third case
    // counts as one.
    EXPECT_EQ(desk.urls().size(), 1) << "only the last case reached the desktop";
}

TEST_F(GlTk, ReadOnlyOpeningHandsOverAReadOnlyCopy)
{
    env.set(QStringLiteral("tkname"), QStringLiteral("EXCEL97ro"));
    EXPECT_TRUE(tkStart(liste));
    ASSERT_EQ(desk.urls().size(), 1);
    const QString kopie = desk.urls().front().toLocalFile();
    // The copy goes to the folder of setting tvtemppfad, which SetUp had to create beforehand.
    EXPECT_EQ(QFileInfo(kopie).dir(), QDir(dir.file(QStringLiteral("temp"))));
    EXPECT_EQ(lesen(kopie), lesen(liste));
    // No write bit may be left for owner, group or others. The check after it makes sure the
    // protection went to the copy and did not reach the user's own file.
    EXPECT_FALSE(QFileInfo(kopie).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    EXPECT_TRUE(QFileInfo(liste).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_F(GlTk, QueuedCommandsAreSentOnlyWithTheFlagAndUnknownOnesAreRefused)
{
    // The blank in the name shows that a path passes through the command text and back without
    // being split.
    const QString zweite = dir.write(QStringLiteral("zweite liste.xls"), "PK\x03\x04");
    QStringList q;
    tkFettEin(q, QStringLiteral("  anrede "));
    tkEinfuegen(q, QStringLiteral("anrede"), QStringLiteral("Herr \"Dr.\" Müller"));
    tkFettAus(q, QStringLiteral("anrede"));
    tkDateiOeffnen(q, QStringLiteral(" %1 ").arg(zweite));
    // A missing file queues nothing, while the empty command below is queued as an empty entry.
    // Six calls therefore give five entries.
    tkDateiOeffnen(q, dir.file(QStringLiteral("fehlt.xls")));
    tkBefehl(q, QString());
    EXPECT_EQ(q, (QStringList{QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 1]"),
                              QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Insert \"Herr \"\"Dr.\"\" Müller\"]"),
                              QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 0]"),
                              QStringLiteral("[FileOpen .Name = \"%1\"]").arg(zweite), QString()}));
    // With the flag false the queue is ignored, so the FileOpen in it opens nothing.
    EXPECT_TRUE(tkStart(liste, false, q));
    EXPECT_EQ(desk.urls(), QList<QUrl>{QUrl::fromLocalFile(liste)});
    EXPECT_TRUE(tkStart(liste, true, q));
    EXPECT_EQ(desk.urls().mid(1), (QList<QUrl>{QUrl::fromLocalFile(liste), QUrl::fromLocalFile(zweite)}))
        << "the bookmark commands do nothing in a sheet; the second file is opened after the list";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'|').toStdString();
    EXPECT_EQ(q.size(), 5) << "the queue stays the caller's";

    // The new command stands last, behind a valid FileOpen. That the URL count stays at 3 shows
    // that the queue is judged as a whole before the list or the second file is handed over.
    tkBefehl(q, QStringLiteral("[Format.Font \"Arial\"]"));
    EXPECT_FALSE(tkStart(liste, true, q));
    EXPECT_EQ(boxen(), QStringList{QStringLiteral("Der Befehl \"Format.Font\" ist der Tabellenkalkulation nicht bekannt "
                                                  "und wird nicht ausgeführt.")});
    EXPECT_EQ(desk.urls().size(), 3) << "nothing is handed over";
}

TEST_F(GlTk, InsertedTextsAreCutIntoPiecesOf190Characters)
{
    struct Fall {
        int laenge;
        QList<int> stuecke;
    };
    // An empty text still gives one Insert with an empty string. 191 characters give 190 + 1, and
    // 381 give 190 + 190 + 1.
    for (const Fall &f : {Fall{0, {0}}, Fall{190, {190}}, Fall{191, {190, 1}}, Fall{381, {190, 190, 1}}}) {
        SCOPED_TRACE(f.laenge);
        QString text;
        // The changing letters make a lost, repeated or swapped piece visible when the pieces are
        // joined again.
        for (int i = 0; i < f.laenge; ++i)
            text += QChar(u'a' + i % 26);
        QStringList q;
        tkEinfuegen(q, QStringLiteral("M"), text);
        ASSERT_EQ(q.size(), f.stuecke.size());
        QString zusammen;
        const QString kopf = QStringLiteral("[if ExistingBookmark(\"M\") then Insert \"");
        for (int i = 0; i < q.size(); ++i) {
            ASSERT_TRUE(q[i].startsWith(kopf) && q[i].endsWith(QStringLiteral("\"]")));
            // Removes the command's head and the closing quote and bracket, which the check above
            // has confirmed to be there.
            const QString stueck = q[i].mid(kopf.size()).chopped(2);
            EXPECT_EQ(stueck.size(), f.stuecke[i]);
            zusammen += stueck;
        }
        EXPECT_EQ(zusammen, text);
    }
    // a character outside the basic plane is never cut in two
    QString breit(189, u'x');
    // The emoji takes two UTF-16 units, here numbers 190 and 191. A cut after 190 would split
    // them, so the first piece grows to 191 units and the second holds just the y.
    breit += QStringLiteral("\U0001F600y");
    QStringList q;
    tkEinfuegen(q, QStringLiteral("M"), breit);
    ASSERT_EQ(q.size(), 2);
    EXPECT_TRUE(q[0].endsWith(QStringLiteral("\U0001F600\"]")));

    // other families queue nothing
    env.set(QStringLiteral("tkname"), QStringLiteral("EXCEL97ro"));
    QStringList leer;
    tkEinfuegen(leer, QStringLiteral("M"), QStringLiteral("x"));
    tkFettEin(leer, QStringLiteral("M"));
    // The file exists, so it is the read-only family that keeps the command out of the queue.
    tkDateiOeffnen(leer, liste);
    EXPECT_TRUE(leer.isEmpty());
}

TEST_F(GlTk, TheDispatcherCallsOnlyProceduresOfTheLibrary)
{
    QStringList q;
    // Procedure names are matched without regard to case. The next call shows that the spelling
    // with an umlaut also finds tkEinfuegen.
    EXPECT_TRUE(tkBefehlAusfuehren(q, QStringLiteral("TKFETTEIN(\" anrede\")")));
    EXPECT_TRUE(tkBefehlAusfuehren(q, QStringLiteral("tkEinfügen(\"a\", \"b\")")));
    // Text in brackets is queued as it stands; whether the spreadsheet knows the command is
    // decided when the queue is sent.
    EXPECT_TRUE(tkBefehlAusfuehren(q, QStringLiteral("[App.Maximize]")));
    EXPECT_EQ(q, (QStringList{QStringLiteral("[if ExistingBookmark(\"ANREDE\") then Bold 1]"),
                              QStringLiteral("[if ExistingBookmark(\"A\") then Insert \"b\"]"),
                              QStringLiteral("[App.Maximize]")}));
    // tkStart runs at once and without the queue, so one URL is recorded and q keeps its three
    // entries.
    EXPECT_TRUE(tkBefehlAusfuehren(q, QStringLiteral("tkStart(\"%1\")").arg(liste)));
    EXPECT_EQ(desk.urls(), QList<QUrl>{QUrl::fromLocalFile(liste)});
    EXPECT_TRUE(boxen().isEmpty());
    // Refused are text without brackets, a leading blank, an unknown name, a variable instead of a
    // literal, a missing argument, a string where a flag is expected, and a procedure of the
    // word-processor library.
    for (const char *text : {"Format", " [App.Maximize]", "tkGibtEsNicht()", "tkFettEin(cMarke)", "tkFettEin()",
                             "tkStart(\"a\", \"b\")", "tvFettEin(\"a\")"}) {
        SCOPED_TRACE(text);
        ui.clear();
        EXPECT_FALSE(tkBefehlAusfuehren(q, QString::fromUtf8(text)));
        EXPECT_EQ(boxen(), QStringList{QStringLiteral("Das ist kein gültiger Befehl !\r\n") + QString::fromUtf8(text)});
    }
    EXPECT_EQ(q.size(), 3);
}

TEST_F(GlTk, TheProgramPathAndItsCheckFollowSettingTkpfad)
{
    // A trailing backslash must not be doubled; both spellings lead to the same path.
    for (const char *ordner : {"C:\\Programme\\Office", "C:\\Programme\\Office\\"}) {
        env.set(QStringLiteral("tkpfad"), QString::fromLatin1(ordner));
        EXPECT_EQ(tkProgrammPfad(), QStringLiteral("C:\\Programme\\Office\\EXCEL.EXE"));
    }
    env.set(QStringLiteral("tkpfad"), QString());
    EXPECT_EQ(tkProgrammPfad(), QStringLiteral("EXCEL.EXE"));
    EXPECT_EQ(tkPfadCeck(), QString());

    QDir(dir.path()).mkpath(QStringLiteral("office"));
    const QString ordner = dir.file(QStringLiteral("office"));
    env.set(QStringLiteral("tkpfad"), ordner);
    // The result is the folder in which EXCEL.EXE was not found; an empty result means there is
    // nothing to complain about. An empty setting also counts as fine, as checked above.
    EXPECT_EQ(tkPfadCeck(), ordner);
    dir.write(QStringLiteral("office/excel.exe"), "MZ");
    EXPECT_EQ(tkPfadCeck(), QString()) << "found without regard to case";
    // The backslash is cut off as a separator here too, although on some platforms it is an
    // ordinary character in a file name.
    env.set(QStringLiteral("tkpfad"), ordner + u'\\');
    EXPECT_EQ(tkPfadCeck(), QString());
    EXPECT_TRUE(boxen().isEmpty());
}

TEST_F(GlTk, TheProposedFileLiesInTheExportFolderAndEndsAsTheSpreadsheetIsWritten)
{
    // The folder is not created: a proposal is only a name and does not need it.
    env.set(QStringLiteral("tkdatpfad"), dir.file(QStringLiteral("export")) + u'\\');
    env.set(QStringLiteral("tkendung"), QStringLiteral("XLS "));
    // Neither file is written in between, so the two names must differ by themselves and not
    // because one is already taken.
    const QString erste = tkDateiVorschlag();
    const QString zweite = tkDateiVorschlag();
    const QFileInfo f(erste);
    EXPECT_EQ(f.path(), dir.file(QStringLiteral("export")));
    EXPECT_EQ(f.completeBaseName().size(), 8);
    EXPECT_EQ(f.suffix(), QStringLiteral("XLSX")) << "the copy is an XLSX file, whatever older settings say";
    EXPECT_NE(erste, zweite);

    // The added x follows the case of the setting: xls gives xlsx, and XLS gives XLSX as seen
    // above. Other endings, and an empty one, are passed through.
    const QPair<const char *, const char *> endungen[] = {
        {"xls", "xlsx"}, {"XLSX", "XLSX"}, {"csv", "csv"}, {"", ""}};
    for (const auto &[einstellung, endung] : endungen) {
        env.set(QStringLiteral("tkendung"), QString::fromLatin1(einstellung));
        EXPECT_EQ(tkEndung(), QString::fromLatin1(endung)) << einstellung;
    }
}
