// The text-box family of the input controls: reading and showing numbers,
// dates, times, IBAN and BIC; typing into bound fields, refusals with the
// control's message and the focus kept.
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "tests/klassen/glgetlabtest.h"

#include <gtest/gtest.h>

#include <functional>

using vz::test::GlgetlabTest;
using namespace vz::kl;

// ---- the rules without widgets ------------------------------------------------------

TEST(Eingabeformat, NumbersAfterTheMaskWithCommaAndPoint)
{
    // The two characters stand in the order decimal point, thousands separator. The default is
    // comma and point, as "1.234,5" read as 1234.5 shows; the other set swaps them.
    const Zahlzeichen deutsch;
    const Zahlzeichen englisch{u'.', u','};
    // A case with std::nullopt is an entry that must be refused. It has no text to show again, so
    // its last member is nullptr and must not be reached by the comparison at the end of the loop.
    struct Fall {
        const char *maske;
        const char *text;
        Zahlzeichen zeichen;
        std::optional<double> wert;
        const char *gezeigt; // how the value is shown again
    };
    // The mask sets the places kept: "0,12345" under four decimals becomes 0.1235 and "1234,567"
    // under two becomes 1234.57. Places before the point are not cut but refused, as "1234567"
    // shows. A sign such as € or % in the mask may be typed along and comes back when the value is
    // shown.
    const Fall faelle[] = {
        {"###,###.##", "1.234,5", deutsch, 1234.5, "1.234,50"},
        {"###,###.##", "1234,567", deutsch, 1234.57, "1.234,57"}, // rounded half away from zero
        {"###,###.##", "-12,5", deutsch, -12.5, "-12,50"},
        {"###,###.##", "", deutsch, 0.0, "0,00"},
        {"###,###.##", "1,234.5", englisch, 1234.5, "1,234.50"},
        {"###,###.## €", "99,9 €", deutsch, 99.9, "99,90 €"},
        {"###.## %", "12,5 %", deutsch, 12.5, "12,50 %"},
        {"##########.####", "0,12345", deutsch, 0.1235, "0,1235"},
        {"999999", "42", deutsch, 42.0, "42"},
        // no thousands separator in the mask: the separator typed is the point
        {"99.99", "7.30", deutsch, 7.3, "7,30"},
        {"99.99", "7,30", englisch, 7.3, "7.30"},
        {"99.99", "7.3,0", deutsch, std::nullopt, nullptr},
        {"999999", "-42", deutsch, std::nullopt, nullptr},      // "9" admits no sign
        {"###,###.##", "1234567", deutsch, std::nullopt, nullptr}, // seven places, the mask has six
        {"###,###.##", "1,2,3", deutsch, std::nullopt, nullptr},
        {"###,###.##", "-", deutsch, std::nullopt, nullptr},
        {"###,###.##", "12a", deutsch, std::nullopt, nullptr},
    };
    for (const Fall &f : faelle) {
        // Masks and texts hold the € sign, which takes several bytes in UTF-8, so they are
        // converted with fromUtf8. Latin-1 would turn it into several wrong characters.
        const Zahlenbild bild = zahlenbild(QString::fromUtf8(f.maske));
        QString fehler;
        const auto wert = zahlLesen(QString::fromUtf8(f.text), bild, f.zeichen, &fehler);
        // This has to be an ASSERT: if reading and expectation disagreed, the code below would
        // dereference an empty optional.
        ASSERT_EQ(wert.has_value(), f.wert.has_value()) << f.maske << " " << f.text;
        // A refusal must bring a text for the user along; the wording is left open here.
        if (!wert) {
            EXPECT_FALSE(fehler.isEmpty()) << f.text;
            continue;
        }
        EXPECT_DOUBLE_EQ(*wert, *f.wert) << f.text;
        // The value is shown with the same mask and characters it was read with, so 1234.5 comes
        // back as "1.234,50" or "1,234.50" depending on the case.
        EXPECT_EQ(zahlText(*wert, bild, f.zeichen), QString::fromUtf8(f.gezeigt)) << f.text;
    }
    // Leading zeros (format flag L), and a number without a mask after the field.
    EXPECT_EQ(zahlText(1234, zahlenbild(QStringLiteral("99999"), true), deutsch), QStringLiteral("01234"));
    // With an empty mask the last two arguments, 5 and 2, describe the number instead: 7.5 gets
    // two decimals and becomes "7,50".
    EXPECT_EQ(zahlText(7.5, zahlenbild(QString(), false, 5, 2), deutsch), QStringLiteral("7,50"));
    EXPECT_EQ(zahlLesen(QStringLiteral("7"), zahlenbild(QString(), false, 5, 2), deutsch), 7.0);
}

TEST(Eingabeformat, TheNumberValidatorLetsOnlyNumbersOfTheMaskBeTyped)
{
    const Zahlvalidator v(zahlenbild(QStringLiteral("###,###.## €")), Zahlzeichen{});
    struct Fall {
        const char *text;
        QValidator::State erwartet;
    };
    // Intermediate is for text that is no number yet but can become one, such as a lone minus
    // sign. The validator is stricter than the reading function: a third decimal in "12,345" is
    // Invalid while typing, whereas zahlLesen rounds it.
    const Fall faelle[] = {
        {"1.234,56 €", QValidator::Acceptable}, {"12", QValidator::Acceptable},
        {"-", QValidator::Intermediate},        {"", QValidator::Intermediate},
        {"12,345", QValidator::Invalid},        {"1234567", QValidator::Invalid},
        {"12 €3", QValidator::Invalid},         {"1x", QValidator::Invalid},
    };
    for (const Fall &f : faelle) {
        // validate takes text and cursor position by non-const reference, so each case needs
        // variables of its own.
        QString t = QString::fromUtf8(f.text);
        int pos = 0;
        EXPECT_EQ(v.validate(t, pos), f.erwartet) << f.text;
    }
}

TEST(Eingabeformat, DatesWithTheTwoDigitYearRule)
{
    // Two results look alike in the date alone: an empty entry is accepted and yields an invalid
    // QDate, a wrong one yields no value at all. The flag tells them apart.
    struct Fall {
        const char *text;
        QDate erwartet; // invalid with `gueltig`: the empty date
        bool gueltig;
    };
    // Two-digit years up to 49 belong to 20xx and from 50 on to 19xx, so "01.02.49" is 2049 and
    // "01.02.50" is 1950. Without points, six or eight digits are split as day, month, year. An
    // entry without a year, "1.2" or "0102", is refused rather than completed.
    const Fall faelle[] = {
        {"16.03.2026", QDate(2026, 3, 16), true}, {"1.2.26", QDate(2026, 2, 1), true},
        {"01.02.49", QDate(2049, 2, 1), true},    {"01.02.50", QDate(1950, 2, 1), true},
        {"31.12.99", QDate(1999, 12, 31), true},  {"010226", QDate(2026, 2, 1), true},
        {"01022026", QDate(2026, 2, 1), true},    {"29.02.2024", QDate(2024, 2, 29), true},
        {"  .  .    ", QDate(), true},            {"", QDate(), true},
        {"29.02.2025", QDate(), false},           {"32.01.2026", QDate(), false},
        {"12.13.2026", QDate(), false},           {"1.2", QDate(), false},
        {"0102", QDate(), false},
    };
    for (const Fall &f : faelle) {
        const auto d = datumLesen(QString::fromLatin1(f.text));
        // Stops the test on a mismatch. An accepted date is compared below, a refused one has
        // nothing left to compare.
        ASSERT_EQ(d.has_value(), f.gueltig) << f.text;
        if (d) {
            EXPECT_EQ(*d, f.erwartet) << f.text;
        }
    }
}

TEST(Eingabeformat, TimeCheckTurnsBlanksIntoZeros)
{
    // The last member is the text after the check, because zeitPruefen rewrites its argument in
    // place.
    struct Fall {
        const char *text;
        Zeitpruefung erwartet;
        const char *danach;
    };
    // A blank becomes a zero where it stands, digits are not moved. So " 7:30" turns into 07:30,
    // but "7 :30" turns into 70:30 and fails on the hour. Only the wholly blank time is left
    // unfilled.
    const Fall faelle[] = {
        {"  :  ", Zeitpruefung::Gut, "  :  "},   // the empty time stays as it is
        {"07:30", Zeitpruefung::Gut, "07:30"},   {"23:59", Zeitpruefung::Gut, "23:59"},
        {"00:00", Zeitpruefung::Gut, "00:00"},   {"24:00", Zeitpruefung::Stunde, "24:00"},
        {"12:60", Zeitpruefung::Minute, "12:60"}, {"7 :30", Zeitpruefung::Stunde, "70:30"},
        {" 7:30", Zeitpruefung::Gut, "07:30"},   {"08:3 ", Zeitpruefung::Gut, "08:30"},
        {"12:  ", Zeitpruefung::Gut, "12:00"},
    };
    for (const Fall &f : faelle) {
        QString t = QString::fromLatin1(f.text);
        EXPECT_EQ(zeitPruefen(t), f.erwartet) << f.text;
        // The rewritten text is compared for refused times too: "7 :30" has to read "70:30"
        // afterwards, which is what the user then sees in the field.
        EXPECT_EQ(t, QString::fromLatin1(f.danach)) << f.text;
    }
}

TEST(Eingabeformat, IbanCheckDigitsAndBicForm)
{
    // An empty string means no error. QString compares a null string and an empty one as equal, so
    // either satisfies the comparison.
    EXPECT_EQ(ibanFehler(QStringLiteral("DE89370400440532013000")), QString());
    EXPECT_EQ(ibanFehler(QStringLiteral("de89370400440532013000")), QString());
    EXPECT_EQ(ibanFehler(QStringLiteral("  ")), QString()); // nothing entered
    // By the IBAN standard the rearranged number must leave remainder 1 when divided by 97. Check
    // digits 88 instead of 89 lower it by one, to remainder 0.
    EXPECT_EQ(ibanFehler(QStringLiteral("DE88370400440532013000")),
              QStringLiteral("Ungültige IBAN - die Prüfziffer stimmt nicht"));
    // Here the check digits are kept and the last account digit is raised by one. That digit
    // stands six places from the end of the rearranged number, so 1000000 is added and the
    // remainder becomes 28 instead of 1.
    EXPECT_EQ(ibanFehler(QStringLiteral("DE89370400440532013001")),
              QStringLiteral("Ungültige IBAN - die Prüfziffer stimmt nicht"));
    // One digit short, digits in place of the country letters, and a blank inside. All three get
    // the message about the form, not the one about the check digits.
    for (const char *falsch : {"DE8937040044053201300", "1289370400440532013000", "DE89 370400440532013000"})
        EXPECT_EQ(ibanFehler(QString::fromLatin1(falsch)), QStringLiteral("Ungültige IBAN - zwei Buchstaben und 20 Ziffern"))
            << falsch;

    for (const char *gut : {"", "COBADEFFXXX", "COBADEFF", "cobadeff"})
        EXPECT_EQ(bicFehler(QString::fromLatin1(gut)), QString()) << gut;
    // Length is not the only rule, although the message names only that: "C0BADEFF" has eight
    // characters and "COBADEFF-XX" eleven, yet the digit among the first letters and the hyphen
    // are refused.
    for (const char *falsch : {"COBADE", "COBADEFFXX", "C0BADEFF", "COBADEFF-XX"})
        EXPECT_EQ(bicFehler(QString::fromLatin1(falsch)), QStringLiteral("Ungültige BIC - 8 oder 11 Stellen")) << falsch;
}

// ---- typing into bound fields ---------------------------------------------------------

class GlgetlabTextboxTest : public GlgetlabTest {};

TEST_P(GlgetlabTextboxTest, TypingStoresOnlyWhatPassesAndMarksOnlyChangedFields)
{
    auto *name = form->neu<gettext30>();
    name->setControlSource(QStringLiteral("kund.name1"));
    auto *ort = form->neu<gettext30>();
    ort->setControlSource(QStringLiteral("kund.ort"));
    zeigen();
    // The controls are filled from the record by an explicit call after the form is shown; the
    // typing below starts from these stored values.
    name->ausFeldLesen();
    ort->ausFeldLesen();
    EXPECT_EQ(name->text(), QStringLiteral("Meier")); // without the field's padding

    // Passing through a field without typing changes nothing.
    fokus(name);
    taste(name, Qt::Key_Tab);
    EXPECT_TRUE(ort->hasFocus());
    EXPECT_FALSE(cursor("kund").hasChanges());

    tippen(ort, QStringLiteral("Köln"));
    EXPECT_FALSE(geaendert("kund", "ort")); // not yet left
    taste(ort, Qt::Key_Return);            // Enter stores and moves on
    EXPECT_TRUE(geaendert("kund", "ort"));
    // Character fields can come back padded with blanks to their full width, so the stored text is
    // trimmed on the right before comparing.
    EXPECT_EQ(vz::db::trimRight(feld("kund", "ort").toString()), QStringLiteral("Köln"));
    EXPECT_FALSE(ort->hasFocus());
    // The name field had the focus and was left again, yet it must not count as changed. Otherwise
    // a save would write fields the user never edited.
    EXPECT_FALSE(geaendert("kund", "name1"));
    EXPECT_EQ(meldungen(), 0);

    // What the card does before it saves: the focused control stores itself.
    tippen(name, QStringLiteral("Müller"));
    // Stores without any change of focus. The return value tells the caller whether the entry
    // passed, so a save can stop on false.
    EXPECT_TRUE(name->insFeldSchreiben());
    EXPECT_EQ(vz::db::trimRight(feld("kund", "name1").toString()), QStringLiteral("Müller"));
}

TEST_P(GlgetlabTextboxTest, ARefusedEntryKeepsFocusTextAndStoredValue)
{
    // The control is made by a function, so each case gets a fresh one when its turn comes. A null
    // message means the text comes from the data layer and is checked only in part.
    struct Fall {
        const char *name;
        std::function<geteingabefeld *()> machen;
        const char *quelle;
        const char *getippt;
        const char *meldung;
        const char *textDanach; // the text the field keeps
    };
    // Times are typed as bare digits and the field puts in the colon: "2400" reads "24:00". A
    // single "7" fills the first hour place, the blanks become zeros, and "70:00" is refused for
    // its hour.
    const Fall faelle[] = {
        {"date", [this] { return form->neu<getdatum>(); }, "kund.angelegtdat", "31.02.2026",
         "Ungültiges Datum (Eingabe TT.MM.JJJJ)", "31.02.2026"},
        {"hour", [this] { return form->neu<getzeit>(); }, "auftpers.vonuhr", "2400", "ungültige Stundenangabe in Uhrzeit",
         "24:00"},
        {"minute", [this] { return form->neu<getzeit>(); }, "auftpers.vonuhr", "1260",
         "ungültige Minutenangabe in Uhrzeit", "12:60"},
        {"one hour digit", [this] { return form->neu<getzeit>(); }, "auftpers.vonuhr", "7",
         "ungültige Stundenangabe in Uhrzeit", "70:00"},
        {"iban check digits", [this] { return form->neu<getiban>(); }, "kund.iban", "DE88370400440532013000",
         "Ungültige IBAN - die Prüfziffer stimmt nicht", "DE88370400440532013000"},
        {"iban incomplete", [this] { return form->neu<getiban>(); }, "kund.iban", "DE8937",
         "Ungültige IBAN - zwei Buchstaben und 20 Ziffern", "DE8937"},
        {"bic", [this] { return form->neu<getbic>(); }, "kund.bic", "COBADE", "Ungültige BIC - 8 oder 11 Stellen",
         "COBADE"},
        // The mask holds six places, the field N 8,2 five before the point: the
        // data layer's refusal is the message.
        {"number too wide for the field", [this] { return form->neu<getbetrag>(); }, "auftpers.anzstd", "123456",
         nullptr, "123456"},
    };
    // This field is where the focus would go if an entry were wrongly let through. It is created
    // before the controls under test, hence the explicit setTabOrder for each of them.
    auto *danach = form->neu<gettext30>();
    zeigen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        geteingabefeld *feldCtl = f.machen();
        feldCtl->setControlSource(QString::fromLatin1(f.quelle));
        form->setTabOrder(feldCtl, danach);
        feldCtl->show();
        feldCtl->ausFeldLesen();
        // Splits the source at the point: "kund.angelegtdat" gives the alias "kund" and the field
        // "angelegtdat".
        const QString alias = QString::fromLatin1(f.quelle).section(u'.', 0, 0);
        const QString name = QString::fromLatin1(f.quelle).section(u'.', 1);
        const QVariant vorher = sitzung->cursor(alias)->value(name);
        // Messages add up over the cases, so each case counts from its own starting number. It
        // expects exactly one more after the Tab key.
        const qsizetype gezeigt = meldungen();

        tippen(feldCtl, QString::fromLatin1(f.getippt));
        taste(feldCtl, Qt::Key_Tab);
        EXPECT_TRUE(feldCtl->hasFocus());
        EXPECT_EQ(meldungen(), gezeigt + 1);
        if (f.meldung)
            EXPECT_EQ(meldung(), QString::fromUtf8(f.meldung));
        else
            EXPECT_TRUE(meldung().contains(QStringLiteral("zu groß"))) << meldung().toStdString();
        // With an input mask, text() leaves out the blank places, so the displayed text is
        // compared instead, without its outer blanks. Controls without a mask are compared by
        // their plain text.
        EXPECT_EQ(feldCtl->inputMask().isEmpty() ? feldCtl->text() : feldCtl->displayText().trimmed(),
                  QString::fromLatin1(f.textDanach));
        // State and value are checked separately: writing the old value again would leave the
        // value equal but could still mark the field as changed.
        EXPECT_EQ(sitzung->cursor(alias)->fieldState(name), vz::db::FieldState::Unchanged);
        EXPECT_EQ(sitzung->cursor(alias)->value(name), vorher);
        // Enter refuses the same way, and so does the card's store before a save.
        taste(feldCtl, Qt::Key_Return);
        EXPECT_TRUE(feldCtl->hasFocus());
        EXPECT_FALSE(feldCtl->insFeldSchreiben());

        // A click elsewhere: the message, and the focus comes back.
        danach->setFocus(Qt::MouseFocusReason);
        // The focus is checked only after two rounds of the event loop, so that a focus return
        // which is queued, and events it queues in turn, have been handled.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(feldCtl->hasFocus());
        EXPECT_EQ(sitzung->cursor(alias)->fieldState(name), vz::db::FieldState::Unchanged);
        // deleteLater does not destroy the control at once. Hiding it first takes it out of view
        // and out of the tab chain before the next case begins.
        feldCtl->hide();
        feldCtl->deleteLater();
        QApplication::processEvents();
    }
}

TEST_P(GlgetlabTextboxTest, TheFormsValidKeepsTheFocusAndTheStoredValue)
{
    auto *ort = form->neu<gettext30>();
    ort->setControlSource(QStringLiteral("kund.ort"));
    form->neu<gettext30>();
    int gerufen = 0;
    // The form's own check runs when the field is left: true lets the entry be stored, false keeps
    // focus and text. The counter shows that it runs once for each attempt to leave.
    ort->zusatzValid = [&] {
        ++gerufen;
        return ort->text() != u"Nirgendwo";
    };
    zeigen();
    ort->ausFeldLesen();
    tippen(ort, QStringLiteral("Nirgendwo"));
    taste(ort, Qt::Key_Tab);
    EXPECT_EQ(gerufen, 1);
    EXPECT_TRUE(ort->hasFocus());
    EXPECT_FALSE(cursor("kund").hasChanges());
    tippen(ort, QStringLiteral("Bonn"));
    taste(ort, Qt::Key_Tab);
    EXPECT_EQ(gerufen, 2);
    EXPECT_FALSE(ort->hasFocus());
    EXPECT_TRUE(geaendert("kund", "ort"));
}

TEST_P(GlgetlabTextboxTest, DatesAndNumbersAreStoredAsValuesOfTheEngine)
{
    auto *datum = form->neu<getdatum>();
    datum->setControlSource(QStringLiteral("kund.angelegtdat"));
    auto *lohn = form->neu<getbetrag>();
    lohn->setControlSource(QStringLiteral("pers.emittellohn"));
    auto *stunden = form->neu<getbetrag>();
    stunden->setControlSource(QStringLiteral("auftpers.anzstd"));
    form->neu<gettext10>();
    zeigen();
    // The three controls have different classes, and a braced list in a range-for needs one common
    // element type, hence the casts to the base class.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(datum), static_cast<geteingabefeld *>(lohn),
                              static_cast<geteingabefeld *>(stunden)})
        f->ausFeldLesen();
    EXPECT_EQ(datum->text(), QStringLiteral("02.05.2025"));
    EXPECT_EQ(lohn->text(), QStringLiteral("12,50"));

    struct Fall {
        const char *getippt;
        QDate datum;
    };
    // The order matters: the last entry, 160326, is the one still stored when the tables are
    // saved, and the other session is expected to read 16.03.2026.
    for (const Fall &f : {Fall{"01.02.49", QDate(2049, 2, 1)}, Fall{"1.2.50", QDate(1950, 2, 1)},
                          Fall{"160326", QDate(2026, 3, 16)}}) {
        tippen(datum, QString::fromLatin1(f.getippt));
        taste(datum, Qt::Key_Tab);
        EXPECT_EQ(feld("kund", "angelegtdat").toDate(), f.datum) << f.getippt;
        // After storing, the field shows the date in full, so the entry "1.2.50" reads
        // "01.02.1950". The century that was chosen is thus visible to the user.
        EXPECT_EQ(datum->text(), f.datum.toString(QStringLiteral("dd.MM.yyyy")));
    }
    tippen(lohn, QStringLiteral("1.234,5"));
    taste(lohn, Qt::Key_Tab);
    EXPECT_EQ(lohn->text(), QStringLiteral("1.234,50"));
    tippen(stunden, QStringLiteral("-7,25"));
    taste(stunden, Qt::Key_Tab);

    // Saved and read back by another session, as the engine keeps them.
    VZ_ASSERT_OK(sitzung->tableUpdate({QStringLiteral("kund"), QStringLiteral("pers"), QStringLiteral("auftpers")}));
    // A second session has its own cursors, so the values below come from the saved tables and not
    // from the buffer of the session that typed them.
    auto &andere = session();
    auto &kund = use(andere, QStringLiteral("kund"));
    auto &pers = use(andere, QStringLiteral("pers"));
    auto &auftpers = use(andere, QStringLiteral("auftpers"));
    VZ_ASSERT_OK(kund.first());
    VZ_ASSERT_OK(pers.first());
    VZ_ASSERT_OK(auftpers.first());
    EXPECT_EQ(kund.value(QStringLiteral("angelegtdat")).toDate(), QDate(2026, 3, 16));
    EXPECT_DOUBLE_EQ(pers.value(QStringLiteral("emittellohn")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(auftpers.value(QStringLiteral("anzstd")).toDouble(), -7.25);

    // An emptied date is the empty date.
    tippen(datum, QString());
    taste(datum, Qt::Key_Tab);
    // The date field is emptied, not refused: the stored value converts to an invalid QDate.
    EXPECT_FALSE(feld("kund", "angelegtdat").toDate().isValid());
}

TEST_P(GlgetlabTextboxTest, PointAndSeparatorFollowTheFormsDataSettings)
{
    // Both characters are set before the control is created, bound and filled, so the first
    // display already uses them: 12.5 appears as "12.50 €".
    sitzung->settings().apply(QStringLiteral("setpoint"), QStringLiteral("."));
    sitzung->settings().apply(QStringLiteral("setseparator"), QStringLiteral(","));
    auto *lohn = form->neu<geteuro>();
    lohn->setControlSource(QStringLiteral("pers.emittellohn"));
    form->neu<gettext10>();
    zeigen();
    lohn->ausFeldLesen();
    EXPECT_EQ(lohn->text(), QStringLiteral("12.50 €"));
    tippen(lohn, QStringLiteral("2,345.6"));
    taste(lohn, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(feld("pers", "emittellohn").toDouble(), 2345.6);
    EXPECT_EQ(lohn->text(), QStringLiteral("2,345.60 €"));
}

TEST_P(GlgetlabTextboxTest, MasksFlagsAndLengthsOfTheFamily)
{
    // Postal code N 5 with leading zeros, key number in upper case, a text
    // field never longer than its field, the time stored with its colon.
    auto *plz = form->neu<gettext6>();
    // The postal code is a number in the table, so 1234 has lost its leading zero. Mask and L flag
    // bring it back as "01234"; both are set before the field is bound.
    plz->setMaske(QStringLiteral("99999"));
    plz->setFormat(QStringLiteral("KL"));
    plz->setControlSource(QStringLiteral("kund.plz"));
    auto *nummer = form->neu<getnummer>();
    nummer->setControlSource(QStringLiteral("kund.kund_nr"));
    // The control's class is made for longer texts than the bound field holds. The limit has to
    // come from the field, as the fifteen typed digits further down show.
    auto *konto = form->neu<gettext20>();
    konto->setControlSource(QStringLiteral("kund.kto"));
    auto *zeit = form->neu<getzeit>();
    zeit->setControlSource(QStringLiteral("auftpers.vonuhr"));
    auto *iban = form->neu<getiban>();
    iban->setControlSource(QStringLiteral("kund.iban"));
    form->neu<gettext10>();
    zeigen();
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(plz), static_cast<geteingabefeld *>(nummer),
                              static_cast<geteingabefeld *>(konto), static_cast<geteingabefeld *>(zeit),
                              static_cast<geteingabefeld *>(iban)})
        f->ausFeldLesen();
    EXPECT_EQ(plz->text(), QStringLiteral("01234"));
    EXPECT_EQ(zeit->displayText(), QStringLiteral("07:30"));
    EXPECT_EQ(iban->text(), QStringLiteral("DE89370400440532013000"));

    EXPECT_FALSE(nummer->isEnabled()); // a key field waits for a new record
    EXPECT_TRUE(nummer->property("lKeyFeld").toBool());
    EXPECT_FALSE(konto->property("lKeyFeld").toBool());
    // The key field is disabled on an existing record, and a disabled widget takes no keys. The
    // test enables it by hand to try the upper-case typing.
    nummer->setEnabled(true);
    tippen(nummer, QStringLiteral("k-ab12"));
    EXPECT_EQ(nummer->text(), QStringLiteral("K-AB12"));
    taste(nummer, Qt::Key_Tab);
    EXPECT_EQ(vz::db::trimRight(feld("kund", "kund_nr").toString()), QStringLiteral("K-AB12"));

    tippen(konto, QStringLiteral("123456789012345"));
    EXPECT_EQ(konto->text(), QStringLiteral("1234567890")); // kto is C 10: nothing is cut silently later
    tippen(zeit, QStringLiteral("0815"));
    taste(zeit, Qt::Key_Tab);
    EXPECT_EQ(feld("auftpers", "vonuhr").toString(), QStringLiteral("08:15"));
    // The empty time passes unchanged.
    tippen(zeit, QString());
    taste(zeit, Qt::Key_Tab);
    EXPECT_FALSE(zeit->hasFocus());
    // The empty time is stored with its colon, as blanks around it. Trimming on the right removes
    // only the two blanks of the minutes, so two blanks and the colon remain.
    EXPECT_EQ(vz::db::trimRight(feld("auftpers", "vonuhr").toString()), QStringLiteral("  :"));

    tippen(iban, QStringLiteral("de02120300000000202051"));
    taste(iban, Qt::Key_Tab);
    EXPECT_EQ(vz::db::trimRight(feld("kund", "iban").toString()), QStringLiteral("DE02120300000000202051"));
    tippen(plz, QStringLiteral("53111"));
    taste(plz, Qt::Key_Tab);
    EXPECT_EQ(feld("kund", "plz").toInt(), 53111);
    // Covers the whole test: none of the entries, the cut account number and the empty time
    // included, may have raised a message.
    EXPECT_EQ(meldungen(), 0);
}

TEST_P(GlgetlabTextboxTest, AReadOnlyTableTakesNoTyping)
{
    // The alias is closed and opened again under the same name, because the control finds its
    // table through the alias in its source. The new cursor is then placed on the first record
    // before the field is bound.
    sitzung->close(QStringLiteral("kund"));
    vz::db::CursorOptions nurLesen;
    nurLesen.readOnly = true;
    use(*sitzung, QStringLiteral("kund"), nurLesen);
    VZ_ASSERT_OK(cursor("kund").first());
    auto *name = form->neu<gettext30>();
    name->setControlSource(QStringLiteral("kund.name1"));
    form->neu<gettext10>();
    zeigen();
    name->ausFeldLesen();
    EXPECT_TRUE(name->isReadOnly());
    fokus(name);
    // The key goes to a focused field that must ignore it. Leaving afterwards has to work without
    // a message, since nothing was entered that could be refused.
    vz::test::zeichenTippen(name, QStringLiteral("x"));
    taste(name, Qt::Key_Tab);
    EXPECT_FALSE(name->hasFocus());
    EXPECT_EQ(vz::db::trimRight(feld("kund", "name1").toString()), QStringLiteral("Meier"));
    EXPECT_EQ(meldungen(), 0);
}

// Runs each TEST_P of this class once per database engine, so the storing rules must hold on both.
// The plain TEST cases above need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, GlgetlabTextboxTest, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
