// The inventory overview veartiinveue on both engines: its rows, the modes of
// "Inventur" and "Abschlußinventur", the start's checks before the count form
// opens (a stand-in recording its arguments), editing a row, the status
// change of the store's latest inventory only, and read-only rights.

#include "forms/lager/veartiinveue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/query.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

// The overview is tested from both of its sides: choosing a mode and starting an inventory, and
// picking a row to edit it or change its status. Two seeded inventories of one store, a finished
// one and a later closing one in progress, decide which actions are refused. The count form is
// replaced by a handler that writes its arguments to aufrufe, so tests compare these strings, the
// messages and the tables. Several tests change the headers underneath the open form to reach the
// next case. PrintTo only serves readable failure output.
inline void PrintTo(const QStringList &s, std::ostream *os)
{
    *os << s.join(u" | ").toStdString();
}

namespace {

// J + 2 is 2026000002, the number written out in the SQL texts and expected strings below.
constexpr qint64 J = 2026000000;

class Veartiinveue : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Kept in a static array, because only a pointer into it is returned.
        static const QByteArray text = dictionaryTables(
            {"glprog", "info", "liefkopf", "liefbewe", "arti", "artibest", "lage", "lort", "gluser"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTIINVE"_s}, {u"byte"_s, 1}}}});
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}}}});
        // A single store, which is why the form can preset it; the last test adds a second one to
        // see the preset vanish.
        out.append({u"lage"_s, {{{u"lage_nr"_s, u"HAUPT"_s}, {u"bez"_s, u"Hauptlager"_s}}}});
        out.append({u"lort"_s, {{{u"lage_nr"_s, u"HAUPT"_s}, {u"lort_nr"_s, u"L1"_s}, {u"bez"_s, u"Regal 1"_s}}}});
        out.append({u"gluser"_s, {{{u"user_nr"_s, u"U1"_s}, {u"name1"_s, u"Krämer"_s}, {u"name2"_s, u"Anna"_s}}}});
        out.append({u"arti"_s, {{{u"arti_nr"_s, u"A"_s}, {u"bez"_s, u"Sand"_s}}}});
        // J + 2 has a user and a place, J + 3 has neither: together they show both ways these
        // columns are filled, "Regal 1" against "ALLE" and a name against nothing. J + 3 carries
        // the closing flag, so a change of its status reaches further than the header.
        out.append({u"liefkopf"_s,
                    {{{u"liefkopf_nr"_s, J + 2}, {u"art"_s, 4}, {u"lage_nr"_s, u"HAUPT"_s}, {u"status"_s, 9},
                      {u"lsdatum"_s, QDate(2026, 3, 31)}, {u"user_nr"_s, u"U1"_s}, {u"lort_nr"_s, u"L1"_s}},
                     {{u"liefkopf_nr"_s, J + 3}, {u"art"_s, 4}, {u"lage_nr"_s, u"HAUPT"_s}, {u"status"_s, 1},
                      {u"lsdatum"_s, QDate(2026, 6, 30)}, {u"abinve"_s, true}}}});
        // The price of 2.5 on this line is what the article must receive when the closing
        // inventory is finished.
        out.append({u"liefbewe"_s, {{{u"liefkopf_nr"_s, J + 3}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"A"_s},
                                     {u"lort_nr"_s, u"L1"_s}, {u"menge"_s, 1}, {u"epreis"_s, 2.5}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // The base may have skipped or failed, which ends only its own method; nothing below may
        // run then.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        vz::kl::formAnmelden(u"veartiinve"_s, [this](const QVariantList &a) {
            QStringList t;
            // Writes dates as dd.MM.yyyy and the rest through toString(), so that one call becomes
            // one comparable string with commas between the arguments.
            for (const QVariant &v : a)
                t << (v.typeId() == QMetaType::QDate ? v.toDate().toString(u"dd.MM.yyyy"_s) : v.toString());
            aufrufe << t.join(u',');
        });
    }
    void TearDown() override
    {
        // The handler registered in SetUp holds this fixture and must be out of the way before the
        // fixture goes.
        vz::kl::formAnmelden(u"veartiinve"_s, {});
        FormDatenTest::TearDown();
    }
    // Joins columns 1 to 10 of each row; rows count from 0, columns from 1. The first six are the
    // texts a user reads, the last four the date as 20260331 and the keys of store, inventory and
    // place.
    static QStringList zeilen(const veartiinveue &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i) {
            QStringList z;
            for (int s = 1; s <= 10; ++s)
                z << f.oleListbox->CellText(i, s);
            out << z.join(u'|');
        }
        return out;
    }
    // Gives the first value of the first row, or an empty QVariant if the query failed or found
    // nothing; toInt() then makes 0 of it.
    QVariant wert(const QString &sql)
    {
        auto r = programm->query(vz::db::Query(sql));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.front().value(0) : QVariant();
    }
    QStringList aufrufe;
};

// The steps build on each other in one open form: closing mode, refused start, normal mode, start,
// reset, editing.
TEST_P(Veartiinveue, ZeilenModiUndStart)
{
    veartiinveue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Inventuren"_s);
    EXPECT_EQ(zeilen(f), (QStringList{u"31.03.2026|Hauptlager|Regal 1|Krämer, Anna|ABGESCHLOSSEN||20260331|HAUPT|2026000002|L1"_s,
                                      u"30.06.2026|Hauptlager|ALLE||IN ARBEIT|JA|20260630|HAUPT|2026000003|"_s}));
    EXPECT_FALSE(f.butStart->isEnabled()) << "no start before a mode is chosen";
    EXPECT_EQ(f.getLage->schluesselText().trimmed(), u"HAUPT"_s) << "the only store preset";
    EXPECT_TRUE(f.getLage->text().contains(u"Hauptlager"_s)) << f.getLage->text().toStdString();

    // "Abschlußinventur": all places, deactivated included and locked; the store's inventory in progress refuses
    klicken(f.butAbschluss);
    EXPECT_TRUE(f.labAbschluss->isVisible());
    EXPECT_TRUE(f.getchkAlle->wert().toBool());
    EXPECT_FALSE(f.getchkAlle->isEnabled());
    EXPECT_FALSE(f.getLort->isEnabled());
    EXPECT_TRUE(f.getchkDeaktiv->wert().toBool());
    EXPECT_FALSE(f.butStatus->isEnabled());
    interaction().clear();
    // J + 3 is still in progress for this store, so the start has to stop before the count form is
    // called.
    klicken(f.butStart);
    EXPECT_EQ(boxen(), QStringList{u"Für dieses Lager ist bereits eine Inventur in Arbeit!"_s});
    EXPECT_TRUE(aufrufe.isEmpty());

    // "Inventur" once the store has none in progress: the count form gets the fields
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {liefkopf} SET \"status\" = 9"_s)).ok());
    // Leaves closing mode by choosing the other one, which must unlock "Alle" again.
    klicken(f.butInventur);
    EXPECT_FALSE(f.labAbschluss->isVisible());
    EXPECT_TRUE(f.getchkAlle->isEnabled());
    EXPECT_FALSE(f.butBearbeiten->isEnabled());
    // Differs from the year's end on purpose, so that the string below shows the field's date and
    // not the one from aktujahr.
    f.getDatum->getDatum->setDatum(QDate(2026, 12, 30));
    interaction().clear();
    klicken(f.butStart);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u' ').toStdString();
    // A start passes seven arguments: 0 as the number, then date, store, closing switch, status,
    // an empty place for all places, and a final switch. An edited row passes only the first six.
    EXPECT_EQ(aufrufe, QStringList{u"0,30.12.2026,HAUPT,false,IN ARBEIT,,false"_s});

    // editing a row passes its keys (in mode "Inventur" the button is off; the reset turns it on)
    aufrufe.clear();
    f.aktion_init(QString());
    interaction().clear();
    klicken(f.butBearbeiten);
    EXPECT_EQ(boxen().value(0), u"Sie haben keine Inventur ausgewählt"_s);
    // Row 0 is J + 2. Its place L1 and status ABGESCHLOSSEN must arrive in the arguments, which
    // shows that they come from the row and not from the start fields.
    f.oleListbox->setListIndex(0);
    klicken(f.butBearbeiten);
    EXPECT_EQ(aufrufe, QStringList{u"2026000002,31.03.2026,HAUPT,false,ABGESCHLOSSEN,L1"_s});
    f.Verlassen();
}

// Row 0 (31.03.2026) is older than row 1 (30.06.2026) in the same store, so the same button is
// refused on the first and works on the second.
TEST_P(Veartiinveue, StatusNurDerLetztenUndLeserechte)
{
    {
        veartiinveue f;
        ASSERT_TRUE(oeffnen(f));
        f.oleListbox->setListIndex(0);
        interaction().clear();
        klicken(f.butStatus);
        EXPECT_EQ(boxen(), QStringList{u"Der Satus kann nur bei der letzten Inventur dieses Lager geändert werden!"_s});
        // The refusal must also leave the table alone, not only show its message.
        EXPECT_EQ(wert(u"SELECT \"status\" FROM {liefkopf} WHERE \"liefkopf_nr\" = 2026000002"_s).toInt(), 9);
        f.oleListbox->setListIndex(1);
        // Goes from 1 to finished. As this is a closing inventory, its date has to reach the store
        // and its line price the article, which the checks below read back.
        klicken(f.butStatus);
        EXPECT_EQ(f.oleListbox->CellText(1, veartiinveue::SStatus), u"ABGESCHLOSSEN"_s);
        EXPECT_EQ(wert(u"SELECT \"abinvedat\" FROM {lage}"_s).toDate(), QDate(2026, 6, 30));
        EXPECT_DOUBLE_EQ(wert(u"SELECT \"einvpreis\" FROM {arti}"_s).toDouble(), 2.5);
        // The same button turns the status back; it switches between the two states.
        klicken(f.butStatus);
        EXPECT_EQ(f.oleListbox->CellText(1, veartiinveue::SStatus), u"IN ARBEIT"_s);
        f.Verlassen();
    }
    env.set(u"rechteprog"_s, QString(254, u'1'));
    veartiinveue lesen;
    ASSERT_TRUE(oeffnen(lesen));
    EXPECT_FALSE(lesen.butInventur->isEnabled());
    EXPECT_FALSE(lesen.butAbschluss->isEnabled());
    EXPECT_FALSE(lesen.butStart->isEnabled());
    EXPECT_FALSE(lesen.butStatus->isEnabled());
    // Editing stays available with read-only rights, so that an inventory can still be looked at.
    EXPECT_TRUE(lesen.butBearbeiten->isEnabled());
    lesen.Verlassen();
}

TEST_P(Veartiinveue, KurzmenueUndStartDialog)
{
    // the start dialog's stand-in starts an inventory, so the list read again shows it
    vz::kl::formAnmelden(u"veartiinko"_s, [this](const QVariantList &) {
        aufrufe << u"veartiinko"_s;
        // Runs inside the handler, so a failure here leaves only the handler and not the test.
        ASSERT_TRUE(programm
                        ->execute(vz::db::Query(u"INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"lage_nr\", "
                                                u"\"status\", \"lsdatum\") VALUES (?, 4, 'HAUPT', 1, ?)"_s,
                                                {J + 4, QDate(2026, 12, 30)}))
                        .ok());
    });
    {
        veartiinveue f;
        ASSERT_TRUE(oeffnen(f));
        // The key is laid down first, because the menu opens and is answered while the right click
        // runs. N is the letter marked in "Inventur \<neu".
        imKurzmenue(Qt::Key_N);
        zeileKlicken(f.oleListbox, 0, Qt::RightButton);
        EXPECT_EQ(aufrufe, QStringList{u"veartiinko"_s});
        // Two seeded rows plus the one the handler inserted.
        EXPECT_EQ(f.oleListbox->ListCount(), 3) << "the list read again after the dialog";
        EXPECT_EQ(f.oleListbox->ListIndex(), 0) << "the row chosen stays chosen";

        // editing from the menu opens the row's inventory; the status change keeps to the store's latest
        aufrufe.clear();
        imKurzmenue(Qt::Key_B);
        zeileKlicken(f.oleListbox, 1, Qt::RightButton);
        // The row's closing flag arrives as true and its missing place as an empty last argument.
        EXPECT_EQ(aufrufe, QStringList{u"2026000003,30.06.2026,HAUPT,true,IN ARBEIT,"_s});
        interaction().clear();
        imKurzmenue(Qt::Key_S);
        // This worked for J + 3 in the test before; now the inserted J + 4, dated 30.12.2026, is
        // the store's latest, so J + 3 is refused.
        zeileKlicken(f.oleListbox, 1, Qt::RightButton);
        EXPECT_EQ(boxen(), QStringList{u"Der Satus kann nur bei der letzten Inventur dieses Lager geändert werden!"_s});
        EXPECT_EQ(wert(u"SELECT \"status\" FROM {liefkopf} WHERE \"liefkopf_nr\" = 2026000003"_s).toInt(), 1);

        // without a row: editing and the status change name it, nothing opens
        f.oleListbox->setListIndex(-1);
        aufrufe.clear();
        interaction().clear();
        // Called directly, since a click in the list would choose a row and so hide the case.
        f.aktion(veartiinveue::ABearbeiten);
        f.aktion(veartiinveue::AStatus);
        EXPECT_EQ(boxen(), (QStringList{u"Sie haben keine Inventur ausgewählt"_s, u"Sie haben keine Inventur ausgewählt"_s}));
        EXPECT_TRUE(aufrufe.isEmpty());
        f.aktion(veartiinveue::AVerlassen);
        EXPECT_TRUE(f.isClosed());
    }
    // read-only: the menu offers no start and no status change
    env.set(u"rechteprog"_s, QString(254, u'1'));
    aufrufe.clear();
    veartiinveue lesen;
    ASSERT_TRUE(oeffnen(lesen));
    QStringList aus;
    // Collects the captions of the entries switched off, so that one comparison shows both what is
    // locked and that nothing else is.
    for (const vz::kl::KurzmenueBalken &b : lesen.menuebalken())
        if (b.aus)
            aus << b.caption;
    EXPECT_EQ(aus, (QStringList{u"Inventur \\<neu"_s, u"\\<Status ändern"_s}));
    // Row 2 is J + 4, the latest inventory and in progress. Its status could be changed with full
    // rights, so only the rights can be what stops it.
    lesen.oleListbox->setListIndex(2);
    // Goes past the locked menu entries to see that the actions themselves do nothing either.
    lesen.aktion(veartiinveue::ANeu);
    lesen.aktion(veartiinveue::AStatus);
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_EQ(wert(u"SELECT count(*) FROM {liefkopf}"_s).toInt(), 3);
    EXPECT_EQ(wert(u"SELECT \"status\" FROM {liefkopf} WHERE \"liefkopf_nr\" = 2026000004"_s).toInt(), 1);
    lesen.Verlassen();
    // TearDown resets only veartiinve, so this handler, which holds the fixture too, is taken out
    // here.
    vz::kl::formAnmelden(u"veartiinko"_s, {});
}

TEST_P(Veartiinveue, LagerSucheUndGeschaeftsjahr)
{
    // Inserted before the form opens, because the preset depends on how many stores exist at that
    // moment.
    ASSERT_TRUE(programm
                    ->execute(vz::db::Query(u"INSERT INTO {lage} (\"lage_nr\", \"bez\", \"abinvedat\") "
                                            u"VALUES ('ALT', 'Altlager', ?)"_s,
                                            {QDate(2025, 12, 31)}))
                    .ok());
    // Finishes J + 3 as well; otherwise the start for HAUPT at the end would be refused for an
    // inventory in progress.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {liefkopf} SET \"status\" = 9"_s)).ok());
    veartiinveue f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.getLage->schluesselText().trimmed().isEmpty()) << "two stores: none preset";
    klicken(f.butInventur);
    // Clears "Alle", without which no place could be entered below.
    klicken(f.getchkAlle);
    f.getLage->textfeld()->QLineEdit::setText(u"HAUPT"_s);
    f.getLage->klicken(1);
    // Checked before L1 is typed: the place is looked up among those of the bound store.
    EXPECT_EQ(f.getLort->eigenschaftText(u"lage_nr"_s), u"HAUPT"_s);
    f.getLort->textfeld()->QLineEdit::setText(u"L1"_s);
    f.getLort->klicken(1);
    EXPECT_EQ(f.getLort->schluesselText().trimmed(), u"L1"_s);

    // a store with its closing inventory done: named, the choice stays, the place emptied and bound to it
    interaction().clear();
    f.getLage->textfeld()->QLineEdit::setText(u"ALT"_s);
    f.getLage->klicken(1);
    EXPECT_EQ(boxen(), QStringList{u"Für diese Lager ist bereits eine Abschluss-Inventur durchgeführt worden!"_s});
    EXPECT_EQ(f.getLage->schluesselText().trimmed(), u"ALT"_s);
    // L1 belongs to HAUPT and must not stay behind when the store changes to ALT.
    EXPECT_TRUE(f.getLort->schluesselText().trimmed().isEmpty());
    EXPECT_EQ(f.getLort->eigenschaftText(u"lage_nr"_s), u"ALT"_s);

    // a date before the business year: refused where it is typed and at the start
    interaction().clear();
    eintippen(f.getDatum->getDatum, u"31.12.2025"_s);
    EXPECT_EQ(boxen(), QStringList{u"Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres buchen"_s});
    EXPECT_TRUE(f.getDatum->getDatum->hasFocus());
    // The first day of the year is accepted, the day before is not; this fixes the limit to the
    // day.
    eintippen(f.getDatum->getDatum, u"01.01.2026"_s);
    // Back to HAUPT, as ALT has its closing inventory done and is no store to start with.
    f.getLage->textfeld()->QLineEdit::setText(u"HAUPT"_s);
    f.getLage->klicken(1);
    // Put in without typing, so the check in the field is passed by and the one at the start has
    // to catch the date.
    f.getDatum->getDatum->setDatum(QDate(2025, 12, 31));
    interaction().clear();
    klicken(f.butStart);
    EXPECT_EQ(boxen(), QStringList{u"Sie können keine Inventur-Buchungen vor dem Beginn des Geschäftsjahres buchen"_s});
    f.getDatum->getDatum->setDatum(QDate(2026, 1, 1));
    klicken(f.butStart);
    // One string only: the refused start before it never reached the handler. The place is empty
    // since the change of store, and the start accepts that although "Alle" is cleared.
    EXPECT_EQ(aufrufe, QStringList{u"0,01.01.2026,HAUPT,false,IN ARBEIT,,false"_s});
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartiinveue, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
