// The layout files of the lists folder: their listing with dates, the name
// proposed and cleaned for a copy, the copy itself (never over a file, nothing
// without a name), and the removal of printer information from text and old
// binary layouts, read-only ones and ones without memo file.

#include "forms/berichte/layoutdateien.h"
#include "tests/forms/formtest.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// A small readable text layout, used as the default content of the files below. It carries no
// printer information, so cleaning must return it byte for byte.
const QByteArray kLayout = QByteArrayLiteral("layout 1\n[detail height=6]\ntext 0 0 80 5 : Hallo\n");
// the start of a table of the old report writer: version byte, date, counts
const QByteArray kAltesFormat = QByteArray("\x30\x7c\x05\x11\x02\x00\x00\x00", 8) + QByteArray(64, '\0');

class Layoutdateien : public vz::test::FormTest {
protected:
    QString ordner() const { return listen.path(); }
    void datei(const QString &name, const QByteArray &inhalt = kLayout) const { listen.write(name, inhalt); }
    // A file that cannot be opened reads as empty, so a comparison with non-empty content also
    // proves that the file exists.
    QByteArray inhalt(const QString &name) const
    {
        QFile f(listen.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are included, so that temporary files with a leading dot would show up in the
    // comparisons before and after a copy.
    QStringList dateien() const { return QDir(ordner()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A name question that answers `antwort` (nullopt: cancelled) and records the proposal.
    berichte::Namensfrage antworte(std::optional<QString> antwort)
    {
        // The answer is captured by value, because the local parameter is gone when the question
        // is called. Each call adds one entry, so the size of `fragen` tells how often the user
        // was asked.
        return [this, antwort](const QString &frage, const QString &titel, const QString &vorschlag) {
            fragen.append(frage + u'|' + titel);
            vorschlaege.append(vorschlag);
            return antwort;
        };
    }
    static void schreibschutz(const QString &pfad)
    {
        // Setting only the read rights takes the write right from the owner too.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    vz::test::TempDir listen;
    QStringList fragen;
    QStringList vorschlaege;
};

TEST_F(Layoutdateien, TheListingTakesFrxFilesInAnyCaseWithTheirDates)
{
    datei(u"std_auft.frx"_s);
    datei(u"STD_GROSS.FRX"_s);
    datei(u"std_gemischt.Frx"_s);
    datei(u"std_auft.frt"_s, "memo");
    datei(u"notiz.txt"_s, "x");
    // A fixed past date can come only from the file's own time, not from the moment the test wrote
    // it.
    const QDateTime gestern(QDate(2026, 3, 15), QTime(10, 0));
    {
        // The file time can be set only on an open file. ReadWrite keeps the content, and the
        // block closes the file before the folder is read.
        QFile f(listen.file(u"std_auft.frx"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(gestern, QFileDevice::FileModificationTime));
    }
    const auto v = berichte::Layoutverzeichnis::lesen(ordner());
    // Three of the five files count; the memo file and the text file do not.
    EXPECT_EQ(v.anzahl(), 3);
    // Names are looked up without regard to case, with or without the extension.
    EXPECT_EQ(v.datum(u"STD_AUFT"_s), QDate(2026, 3, 15));
    EXPECT_EQ(v.datum(u"std_auft.FRX"_s), QDate(2026, 3, 15));
    EXPECT_TRUE(v.enthaelt(u"std_gross"_s));
    EXPECT_TRUE(v.enthaelt(u"std_gemischt"_s));
    EXPECT_FALSE(v.enthaelt(u"notiz"_s));
    EXPECT_FALSE(v.enthaelt(u"std_fehlt"_s));
    // a file made after the listing is not in it
    datei(u"std_neu.frx"_s);
    // The listing is a snapshot: later changes in the folder need a new lesen.
    EXPECT_FALSE(v.enthaelt(u"std_neu"_s));
    // An empty folder name gives an empty listing, not that of the working directory.
    EXPECT_EQ(berichte::Layoutverzeichnis::lesen(QString()).anzahl(), 0);
}

TEST_F(Layoutdateien, TheCopysNameIsProposedAndCleaned)
{
    struct Fall {
        const char *ort, *layout, *vorschlag;
    };
    // The proposal is the place without its blanks, a "_" and the part of the layout name after
    // its first "_", all in capitals. So "Bad Tölz" and std_a_b give BADTÖLZ_A_B: std is dropped
    // and the second "_" stays. Characters such as * : ? | > # are removed rather than replaced,
    // and an empty place leaves the leading "_".
    const Fall faelle[] = {
        {"Musterstadt", "std_auftkarte", "MUSTERSTADT_AUFTKARTE"},
        {" Musterstadt ", "auftkarte", "MUSTERSTADT_AUFTKARTE"}, // no "_": the whole name
        {"Bad Tölz", "std_a_b", "BADTÖLZ_A_B"},                  // after the first "_" only
        {"Neu/Stadt", "x_a*b:c?d|e>f#g\\h", "NEUSTADT_ABCDEFGH"},
        {"", "std_liste", "_LISTE"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(berichte::kopievorschlag(QString::fromUtf8(f.ort), QString::fromUtf8(f.layout)), QString::fromUtf8(f.vorschlag))
            << f.layout;
    // Control characters go as well as blanks: tab, U+0001, U+007F and the space disappear, and
    // the five letters are left in capitals.
    EXPECT_EQ(berichte::layoutnameBereinigen(u"a\tb\u0001c\u007fd e"_s), u"ABCDE"_s);
}

TEST_F(Layoutdateien, ACopyIsWrittenWithItsMemoFileUnderTheFirstFreeName)
{
    datei(u"std_auft.frx"_s);
    datei(u"std_auft.FRT"_s, "memo");
    // This file takes the typed name in another case, and the lone memo file below takes the one
    // with _1, so the first free name is the one with _2.
    datei(u"MUSTERSTADT_AUFT.frx"_s, "eigene");
    datei(u"musterstadt_auft_1.FRT"_s, "nur memo"); // a memo file alone takes the name too
    const QString neu = berichte::layoutKopieren(ordner(), u"std_auft"_s, u"Musterstadt"_s, antworte(u"musterstadt_auft"_s));
    EXPECT_EQ(neu, u"MUSTERSTADT_AUFT_2"_s);
    // The proposal is made from place and layout; the name typed afterwards is cleaned in the same
    // way, so lower case input also ends in capitals.
    EXPECT_EQ(vorschlaege, QStringList{u"MUSTERSTADT_AUFT"_s});
    EXPECT_EQ(fragen, QStringList{u"Bitte geben Sie einen Dateinamen für die neue Datei ein.|Dateiname der neuen Datei eingeben"_s});
    EXPECT_EQ(inhalt(u"MUSTERSTADT_AUFT_2.frx"_s), kLayout);
    // The memo file is found by its capital extension and the copy keeps that extension as it was.
    EXPECT_EQ(inhalt(u"MUSTERSTADT_AUFT_2.FRT"_s), "memo");
    EXPECT_EQ(inhalt(u"MUSTERSTADT_AUFT.frx"_s), "eigene") << "never overwritten";
    EXPECT_EQ(inhalt(u"musterstadt_auft_1.FRT"_s), "nur memo");
    EXPECT_TRUE(gezeigt().isEmpty());

    // the next copy goes on, and one without memo file copies the layout alone
    datei(u"std_ohne.frx"_s);
    // A typed .frx is not doubled. The copy made above now holds _2, so the number moves on to _3.
    EXPECT_EQ(berichte::layoutKopieren(ordner(), u"std_auft"_s, u"Musterstadt"_s, antworte(u"musterstadt_auft.frx"_s)),
              u"MUSTERSTADT_AUFT_3"_s);
    // The layout is found although its name is given in capitals and the file is written in lower
    // case.
    EXPECT_EQ(berichte::layoutKopieren(ordner(), u"STD_OHNE"_s, u"Musterstadt"_s, antworte(u"eigen"_s)), u"EIGEN"_s);
    EXPECT_TRUE(QFileInfo::exists(listen.file(u"EIGEN.frx"_s)));
    EXPECT_FALSE(QFileInfo::exists(listen.file(u"EIGEN.frt"_s)));
    // The writing must not leave temporary files beside the copies.
    for (const QString &d : dateien())
        EXPECT_FALSE(d.endsWith(u".tmp"_s)) << d.toStdString();
}

TEST_F(Layoutdateien, NothingIsCopiedWithoutAUsableName)
{
    datei(u"std_auft.frx"_s);
    datei(u"std_auft.frt"_s, "memo");
    // `gefragt` tells whether the name question is reached. The layout itself is checked before
    // that, so a bad or missing layout is reported without asking.
    struct Fall {
        const char *was;
        const char *layout;
        std::optional<QString> antwort;
        const char *meldung; // "" none
        bool gefragt = true;
    };
    // Cancelling and blank input end quietly, while a name that loses all its characters in
    // cleaning gets a message. The dots survive cleaning, so ".." needs its own refusal, but
    // "../../etc/x" loses only its slashes and becomes the plain file name ....ETCX inside the
    // folder.
    const Fall faelle[] = {
        {"no layout row", "", u"X"_s, "Es wurde kein Bericht zum Kopieren ausgewählt.", false},
        {"a layout with a folder", "../std_auft", u"X"_s,
         "Der Name '../std_auft' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet.", false},
        {"a layout with a drive", "C:std_auft", u"X"_s,
         "Der Name 'C:std_auft' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet.", false},
        {"a layout with a control character", "std\x01-auft", u"X"_s,
         "Der Name 'std\x01-auft' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet.", false},
        {"a missing layout", "std_fehlt", u"X"_s, "Die angegebene Datei wurde nicht gefunden.", false},
        {"cancelled", "std_auft", std::nullopt, ""},
        {"left empty", "std_auft", u"   "_s, ""},
        {"only removed characters", "std_auft", u"/\\:*?| \t"_s,
         "Der Name „/\\:*?|“ besteht nur aus Zeichen, die in einem Dateinamen nicht stehen dürfen: es wurde nichts "
         "kopiert."},
        {"two dots", "std_auft", u".."_s, "Der Name „..“ ist kein Dateiname im Listenordner: es wurde nichts kopiert."},
        {"a folder typed loses its separators", "std_auft", u"../../etc/x"_s, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Messages and questions add up over the cases and must be emptied for each one, or the
        // counts below would include earlier rounds.
        ui.clear();
        fragen.clear();
        const QStringList vorher = dateien();
        const QString neu = berichte::layoutKopieren(ordner(), QString::fromUtf8(f.layout), u"Ort"_s, antworte(f.antwort));
        EXPECT_EQ(fragen.size(), f.gefragt ? 1 : 0);
        EXPECT_EQ(gezeigt(), *f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList());
        // This is the one case that does make a copy. It is left out of the comparison with the
        // folder's earlier content, and its message list is still expected to be empty.
        if (QByteArray(f.was).startsWith("a folder typed")) {
            EXPECT_EQ(neu, u"....ETCX"_s);
            EXPECT_TRUE(QFileInfo::exists(listen.file(u"....ETCX.frx"_s)));
            continue;
        }
        EXPECT_EQ(neu, QString());
        EXPECT_EQ(dateien(), vorher);
    }
}

TEST_F(Layoutdateien, ACopyThatCannotBeWrittenLeavesNothingBehind)
{
    datei(u"std_auft.frx"_s);
    datei(u"std_auft.frt"_s, "memo");
    schreibschutz(listen.file(u"std_auft.frx"_s)); // a read-only layout is copied all the same
    EXPECT_EQ(berichte::layoutKopieren(ordner(), u"std_auft"_s, u"Ort"_s, antworte(u"kopie"_s)), u"KOPIE"_s);
    EXPECT_EQ(inhalt(u"KOPIE.frx"_s), kLayout);
    // File permissions do not stop root, so the failure below could not be produced. The copy of
    // the read-only layout has been checked by then.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    const QStringList vorher = dateien();
    // Without the write right the folder can still be listed and its files read, so the copy gets
    // as far as writing.
    QFile::setPermissions(ordner(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString neu = berichte::layoutKopieren(ordner(), u"std_auft"_s, u"Ort"_s, antworte(u"zweite"_s));
    // The right is given back before any check, so that the temporary folder can be removed
    // whatever the outcome.
    QFile::setPermissions(ordner(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(neu, QString());
    // The assertion protects the access to the first message below.
    ASSERT_EQ(gezeigt().size(), 1);
    EXPECT_TRUE(gezeigt().front().startsWith(u"Die Liste "_s));
    EXPECT_EQ(dateien(), vorher);
}

TEST_F(Layoutdateien, CleaningLeavesTextLayoutsAsTheyAreAndNamesWhatItCannotClean)
{
    // The leading letters fix the order of the files, and with it the positions at which their
    // messages are expected below.
    datei(u"a_text.frx"_s);
    datei(u"b_alt.FRX"_s, kAltesFormat);
    datei(u"b_alt.frt"_s, "memo");
    datei(u"c_alt_ohne_memo.frx"_s, kAltesFormat);
    datei(u"d_geschuetzt.frx"_s);
    schreibschutz(listen.file(u"d_geschuetzt.frx"_s));
    datei(u"e_kaputt.frx"_s, "layout 1\nunsinn\n");
    datei(u"liesmich.txt"_s, "x");

    // "Nein" changes nothing and shows nothing more
    ui.answer(vz::ui::Answer::No);
    EXPECT_EQ(berichte::alleDruckinfosLoeschen(ordner()), 0);
    EXPECT_EQ(gezeigt(), QStringList{u"Wollen Sie die Druckinfos aller Berichte löschen?"_s});
    EXPECT_TRUE(text.entries().isEmpty());

    ui.clear();
    ui.answer(vz::ui::Answer::Yes);
    // Only a_text.frx counts as done. The two old binary layouts, the read-only one and the
    // unreadable one are each reported instead, and one of them does not stop the run for those
    // after it.
    EXPECT_EQ(berichte::alleDruckinfosLoeschen(ordner()), 1);
    const QStringList meldungen = gezeigt();
    // The question and one message for each of the four files that were not cleaned.
    ASSERT_EQ(meldungen.size(), 5);
    EXPECT_TRUE(meldungen[1].contains(u"alten Berichtsgenerators"_s) && meldungen[1].contains(u"b_alt.FRX"_s));
    EXPECT_EQ(meldungen[2], u"FRT Datei fehlt: c_alt_ohne_memo.frx"_s);
    // This message carries no file name; only its position ties it to d_geschuetzt.frx.
    EXPECT_EQ(meldungen[3], u"Die Datei ist schreibgeschützt"_s);
    EXPECT_TRUE(meldungen[4].startsWith(u"Fehler in der Liste"_s) && meldungen[4].contains(u"e_kaputt.frx"_s));
    QStringList texte;
    // The transient texts are recorded apart from the message boxes: first the heading, then the
    // absolute path of the file being worked on.
    for (const auto &e : text.entries())
        texte.append(e.text);
    EXPECT_EQ(texte.value(0), u"Druckinformationen werden gelöscht!"_s);
    EXPECT_TRUE(texte.contains(QFileInfo(listen.file(u"a_text.frx"_s)).absoluteFilePath()));
    EXPECT_TRUE(text.current().isEmpty()) << "the transient text goes at the end";
    EXPECT_EQ(inhalt(u"a_text.frx"_s), kLayout);
    // A reported old layout stays as it was, down to the last byte.
    EXPECT_EQ(inhalt(u"b_alt.FRX"_s), kAltesFormat);
}

TEST_F(Layoutdateien, CleaningTheSelectedLayoutAsksFirst)
{
    datei(u"std_auft.frx"_s);
    datei(u"std_alt.frx"_s, kAltesFormat);
    struct Fall {
        const char *was, *layout;
        vz::ui::Answer antwort;
        bool ergebnis;
        const char *meldung; // after the question; "" none
    };
    // The question comes before the checks, so even an empty or unusable name is reported only
    // after Yes. STD_AUFT finds std_auft.frx, as the name is compared without regard to case.
    const Fall faelle[] = {
        {"Nein", "std_auft", vz::ui::Answer::No, false, ""},
        {"no layout row", "", vz::ui::Answer::Yes, false, "Es wurde kein Bericht ausgewählt."},
        {"a text layout", "STD_AUFT", vz::ui::Answer::Yes, true, ""},
        {"a missing file", "std_fehlt", vz::ui::Answer::Yes, false, "Die angegebene Datei wurde nicht gefunden."},
        {"a folder", "..\\std_auft", vz::ui::Answer::Yes, false,
         "Der Name '..\\std_auft' ist kein Dateiname im Listenordner: die Liste wird nicht geöffnet."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ui.clear();
        // The answer has to be queued after the clearing and before the call that asks for it.
        ui.answer(f.antwort);
        EXPECT_EQ(berichte::druckinfoLoeschen(ordner(), QString::fromUtf8(f.layout)), f.ergebnis);
        QStringList erwartet{u"Wollen Sie die Druckinfos für die ausgewählte Liste wirklich löschen?"_s};
        if (*f.meldung)
            erwartet.append(QString::fromUtf8(f.meldung));
        EXPECT_EQ(gezeigt(), erwartet);
    }
    ui.clear();
    ui.answer(vz::ui::Answer::Yes);
    // This old layout has no memo file either, yet the message expected here is the one about the
    // old report writer, where the run over the whole folder reports the missing FRT file.
    EXPECT_FALSE(berichte::druckinfoLoeschen(ordner(), u"std_alt"_s));
    ASSERT_EQ(gezeigt().size(), 2);
    EXPECT_TRUE(gezeigt()[1].contains(u"alten Berichtsgenerators"_s));
    EXPECT_EQ(inhalt(u"std_alt.frx"_s), kAltesFormat);
}

} // namespace
