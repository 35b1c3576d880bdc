// The year readings stfmkostkm on both engines: the choices and their filter,
// readings as whole numbers with the year's differences, typed readings and a
// refused entry, two reading rows per vehicle written and saving twice, the
// message and the log, a refused save that keeps the form open with the typed
// readings, no vehicle of the kind, and the cost capture reading the saved
// readings.

#include "forms/fuhrpark/stfmkostkm.h"
#include "tests/forms/fuhrparkkostentest.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/document.h"
#include "programs/bhutil46/bhhelfer.h"
#include "tests/support/tools.h"

#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the year readings. It adds a third vehicle and the rows of fumakost to the base
// seeds, and its helpers look at the form from three sides: raster reads the grid, staende the
// saved rows and logbuch the log. Tests compare these to tell what is merely typed from what is
// really saved.
class Jahresstaende : public FuhrparkKostenTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = FuhrparkKostenTest::seeds();
        // Relies on the first entry of the base seeds being the vehicle table. If that order
        // changes, K3 ends up in another table.
        out[0].rows.append(fahrzeug("F", "K3", "Kehrmaschine"));
        // Rows marked "Ü" are readings, one at the start and one at the end of the year. K1 has
        // both kilometre readings but hours at the start alone, K3 has both hour readings, and K2
        // has no row. The "V" row is a cost row on the same day as K1's end reading; its 9999 must
        // never show up as a reading.
        out.append({u"fumakost"_s,
                    {kosten("F", "K1", QDate(2026, 1, 1), "Ü",
                            {{u"kmstand"_s, 1000.5}, {u"bstdstand"_s, 10.0}, {u"text"_s, u"Stand alt"_s}}),
                     kosten("F", "K1", QDate(2026, 12, 31), "Ü",
                            {{u"kmstand"_s, 5000.0}, {u"text"_s, u"Ende eigener Text"_s}}),
                     kosten("F", "K3", QDate(2026, 1, 1), "Ü", {{u"bstdstand"_s, 100.0}}),
                     kosten("F", "K3", QDate(2026, 12, 31), "Ü", {{u"bstdstand"_s, 250.0}}),
                     kosten("F", "K1", QDate(2026, 12, 31), "V", {{u"kmstand"_s, 9999.0}, {u"ebrutto"_s, 5.0}})}});
        return out;
    }
    // One string per grid row, cells joined by "|", a cell without an item as empty text. Columns
    // 2 to 4 are kilometres at the start, at the end and their difference, columns 5 to 7 the same
    // for hours. tippen uses these column numbers.
    static QStringList raster(const stfmkostkm &f)
    {
        QStringList out;
        for (int r = 0; r < f.getgrid1->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < f.getgrid1->columnCount(); ++c)
                z.append(f.getgrid1->item(r, c) ? f.getgrid1->item(r, c)->text() : QString());
            out.append(z.join(u'|'));
        }
        return out;
    }
    static void tippen(stfmkostkm &f, int zeile, int spalte, const QString &text)
    {
        // Setting the item's text triggers the table's change signal just as an entry by hand
        // does. Pending events are then worked off, so the grid can be read right after the call.
        f.getgrid1->item(zeile, spalte)->setText(text);
        QApplication::processEvents();
    }
    // Reads the table and not the form. vz_recno as last sort key keeps two rows of the same
    // vehicle and day in a fixed order. The rows are joined by " / ", so n rows contain n - 1
    // separators.
    QString staende()
    {
        return gespeichert(u"SELECT \"satzart\", \"fuma_nr\", \"datum\", \"kmstand\", \"bstdstand\", \"text\" FROM "
                           "{fumakost} WHERE \"kz\" = 'Ü' ORDER BY \"fuma_nr\", \"datum\", \"vz_recno\""_s)
            .join(u" / "_s);
    }
    QString logbuch() const
    {
        QFile f(QDir(const_cast<Jahresstaende *>(this)->folder().folder()).filePath(QStringLiteral("LOGBUCH.BIN")));
        // A log that cannot be opened gives an empty string, the same as one without entries.
        // Latin-1 matters for the umlaut in the searched text.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_P(Jahresstaende, TheReadingsOfTheKindAsWholeNumbersAndTheChoices)
{
    // Has to be set before the form is built, which takes its kind from it: F leads to "Fahrzeug"
    // here, M to "Maschine" in OpenedForOneVehicle.
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    stfmkostkm f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"KM - Betriebsstunden Stand Jahr"_s);
    EXPECT_EQ(f.labJahr->text(), u"01.01.2026 - 31.12.2026"_s);
    EXPECT_EQ(f.getcboSatzart->liste(f.getcboSatzart->listIndex()), u"Fahrzeug"_s);
    EXPECT_FALSE(f.getcboSatzart->isEnabled());
    EXPECT_FALSE(f.butBearbeiten->isEnabled());
    EXPECT_FALSE(f.butLoeschen->isVisible());
    // The difference is taken from the rounded readings: 1000.5 becomes 1.001, and 5.000 less
    // 1.001 is 3.999, whereas rounding 3999.5 afterwards would give 4.000. K1 has no hours at the
    // year end, so 0 less 10 gives -10.
    EXPECT_EQ(raster(f), (QStringList{u"K1|Unimog, U400|1.001|5.000|3.999|10|0|-10"_s,
                                      u"K2|Pritsche, |0|0|0|0|0|0"_s,
                                      u"K3|Kehrmaschine, |0|0|0|100|250|150"_s}))
        << "halves away from zero; no machine; the cost row of the year end is no reading";

    // without a complete pair of either reading
    f.getcboAuswahl->setListIndex(2);
    f.auswahlGewaehlt();
    // K1 has a full pair of kilometres and K3 a full pair of hours, which leaves K2.
    EXPECT_EQ(raster(f).size(), 1);
    EXPECT_TRUE(raster(f).value(0).startsWith(u"K2|"_s));

    // one vehicle: the lookup and "Suchen"
    f.getcboAuswahl->setListIndex(3);
    f.auswahlGewaehlt();
    EXPECT_TRUE(f.getWasDenn->isVisible());
    EXPECT_TRUE(f.butaktualisieren->isVisible());
    // Kind and number together name the vehicle, as K1 exists both as a vehicle and as a machine.
    f.getWasDenn->artfeld()->setText(u"F"_s);
    f.getWasDenn->setSchluessel(u"K3"_s);
    klicken(f.butaktualisieren);
    EXPECT_EQ(raster(f), QStringList{u"K3|Kehrmaschine, |0|0|0|100|250|150"_s});
    f.getcboAuswahl->setListIndex(1);
    f.auswahlGewaehlt();
    EXPECT_FALSE(f.getWasDenn->isVisible());
    EXPECT_EQ(raster(f).size(), 3);
}

TEST_P(Jahresstaende, TypedReadingsAreSavedAsTwoRowsPerVehicleAlsoTwice)
{
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    {
        stfmkostkm f;
        ASSERT_TRUE(oeffnen(f));
        // The end is typed before the start, once with and once without the thousands point. Both
        // forms are accepted, and 7500 less 8000 gives -500 without any complaint.
        tippen(f, 1, 3, u"7.500"_s);
        tippen(f, 1, 2, u"8000"_s);
        EXPECT_EQ(raster(f).value(1), u"K2|Pritsche, |8.000|7.500|-500|0|0|0"_s) << "saved as typed, negative";
        tippen(f, 1, 5, u"x"_s);
        EXPECT_EQ(boxen(), QStringList{u"Ungültige Zahl"_s});
        EXPECT_EQ(raster(f).value(1), u"K2|Pritsche, |8.000|7.500|-500|0|0|0"_s) << "the refused entry keeps the value";
        vz::db::Cursor *cur = f.datensitzung()->cursor(u"curFumaKost"_s);
        ASSERT_NE(cur, nullptr);
        const auto da = cur->locate(vz::db::Condition::eq(u"fuma_nr"_s, u"K2"_s));
        ASSERT_TRUE(da.ok() && *da);
        // The difference is already in the form's cursor before saving, so grid and cursor move
        // together.
        EXPECT_EQ(cur->value(u"km_jahr"_s).toInt(), -500);
        klicken(f.butSpeichern);
        EXPECT_TRUE(f.isHidden()) << "the save closes the form";
    }
    // Index 1, because the message about the invalid number came first.
    EXPECT_EQ(boxen().value(1), u"Stände wurden gespeichert."_s);
    EXPECT_TRUE(logbuch().contains(u"Änderung von KM Ständen Fuhrpark / Maschine"_s));
    // K1 keeps 1000.5 although the grid showed 1.001, so opening and saving does not round stored
    // values. The start row's own text "Stand alt" is replaced, while the existing end rows keep
    // theirs, even K3's empty one. K2 had no rows and gets two new ones with the standard text.
    const QString erwartet =
        u"F|K1|01.01.2026|1000.5|10|Stand 01.01.2026 / F|K1|31.12.2026|5000|0|Ende eigener Text / "
        "F|K2|01.01.2026|8000|0|Stand 01.01.2026 / F|K2|31.12.2026|7500|0|Stand 31.12.2026 / "
        "F|K3|01.01.2026|0|100|Stand 01.01.2026 / F|K3|31.12.2026|0|250|"_s;
    EXPECT_EQ(staende().toStdString(), erwartet.toStdString())
        << "unchanged cells write the stored value back; an end row keeps its text";

    // the second save leaves one start and one end row per vehicle
    {
        stfmkostkm f;
        ASSERT_TRUE(oeffnen(f));
        klicken(f.butSpeichern);
    }
    // Five separators mean six rows, two for each of three vehicles. A save that appended instead
    // of updating would leave more.
    EXPECT_EQ(staende().count(u" / "_s), 5);
    // the cost capture reads what was saved
    EXPECT_EQ(bhFumaKmStdStand(u"F"_s, u"K2"_s, 2026), u"    8000            7500        "_s);
}

TEST_P(Jahresstaende, ARefusedSaveKeepsTheFormOpenWithTheTypedReadings)
{
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    stfmkostkm f;
    ASSERT_TRUE(oeffnen(f));
    tippen(f, 1, 2, u"123"_s);
    const QString vorher = staende();
    // fumakost is locked just while the callback runs, so the same click succeeds further down
    // once the lock is gone.
    gesperrt(f.datensitzung(), u"fumakost"_s, [&] { klicken(f.butSpeichern); });
    EXPECT_FALSE(f.isHidden()) << "the form stays open";
    EXPECT_EQ(staende(), vorher) << "nothing written";
    EXPECT_FALSE(boxen().contains(u"Stände wurden gespeichert."_s));
    EXPECT_FALSE(logbuch().contains(u"Änderung von KM Ständen"_s));
    EXPECT_TRUE(f.butSpeichern->isEnabled());
    EXPECT_EQ(raster(f).value(1), u"K2|Pritsche, |123|0|-123|0|0|0"_s);
    klicken(f.butSpeichern);
    EXPECT_TRUE(f.isHidden());
    // Start and end row of K2. Anything left over from the refused attempt would raise the count.
    EXPECT_EQ(staende().count(u"|K2|"_s), 2) << "the second try writes each row once";
}

TEST_P(Jahresstaende, NoVehicleOfTheKindKeepsTheFormClosed)
{
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"M"_s);
    stfmkostkm f(u"K9"_s);
    // Calls prepare directly, since the form must refuse before it is shown. No machine K9 exists.
    EXPECT_FALSE(f.prepare());
    EXPECT_EQ(boxen(), QStringList{u"Es wurde kein entsprechender Datensatz gefunden."_s});
}

TEST_P(Jahresstaende, ThePrintOfReport100OfQfumaJoinsTheDescriptions)
{
    // The print looks up its report in glrepo, and listenpfad points to the layouts in the source
    // tree.
    speichern(u"glrepo"_s, {{{u"regr_nr"_s, u"QFUMA"_s}, {u"repo_nr"_s, u"100"_s}, {u"bericht"_s, u"std_fumakostkm"_s},
                             {u"anzeigen"_s, true}}});
    env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    stfmkostkm f;
    ASSERT_TRUE(oeffnen(f));
    int seiten = 0;
    // Replaces the preview window by a callback that counts the pages. It holds a reference to the
    // local seiten, so it has to be taken out again before the test ends.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { seiten = int(d.pages.size()); });
    klicken(f.butDrucken);
    frmbasisform::setBerichtsvorschau({});
    EXPECT_EQ(seiten, 1) << boxen().join(u" | "_s).toStdString();
    vz::db::Cursor *c = f.datensitzung()->cursor(u"curDrucken"_s);
    ASSERT_NE(c, nullptr);
    QStringList zeilen;
    // Ends at the first failed step or when the cursor is no longer on a row. Here bez1 and bez2
    // are separate fields, while the grid joins them with a comma.
    for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip(1))
        zeilen.append(c->value(u"fuma_nr"_s).toString().trimmed() + u'|' + c->value(u"fuma_bez1"_s).toString().trimmed()
                      + u'|' + c->value(u"bez2"_s).toString().trimmed() + u'|' + c->value(u"km_jahr"_s).toString());
    EXPECT_EQ(zeilen, (QStringList{u"K1|Unimog|U400|3999"_s, u"K2|Pritsche||0"_s, u"K3|Kehrmaschine||0"_s}));
}

TEST_P(Jahresstaende, OpenedForOneVehicle)
{
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"M"_s);
    stfmkostkm f(u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.getcboAuswahl->listIndex(), 3);
    EXPECT_EQ(f.getcboSatzart->liste(f.getcboSatzart->listIndex()), u"Maschine"_s);
    // Number K1 is also the Unimog of kind F with its readings. Seeing the Bagger with zeros shows
    // that the kind takes part in both lookups.
    EXPECT_EQ(raster(f), QStringList{u"K1|Bagger, |0|0|0|0|0|0"_s});
}

} // namespace

TEST_P(Jahresstaende, TheHelpButtonNamesItsDocument)
{
    const vz::kl::SatzartSetzen art(cFumaSatzart, u"F"_s);
    stfmkostkm f;
    ASSERT_TRUE(oeffnen(f));
    klicken(f.Cmdhelp1);
    // Holds as long as the document is not in the folder the test runs with, since the file name
    // is read from the message about its absence.
    EXPECT_EQ(boxen(),
              QStringList{u"Das Dokument '07_FuhrparkKMStunden.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Jahresstaende, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
