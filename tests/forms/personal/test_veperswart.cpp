// The staff appointments veperswart on both engines, and the follow-up date of
// the shared appointment entry area: the list from the chosen year on, the
// take-over rules and their messages, the follow-up question, a remark of
// several lines kept through a change, a row deleted meanwhile elsewhere, and
// the log records of the personal-data log.

#include "forms/personal/veperswart.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/core/cp1252.h"
#include "tests/support/formdatentest.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSet>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

// Checks how staff appointments are entered, changed, followed up and deleted, by driving the
// entry area of the form and then reading both the form and the table. The first test needs no
// database and pins the date arithmetic that the follow-up tests rely on. The others open the form
// for person 100 and queue the answers to expected questions in advance. They then call the same
// take-over, load and delete steps as the buttons and compare the messages shown, the rows stored
// and the log records. The order matters: answers are used up in the order they were queued, so
// one question more or less shifts all that follow.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

TEST(Terminerfassung, TheFollowUpDateKeepsTheDayOrTakesTheMonthsEndAndLeavesTheWeekend)
{
    struct Fall {
        QDate termin;
        int monate;
        QDate folge;
    };
    // The months are added first, with a day that does not exist cut to the end of the month, and
    // the weekend is left afterwards: Saturday moves by two days, Sunday by one. 31.01.2026 plus
    // one month thus becomes 28.02., a Saturday, and ends on Monday, 02.03., already in the next
    // month.
    const Fall faelle[] = {
        {QDate(2024, 3, 15), 12, QDate(2025, 3, 17)}, // 15.03.2025 is a Saturday
        {QDate(2026, 1, 31), 1, QDate(2026, 3, 2)},   // 28.02.2026 is a Saturday
        {QDate(2024, 1, 31), 1, QDate(2024, 2, 29)},  // a leap year's month end, a Thursday
        {QDate(2026, 3, 10), 12, QDate(2027, 3, 10)}, // a Wednesday stays
        {QDate(2026, 3, 1), 6, QDate(2026, 9, 1)},
        {QDate(2025, 9, 7), 6, QDate(2026, 3, 9)},    // 07.03.2026 is a Saturday
        {QDate(2025, 9, 8), 6, QDate(2026, 3, 9)},    // 08.03.2026 is a Sunday
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::kl::folgetermin(f.termin, f.monate), f.folge) << f.termin.toString(u"dd.MM.yyyy"_s).toStdString();
    // The date in the question is the one after the weekend shift, with its weekday, so the user
    // agrees to the day that will really be stored.
    EXPECT_EQ(vz::kl::folgeterminFrage(QDate(2025, 3, 17)),
              u"Sie haben den Termin als erledigt gekennzeichnet.\n\nFolgetermin: Montag - 17.03.2025\n\n"
              u"Soll ein Folgetermin angelegt werden?"_s);
    // The years run from two before the given one to four after it, seven in all.
    EXPECT_EQ(vz::kl::terminJahre(2026), (QList<int>{2024, 2025, 2026, 2027, 2028, 2029, 2030}));
}

namespace {

// Belongs to person 100 in every case. A default okdat is an invalid date and stands for an
// appointment not yet done; the end time stays empty.
vz::db::RowValues termin(const char *sysid, QDate datum, const char *von, const char *wart, QDate okdat = {},
                         const QString &bem = {})
{
    return {{u"pers_nr"_s, u"100"_s}, {u"datum"_s, datum},        {u"vonuhr"_s, QString::fromLatin1(von)},
            {u"bisuhr"_s, QString()}, {u"wart_nr"_s, QString::fromLatin1(wart)}, {u"okdat"_s, okdat},
            {u"bem"_s, bem},          {u"sysid"_s, QString::fromLatin1(sysid)}};
}

// Gives each test a form over the same small table and the means to read that table past the form,
// so what is shown and what is stored can be compared separately.
class Veperswart : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables({"glprog", "pers", "wart", "perswart", "info"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"pers"_s, {{{u"pers_nr"_s, u"100"_s}, {u"name1"_s, u"Zorn"_s}, {u"name2"_s, u"Zacharias"_s}},
                                {{u"pers_nr"_s, u"200"_s}, {u"name1"_s, u"Adler"_s}, {u"name2"_s, u"Anna"_s}}}});
        // G26 repeats after 12 months and can lead to a follow-up, SEH with 0 cannot. TÜV is no
        // staff kind: it must not be offered for choice, and an appointment that uses it shows a
        // placeholder instead of the name.
        out.append({u"wart"_s,
                    {{{u"wart_nr"_s, u"G26"_s}, {u"bez"_s, u"G26 Untersuchung"_s}, {u"wdh"_s, 12}, {u"perswart"_s, true}},
                     {{u"wart_nr"_s, u"SEH"_s}, {u"bez"_s, u"Sehtest"_s}, {u"wdh"_s, 0}, {u"perswart"_s, true}},
                     {{u"wart_nr"_s, u"TÜV"_s}, {u"bez"_s, u"Hauptuntersuchung"_s}, {u"wdh"_s, 12}, {u"perswart"_s, false}}}});
        // Person 100 starts with three rows, one of them from 2025 and so before the year the list
        // opens with. The row of person 200 must not turn up in any list or count.
        out.append({u"perswart"_s,
                    {termin("A000000001", QDate(2026, 3, 15), "08:00", "G26", QDate(2026, 3, 15)),
                     termin("A000000002", QDate(2026, 5, 4), "10:00", "TÜV", {}, u"erste Zeile;\r\nzweite Zeile"_s),
                     termin("A000000003", QDate(2025, 6, 2), "09:00", "SEH"),
                     {{u"pers_nr"_s, u"200"_s}, {u"datum"_s, QDate(2026, 4, 1)}, {u"sysid"_s, u"B000000001"_s}}}});
        return out;
    }

    // Opens the form for person 100.
    std::unique_ptr<veperswart> form()
    {
        auto f = std::make_unique<veperswart>(u"100"_s);
        EXPECT_TRUE(oeffnen(*f));
        return f;
    }
    static QStringList spalte(const veperswart &f, int c)
    {
        QStringList aus;
        for (int z = 0; z < f.oleListbox->ListCount(); ++z)
            aus << f.oleListbox->CellText(z, c);
        return aus;
    }
    // Only fills the fields; nothing is checked or stored before uebernehmen is called. The end
    // time is not touched, so it keeps what the entry area held before.
    static void eingeben(veperswart &f, QDate datum, const QString &von, const QString &wart, QDate okdat = {},
                         const QString &bem = {})
    {
        f.Eingabe->getDatum->setDatum(datum);
        f.Eingabe->getVonUhr->setWert(von);
        f.Eingabe->getcboWart_nr->setWert(wart);
        f.Eingabe->getOkDat->setDatum(okdat);
        f.Eingabe->getBem->setWert(bem);
    }
    // Returns all boxes in the order shown, questions and notes alike, since the last clear of the
    // interaction.
    QStringList texte()
    {
        QStringList aus;
        for (const auto &s : interaction().shown())
            aus << s.box.text;
        return aus;
    }
    // The condition is appended to the WHERE clause as it stands and therefore has to begin with "
    // AND ". A failed query gives -1, which cannot be mistaken for an empty table.
    int zeilen(const QString &bedingung = {}, const QVariantList &werte = {})
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT count(*) FROM {perswart} WHERE \"pers_nr\" = '100'"_s + bedingung, werte));
        EXPECT_TRUE(r.ok());
        return r.ok() ? r->rows.front().front().toInt() : -1;
    }
    QVariant feld(const QString &sysid, const QString &name)
    {
        // A column name cannot be bound as a parameter and is put into the text, while the sysid
        // is bound. A missing row gives an invalid value, which the deletion test uses as proof
        // that it is gone.
        auto r = programm->query(vz::db::Query(u"SELECT \"%1\" FROM {perswart} WHERE \"sysid\" = ?"_s.arg(name), {sysid}));
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front() : QVariant();
    }
};

} // namespace

TEST_P(Veperswart, TheListShowsThePersonsAppointmentsFromTheChosenYearOn)
{
    auto f = form();
    EXPECT_EQ(f->windowTitle(), u"Termine Mitarbeiter"_s);
    EXPECT_EQ(f->labName->text(), u"Zorn, Zacharias"_s);
    // The list opens with the current year, so the appointment of 02.06.2025 is absent until the
    // year is set back below.
    EXPECT_EQ(spalte(*f, 2), (QStringList{u"15.03.2026"_s, u"04.05.2026"_s}));
    // a kind that is not a staff kind is missing; the remark on one line
    EXPECT_EQ(spalte(*f, 5), (QStringList{u"G26 Untersuchung"_s, u"Fehlt!"_s}));
    EXPECT_EQ(spalte(*f, 8), (QStringList{u"G26"_s, QString()}));
    EXPECT_EQ(f->oleListbox->CellText(1, 7).simplified(), u"erste Zeile zweite Zeile"_s);
    EXPECT_FALSE(f->oleListbox->CellText(1, 7).contains(u';'));
    EXPECT_FALSE(f->oleListbox->CellText(1, 7).contains(u'\n'));
    // Column 9 holds the date as year, month and day without separators, a form in which sorting
    // by text equals sorting by date.
    EXPECT_EQ(spalte(*f, 9), (QStringList{u"20260315"_s, u"20260504"_s}));
    EXPECT_EQ(spalte(*f, 10), (QStringList{u"A000000001"_s, u"A000000002"_s}));
    // yesterday's appointment carries the overdue picture although it is done
    EXPECT_EQ(f->oleListbox->CellPicture(0, 1), 1);
    EXPECT_EQ(f->oleListbox->CellPicture(1, 1), 0);
    // the kinds offered are the staff kinds only
    EXPECT_EQ(f->Eingabe->getcboWart_nr->zeilenzahl(), 2);

    f->getcboJahr->setWert(2025);
    // Choosing the year by code does not refill the list here; the test does it itself.
    f->listboxfuellen();
    EXPECT_EQ(spalte(*f, 2), (QStringList{u"02.06.2025"_s, u"15.03.2026"_s, u"04.05.2026"_s}));
    EXPECT_EQ(f->Eingabe->labAendernNeu->text(), u"neu"_s);
}

TEST_P(Veperswart, TakeOverRulesAndTheirMessages)
{
    struct Fall {
        const char *wozu;
        QDate datum;
        const char *von;
        QDate okdat;
        QList<Answer> antworten;
        QStringList meldungen;
        int neueZeilen;
    };
    const QString frage = u"Das eingegebene Datum ist bereits überschritten. Möchten Sie totzdem fortfahren?"_s;
    // The question about a past date can stop the saving, while the two warnings about the date of
    // completion cannot: with 01.05.2026 both are shown, as it lies before 01.06. and after
    // today's 16.03., and the row is still written. The refused cases add no row.
    const Fall faelle[] = {
        {"outside the seven years", QDate(2022, 12, 31), "07:00", {}, {}, {u"Bitte überprüfen Sie das Datum!"_s}, 0},
        {"past, answered No", QDate(2026, 3, 2), "07:00", {}, {Answer::No}, {frage}, 0},
        {"past, answered Yes", QDate(2026, 3, 2), "07:00", {}, {Answer::Yes}, {frage}, 1},
        {"taken date and time", QDate(2026, 5, 4), "10:00", {}, {},
         {u"Ein Termin am 04.05.2026 um 10:00 Uhr ist bereits vorhanden.\nBitte wählen Sie eine andere Uhrzeit aus."_s}, 0},
        {"done before and in the future", QDate(2026, 6, 1), "07:00", QDate(2026, 5, 1), {},
         {u"Achtung: Das Datum der Erledigung liegt vor dem Termin!"_s,
          u"Achtung: Das Datum der Erledigung liegt in der Zukunft!"_s}, 1},
        {"done in the future", QDate(2026, 3, 20), "07:00", QDate(2026, 3, 25), {},
         {u"Achtung: Das Datum der Erledigung liegt in der Zukunft!"_s}, 1},
        {"the last day of the window", QDate(2029, 12, 31), "07:00", {}, {}, {}, 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.wozu);
        auto f = form();
        const int vorher = zeilen();
        // Drops whatever the opening of the form has shown, so the comparison holds only the
        // messages of the take-over.
        interaction().clear();
        for (Answer a : fall.antworten)
            interaction().answer(a);
        // The kind is SEH throughout because it does not repeat; a follow-up question would
        // otherwise mix with the messages under test.
        eingeben(*f, fall.datum, QString::fromLatin1(fall.von), u"SEH"_s, fall.okdat);
        f->Eingabe->uebernehmen();
        EXPECT_EQ(texte(), fall.meldungen);
        EXPECT_EQ(zeilen() - vorher, fall.neueZeilen);
        // Every case that saves uses 07:00 and no seed does, so this brings the table back to its
        // three rows for the next case.
        ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {perswart} WHERE \"vonuhr\" = '07:00'"_s)).ok());
        f->close();
    }
}

TEST_P(Veperswart, ANewAppointmentGetsAUniqueSysidAndItsLogRecordAfterTheSave)
{
    auto f = form();
    // With no date of completion the entry area is emptied after the save. Contrast the follow-up
    // test, where a completed appointment leaves kind and times standing.
    eingeben(*f, QDate(2026, 4, 20), u"07:30"_s, u"SEH"_s, {}, u"Brille mitbringen"_s);
    f->Eingabe->uebernehmen();
    auto r = programm->query(vz::db::Query(
        u"SELECT \"sysid\", \"bem\", \"wart_nr\" FROM {perswart} WHERE \"pers_nr\" = '100' AND \"vonuhr\" = '07:30'"_s));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 1);
    const QString sysid = r->rows.front().at(0).toString();
    EXPECT_EQ(sysid.size(), 10);
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-Z]{10}$"_s).match(sysid).hasMatch());
    EXPECT_EQ(r->rows.front().at(1).toString(), u"Brille mitbringen"_s);
    EXPECT_EQ(personenprotokoll(), (QStringList{u"Neuer Termin:#!#100#!#Zorn, Zacharias"_s}));
    // the list shows it and the entry is back in new mode with today's date
    EXPECT_TRUE(spalte(*f, 10).contains(sysid));
    EXPECT_EQ(f->Eingabe->getDatum->datum(), QDate(2026, 3, 16));
    EXPECT_EQ(f->Eingabe->getcboWart_nr->wert().toString(), QString());

    // None of these identifiers is saved in between, so they must differ from each other by
    // themselves and not through a look at the stored rows. The set swallows duplicates, and its
    // size shows them.
    QSet<QString> ids;
    for (int i = 0; i < 200; ++i)
        ids.insert(veperswart::neueSysid(*f->cursor(u"perswart"_s)));
    EXPECT_EQ(ids.size(), 200);
}

TEST_P(Veperswart, AKindThatRepeatsOffersTheFollowUpAndWritesItWithAHintOnATakenDay)
{
    // answered Yes: the follow-up of 10.03.2026 + 12 months, also on a taken day
    ASSERT_TRUE(programm->execute(vz::db::Query(
        u"INSERT INTO {perswart} (\"pers_nr\", \"datum\", \"vonuhr\", \"bisuhr\", \"wart_nr\", \"bem\", \"sysid\") "
        u"VALUES ('100', ?, '  :  ', '  :  ', 'G26', '', 'C000000001')"_s,
        {QDate(2027, 3, 10)})).ok());
    auto f = form();
    interaction().answer(Answer::Yes); // the date is past
    interaction().answer(Answer::Yes); // the follow-up
    // Completed on 12.03., after the appointment and before today, so neither warning appears and
    // exactly three boxes remain: the past date, the follow-up and the hint about the taken day.
    eingeben(*f, QDate(2026, 3, 10), u"08:00"_s, u"G26"_s, QDate(2026, 3, 12), u"erledigt"_s);
    f->Eingabe->uebernehmen();
    const QStringList t = texte();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.at(1), vz::kl::folgeterminFrage(QDate(2027, 3, 10)));
    EXPECT_EQ(t.at(2), u"Hinweis: An diesem Tag ist bereits ein Termin eingetragen!"_s);
    // A taken day gives a hint and does not prevent the follow-up. The query below leaves out the
    // sysid of the row put there beforehand to look at the new one alone.
    EXPECT_EQ(zeilen(u" AND \"datum\" = ?"_s, {QDate(2027, 3, 10)}), 2);
    auto r = programm->query(vz::db::Query(
        u"SELECT \"vonuhr\", \"bisuhr\", \"wart_nr\", \"okdat\", \"bem\" FROM {perswart} "
        u"WHERE \"datum\" = ? AND \"sysid\" <> 'C000000001'"_s,
        {QDate(2027, 3, 10)}));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows.front().at(0).toString(), u"  :  "_s);
    EXPECT_EQ(r->rows.front().at(1).toString(), u"  :  "_s);
    EXPECT_EQ(r->rows.front().at(2).toString().trimmed(), u"G26"_s);
    // The engines may hand back an empty date as null or as an invalid date; both count as not
    // done.
    EXPECT_TRUE(r->rows.front().at(3).isNull() || !r->rows.front().at(3).toDate().isValid());
    EXPECT_EQ(r->rows.front().at(4).toString(), QString());
    // The appointment and its follow-up are logged one after the other, each with its own wording.
    EXPECT_EQ(personenprotokoll(), (QStringList{u"Neuer Termin:#!#100#!#Zorn, Zacharias"_s, u"Termin angelegt:#!#100#!#Zorn, Zacharias"_s}));
    // the entry shows the follow-up: its date, the kind and times kept
    EXPECT_EQ(f->Eingabe->getDatum->datum(), QDate(2027, 3, 10));
    EXPECT_EQ(f->Eingabe->getcboWart_nr->wert().toString().trimmed(), u"G26"_s);
    // The entry area still shows 08:00 although the stored follow-up has no time: the time is kept
    // as a proposal only.
    EXPECT_EQ(f->Eingabe->getVonUhr->text(), u"08:00"_s);
    EXPECT_EQ(f->Eingabe->getBem->wert().toString(), QString());
    EXPECT_FALSE(f->Eingabe->aenderungsmodus());

    // answered No: today's date, kind and times kept, new mode, nothing more written
    interaction().clear();
    interaction().answer(Answer::No);
    // Today is neither past nor in the future, so the follow-up question is the only box, and a
    // single queued answer is enough.
    eingeben(*f, QDate(2026, 3, 16), u"09:00"_s, u"G26"_s, QDate(2026, 3, 16));
    f->Eingabe->uebernehmen();
    EXPECT_EQ(texte(), (QStringList{vz::kl::folgeterminFrage(QDate(2027, 3, 16))}));
    EXPECT_EQ(zeilen(u" AND \"datum\" = ?"_s, {QDate(2027, 3, 16)}), 0);
    EXPECT_EQ(f->Eingabe->getDatum->datum(), QDate(2026, 3, 16));
    EXPECT_EQ(f->Eingabe->getVonUhr->text(), u"09:00"_s);
    EXPECT_EQ(f->Eingabe->getcboWart_nr->wert().toString().trimmed(), u"G26"_s);

    // a kind without repeat: no question, the entry keeps its values
    interaction().clear();
    // Completed today for an appointment of tomorrow: the warning comes, but no follow-up
    // question, because the kind SEH has no repeat interval.
    eingeben(*f, QDate(2026, 3, 17), u"09:00"_s, u"SEH"_s, QDate(2026, 3, 16));
    f->Eingabe->uebernehmen();
    EXPECT_EQ(texte(), (QStringList{u"Achtung: Das Datum der Erledigung liegt vor dem Termin!"_s}));
    EXPECT_EQ(f->Eingabe->getcboWart_nr->wert().toString().trimmed(), u"SEH"_s);
}

TEST_P(Veperswart, AChangedAppointmentKeepsTheLinesOfItsRemark)
{
    auto f = form();
    // Makes sure that row 1 is the appointment with the two-line remark, since everything below
    // loads by position.
    ASSERT_EQ(f->oleListbox->CellText(1, 10), u"A000000002"_s);
    f->zeileLaden(1);
    EXPECT_TRUE(f->Eingabe->aenderungsmodus());
    EXPECT_EQ(f->Eingabe->labAendernNeu->text(), u"ändern"_s);
    EXPECT_EQ(f->Eingabe->Butuebverloe1->cmdUebernehmen->Caption(), u"Änd. \\<Übernehmen"_s);
    EXPECT_TRUE(f->lGeaendert);
    // Left empty so that no message about the completion disturbs the save.
    f->Eingabe->getOkDat->setDatum(QDate());
    f->Eingabe->getBisUhr->setWert(u"11:00"_s);
    f->Eingabe->uebernehmen();
    // The list shows this remark on one line without the semicolon. The stored text must come back
    // with its line break and semicolon, so the save must not take it from the list cell.
    EXPECT_EQ(feld(u"A000000002"_s, u"bem"_s).toString(), u"erste Zeile;\r\nzweite Zeile"_s);
    EXPECT_EQ(feld(u"A000000002"_s, u"bisuhr"_s).toString(), u"11:00"_s);
    EXPECT_EQ(personenprotokoll(), (QStringList{u"Termin bearbeitet:#!#100#!#Zorn, Zacharias"_s}));
    EXPECT_FALSE(f->Eingabe->aenderungsmodus());
    EXPECT_FALSE(f->lGeaendert);
    // a change may take the date and time of another appointment
    f->zeileLaden(1);
    f->Eingabe->getDatum->setDatum(QDate(2026, 3, 15));
    f->Eingabe->getVonUhr->setWert(u"08:00"_s);
    interaction().answer(Answer::Yes); // the date is past
    f->Eingabe->uebernehmen();
    EXPECT_EQ(zeilen(u" AND \"datum\" = ?"_s, {QDate(2026, 3, 15)}), 2);
}

TEST_P(Veperswart, DiscardingALoadedAppointmentLetsItGoAndLeavesNothingToAsk)
{
    auto f = form();
    f->zeileLaden(1);
    ASSERT_TRUE(f->lGeaendert);
    // A changed end time gives the discard something to lose; the last check reads the table to
    // show that it was not stored.
    f->Eingabe->getBisUhr->setWert(u"11:00"_s);
    klicken(f->Eingabe->Butuebverloe1->cmdVerwerfen);
    EXPECT_FALSE(f->Eingabe->aenderungsmodus());
    EXPECT_FALSE(f->lGeaendert) << "closing after a discard asks no save question";
    EXPECT_NE(feld(u"A000000002"_s, u"bisuhr"_s).toString(), u"11:00"_s);
}

TEST_P(Veperswart, AnAppointmentDeletedElsewhereWritesNothingAndNoLogRecord)
{
    auto f = form();
    // The row is loaded first and removed afterwards, so the form works with an appointment that
    // no longer exists when it saves.
    f->zeileLaden(1);
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {perswart} WHERE \"sysid\" = 'A000000002'"_s)).ok());
    f->Eingabe->getBem->setWert(u"neu"_s);
    f->Eingabe->uebernehmen();
    EXPECT_EQ(texte(), (QStringList{u"Der Termin ist nicht mehr vorhanden; er wurde inzwischen gelöscht."_s}));
    EXPECT_EQ(personenprotokoll(), QStringList());
    EXPECT_EQ(spalte(*f, 10), (QStringList{u"A000000001"_s}));
    EXPECT_FALSE(f->Eingabe->aenderungsmodus());
    // Two of the three rows are left. The failed change must not be turned into a new entry.
    EXPECT_EQ(zeilen(), 2);

    // deleting it: the question, then the same line, no record
    f->zeileLaden(0);
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {perswart} WHERE \"sysid\" = 'A000000001'"_s)).ok());
    interaction().clear();
    interaction().answer(Answer::Yes);
    f->Eingabe->loeschen();
    EXPECT_EQ(texte(), (QStringList{u"Wollen Sie diesen Eintrag wirklich löschen ?"_s,
                                    u"Der Termin ist nicht mehr vorhanden; er wurde inzwischen gelöscht."_s}));
    EXPECT_EQ(personenprotokoll(), QStringList());
    // The list is empty, but the table is not: the appointment of 2025 lies before the chosen
    // year.
    EXPECT_EQ(f->oleListbox->ListCount(), 0);
}

TEST_P(Veperswart, DeletingAsksAndWritesItsLogRecordOnlyWhenTheRowWentAway)
{
    auto f = form();
    f->zeileLaden(0);
    interaction().answer(Answer::No);
    f->Eingabe->loeschen();
    EXPECT_EQ(zeilen(), 3);
    // Refusing the question also lets the loaded appointment go, which is why it is loaded again
    // before the second attempt.
    EXPECT_FALSE(f->Eingabe->aenderungsmodus());
    f->zeileLaden(0);
    interaction().answer(Answer::Yes);
    f->Eingabe->loeschen();
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(feld(u"A000000001"_s, u"sysid"_s), QVariant());
    // One record for two attempts: the refused deletion has left none.
    EXPECT_EQ(personenprotokoll(), (QStringList{u"Termin geloescht:#!#100#!#Zorn, Zacharias"_s}));
    EXPECT_EQ(spalte(*f, 10), (QStringList{u"A000000002"_s}));
}

// Adds a program entry whose byte number ties the form to one place in the user's string of
// rights. The other tests run without such an entry.
class LesendeTermine : public Veperswart {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Veperswart::seeds();
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEPERSWART"_s}, {u"byte"_s, 40}}}});
        return out;
    }
};

TEST_P(LesendeTermine, TheReadRightShowsTheAppointmentsAndDisablesTheTakeOverButtons)
{
    for (const QChar recht : {u'1', u'2'}) {
        // All rights are set to 2 and only one place varies. Byte 40 counts from 1, so it is index
        // 39 of the string.
        QString rechte(254, u'2');
        rechte[39] = recht;
        // Set before the form is created, as the form works out its status from it when it opens.
        env.set(u"rechteprog"_s, rechte);
        auto f = form();
        const bool voll = recht == u'2';
        EXPECT_EQ(f->nStatus, voll ? 2 : 1);
        // The read right takes nothing from the list: both appointments are shown in either case,
        // and only the buttons differ.
        EXPECT_EQ(spalte(*f, 10).size(), 2);
        EXPECT_EQ(f->Eingabe->Butuebverloe1->isEnabled(), voll);
        EXPECT_EQ(f->Eingabe->Butuebverloe1->cmdUebernehmen->isEnabled(), voll);
        EXPECT_EQ(f->lSpeichernButton, voll);
        EXPECT_EQ(f->lVerwerfenButton, voll);
        EXPECT_TRUE(f->Verlassen());
    }
}

// A derived fixture counts as a suite of its own, so it gets its own list of engines beside that
// of its base.
INSTANTIATE_TEST_SUITE_P(Engines, LesendeTermine, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

INSTANTIATE_TEST_SUITE_P(Engines, Veperswart, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
