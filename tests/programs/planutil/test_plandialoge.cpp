// The rules of the plan dialogs without widgets: the activity memo read and
// written; the answers of the date and staff dialogs, their check and their
// reading.
#include "platform/db/errors.h"
#include "programs/planutil/plandialoge.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A memo holds one activity number per line, ended by CR, with or without LF. Reading pads each
// number to ten characters, so a short "T2" becomes "T2" and eight blanks, and it drops blank
// lines. Writing does the reverse.
TEST(PlanAartmemo, LinesAndText)
{
    struct Fall {
        QString memo;
        QStringList nummern;
    } faelle[] = {
        {QString(), {}},
        {u"T1        \r"_s, {u"T1        "_s}},
        {u"T1        \r\rT2\r"_s, {u"T1        "_s, u"T2        "_s}},
        {u"T1        \r\nT2        \r\n"_s, {u"T1        "_s, u"T2        "_s}},
        {u"T1        "_s, {u"T1        "_s}}, // the last line without its CR
        {u"   \r"_s, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.memo.toStdString());
        EXPECT_EQ(vz::plan::aartmemoNummern(f.memo), f.nummern);
    }
    EXPECT_EQ(vz::plan::aartmemoText({}), QString());
    // Writing brings each number to exactly ten characters and ends each line with CR, the last
    // one too: "T1" gets eight blanks, and the eleven characters of "ABCDEFGHIJK" lose the K.
    EXPECT_EQ(vz::plan::aartmemoText({u"T1"_s, u"ABCDEFGHIJK"_s}), u"T1        \rABCDEFGHIJ\r"_s);
}

// What the dialogs leave and what every caller reads back: the same text both
// ways, a start after the end kept, empty persons as ten dashes.
TEST(PlanDialogAntwort, WrittenAndReadBack)
{
    using vz::plan::planPersonenAntwort;
    using vz::plan::planPersonenLesen;
    using vz::plan::planTerminAntwort;
    using vz::plan::planTerminLesen;

    // The start lies ten days after the end on purpose. Neither writing nor reading swaps or
    // refuses the two days, so a caller that needs them in order has to check that itself.
    const QString termin = planTerminAntwort(QDate(2026, 3, 20), QDate(2026, 3, 10));
    EXPECT_EQ(termin, u"20.03.2026-10.03.2026"_s);
    const auto t = planTerminLesen(termin);
    ASSERT_TRUE(t.ok() && t->has_value());
    EXPECT_EQ((*t)->von, QDate(2026, 3, 20)) << "a start after the end is handed back as given";
    EXPECT_EQ((*t)->bis, QDate(2026, 3, 10));

    // The answer has 21 characters: ten for the first person, a dash, ten for the second. A blank
    // person is written as ten dashes, so with one of them missing eleven dashes stand in a row,
    // and with both missing the text is dashes throughout.
    struct Fall {
        QString anpers, anpers2, antwort;
    } faelle[] = {
        {u"P1"_s, u"P2"_s, u"P1        -P2        "_s},
        {u"P1        "_s, QString(), u"P1        -----------"_s},
        {QString(), u"P2"_s, u"-----------P2        "_s},
        {QString(), u"   "_s, u"---------------------"_s},
        {u"ABCDEFGHIJ"_s, u"ABCDEFGHIJK"_s, u"ABCDEFGHIJ-ABCDEFGHIJ"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.antwort.toStdString());
        EXPECT_EQ(planPersonenAntwort(f.anpers, f.anpers2), f.antwort);
        const auto p = planPersonenLesen(f.antwort);
        ASSERT_TRUE(p.ok() && p->has_value());
        EXPECT_EQ((*p)->anpers_nr, f.anpers.trimmed());
        // Reading gives the numbers without padding and turns ten dashes back into an empty text.
        // The cut to ten is expected here as well, because the eleventh character was lost in
        // writing.
        EXPECT_EQ((*p)->anpers_nr2, f.anpers2.trimmed().left(10));
    }
}

// Reading answers: cancelled, taken, refused with a German message (shown by
// its text alone), for both dialogs.
TEST(PlanDialogAntwort, ReadingRefusesWhatIsNotOfTheLayout)
{
    // Three outcomes: cancelled is a good result without a value, read is a good result with one,
    // refused is an error with a text.
    enum Art { Abgebrochen, Gelesen, Abgelehnt };
    // The same text goes through both readers. The shared layout comes first: under 21 characters
    // is too short, as with the 13 of "P1        -P2", and a blank in place of the middle dash or
    // a character after the 21st is unreadable. What the ten characters mean comes after that, so
    // "31.02.2026" is refused as a date but accepted as a person number.
    struct Fall {
        QString antwort;
        Art termin, personen;
        const char *grund; // a piece of the refusal's text
    } faelle[] = {
        {QString(), Abgebrochen, Abgebrochen, ""},
        {u"                     "_s, Abgebrochen, Abgebrochen, ""},
        {u"16.03.2026-20.03.2026"_s, Gelesen, Gelesen, ""},
        {u"16.03.2026-20.03.2026   "_s, Gelesen, Gelesen, ""},
        {u"16.03.2026"_s, Abgelehnt, Abgelehnt, "zu kurz"},
        {u"P1        -P2"_s, Abgelehnt, Abgelehnt, "zu kurz"},
        {u"-"_s, Abgelehnt, Abgelehnt, "zu kurz"},
        {u"16.03.2026 20.03.2026"_s, Abgelehnt, Abgelehnt, "nicht lesbar"},
        {u"16.03.2026-20.03.2026x"_s, Abgelehnt, Abgelehnt, "nicht lesbar"},
        {u"16.03.2026-31.02.2026"_s, Abgelehnt, Gelesen, "31.02.2026 ist kein Datum"},
        {u"  .  .    -20.03.2026"_s, Abgelehnt, Gelesen, "nicht lesbar"},
        {u"P1        -P2        "_s, Abgelehnt, Gelesen, "nicht lesbar"},
    };
    const auto pruefen = [](const auto &r, Art art, const char *grund, const char *wer) {
        SCOPED_TRACE(wer);
        // ASSERT leaves just this lambda, so the other rows still run. It also protects the lines
        // below, which read the error or the value depending on the outcome.
        ASSERT_EQ(r.ok(), art != Abgelehnt) << (r.ok() ? "" : r.error().text.toStdString());
        if (art == Abgelehnt) {
            EXPECT_EQ(r.error().number, vz::db::errc::CheckRefused);
            EXPECT_TRUE(r.error().text.contains(QString::fromUtf8(grund))) << r.error().text.toStdString();
            EXPECT_TRUE(r.error().text.endsWith(u"es wurde nichts geändert."_s)) << r.error().text.toStdString();
        } else {
            EXPECT_EQ(r->has_value(), art == Gelesen);
        }
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.antwort.toStdString());
        pruefen(vz::plan::planTerminLesen(f.antwort), f.termin, f.grund, "Termin");
        pruefen(vz::plan::planPersonenLesen(f.antwort), f.personen, f.grund, "Personen");
    }
}

// The date dialog's check: today counts, an empty day is before today, the
// lines in their order.
TEST(PlanDialogAntwort, TheDateDialogsCheck)
{
    // Today is passed in, so the expected results do not depend on the day the test runs.
    const QDate heute(2026, 3, 12);
    const QString schluss = u"\n\nÄndern der Termine kann nicht durchgeführt werden!"_s;
    const QString von = u"Das Von-Datum liegt in der Vergangenheit"_s;
    // This line brings its own line feed in front, so a message about the end date alone begins
    // with an empty line. The rows expect exactly that.
    const QString bis = u"\nDas Bis-Datum liegt in der Vergangenheit"_s;
    // An empty message means accepted. Both dates are compared with today and not with each other:
    // 20 March to 13 March passes, because both lie after 12 March.
    struct Fall {
        QDate von, bis;
        QString meldung;
    } faelle[] = {
        {heute, heute, QString()},
        {QDate(2026, 3, 20), QDate(2026, 3, 13), QString()},
        {QDate(2026, 3, 11), heute, von + schluss},
        {heute, QDate(2026, 3, 11), bis + schluss},
        {QDate(), QDate(), von + bis + schluss},
        {heute, QDate(), bis + schluss},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE((f.von.toString() + u" / "_s + f.bis.toString()).toStdString());
        EXPECT_EQ(vz::plan::planTerminPruefen(f.von, f.bis, heute), f.meldung);
    }
}
