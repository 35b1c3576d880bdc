// The activity and object overviews with their details on both engines, each
// opened by its name through the table of forms: a record created, changed
// and deleted; a key that a stored row holds refused; the read right; the
// delete guard of every place that names a record (a group of the kind
// too), and the deactivation the activity overview offers instead; the
// deactivated rows on request; the queued mobile export and the number handed
// back to the lookup whose new button opened the form.

#include "forms/stamm/loeschpruefung.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/stammuebersicht.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/dataenvironment.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/report/document.h"
#include "platform/report/paint.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QCheckBox>
#include <QFile>
#include <QTest>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// form, table, key field, key width, the queue word's table, the German word
struct Form {
    const char *name;
    const char *tabelle;
    const char *nr;
    int breite;
    const char *export_;
    const char *wort;
};

// The width must be that of the key field. It is used to pad keys: "N1" is expected in toawkey
// filled up to 10 characters for an activity and to 20 for an object.
const Form kAart{"staartue", "aart", "aart_nr", 10, "Aart", "Tätigkeit"};
const Form kObje{"stobje", "obje", "obje_nr", 20, "Obje", "Objekt"};
// These are copies, so the address of an element differs from that of kAart, while the name
// pointer inside is the same. A test looping over them can tell the forms apart by `f.name`, but
// not by the address of the struct.
const Form kFormen[] = {kAart, kObje};

// Joins the dictionary files of the tables needed here into one text: the two main tables, the
// lookups' tables and those the delete guard looks through. A test that stores into a further
// table has to add its name to this list.
QByteArray tabellenText()
{
    QByteArray text;
    for (const char *name : {"glprog", "aart", "obje", "grup", "zkto", "artieinh", "strasse", "ortsteil", "kost",
                             "auftkopf", "auftdisp", "auftplan", "karb", "objeaart", "tourplan", "auft", "tavrin_mobj"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        // ADD_FAILURE and not an ASSERT, because the fatal macros work only in functions that
        // return void. The remaining files are still read, so all missing names are reported at
        // once.
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        // The line break keeps the last line of one file apart from the first line of the next.
        text += f.readAll() + '\n';
    }
    return text;
}

// A form holding the lookups' tables.
class Wirt : public frmbasisform {
public:
    Wirt() : frmbasisform(u"wirt"_s)
    {
        // Numbers the cursor objects Cursor1 to Cursor6 in the order of the list, so each gets a
        // name of its own.
        int n = 1;
        for (const char *tabelle : {"obje", "aart", "strasse", "ortsteil", "kost", "glprog"}) {
            vz::db::CursorObject c;
            c.name = u"Cursor%1"_s.arg(n++);
            c.cursorSource = QString::fromLatin1(tabelle);
            c.database = u"vazido.dbc"_s;
            c.buffering = vz::db::Buffering::None;
            DataEnvironment().cursors().append(c);
        }
        InitialSelectedAlias = u"glprog"_s;
    }
};

// Fixture for both overviews. The forms run as modal dialogs, so a test first registers with
// beimDialog() what is to happen and then triggers the opening. oeffnen() does this for an
// overview and imDetail() for a detail within it. Results are then read from the database with
// gespeichert() and from the message boxes with boxen().
class Uebersichten : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // Static, because the caller gets a bare pointer into it; a local array would be gone on
        // return. The text is also built just once for all tests.
        static const QByteArray text = tabellenText();
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // A1 and B2 exist in both main tables, so the same steps can run on either form. D9 is the
        // deactivated activity. Street S1 points to district 10. The numbers under `byte` are the
        // places of the two forms in the rights string, and `bericht` names the layout the
        // activity list prints with.
        QList<vz::db::SeedRows> out;
        out.append({u"aart"_s,
                    {{{u"aart_nr"_s, u"A1"_s}, {u"bez"_s, u"Winterdienst"_s}},
                     {{u"aart_nr"_s, u"B2"_s}, {u"bez"_s, u"Grünschnitt"_s}},
                     {{u"aart_nr"_s, u"D9"_s}, {u"bez"_s, u"Alt"_s}, {u"deaktiv"_s, true}}}});
        out.append({u"obje"_s,
                    {{{u"obje_nr"_s, u"A1"_s}, {u"bez"_s, u"Rathaus"_s}},
                     {{u"obje_nr"_s, u"B2"_s}, {u"bez"_s, u"Bauhof"_s}}}});
        out.append({u"zkto"_s, {{{u"zkto_nr"_s, u"Z1"_s}, {u"bez"_s, u"Normal"_s}}}});
        out.append({u"strasse"_s, {{{u"stra_nr"_s, u"S1"_s}, {u"bez"_s, u"Hauptstraße"_s}, {u"orts_nr"_s, 10}}}});
        out.append({u"ortsteil"_s, {{{u"orts_nr"_s, 10}, {u"bez"_s, u"Altstadt"_s}}}});
        out.append({u"glprog"_s,
                    {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STAARTUE"_s}, {u"byte"_s, 100}, {u"bericht"_s, u"std_ueaart"_s}},
                     {{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STOBJE"_s}, {u"byte"_s, 101}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Hands out the address of a member, which is why TearDown takes it back before the
        // fixture is destroyed.
        vz::ui::setFormRunner(&runner);
        stammformenAnmelden();
    }
    void TearDown() override
    {
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    // Opens the form by name as its entry does and runs `handlung` on it;
    // Escape closes it after.
    void oeffnen(const Form &f, std::function<void(stammue::uebersicht &)> handlung)
    {
        // Tells a form that really appeared from one whose opening merely reported success.
        bool gezeigt = false;
        beimDialog<stammue::uebersicht>([&](stammue::uebersicht &u) {
            gezeigt = true;
            handlung(u);
            // The action may have closed the form already; Verlassen is then not called a second
            // time.
            if (!u.isClosed()) {
                EXPECT_TRUE(u.Verlassen());
            }
        });
        EXPECT_TRUE(vz::kl::oeffneForm(QString::fromLatin1(f.name)));
        EXPECT_TRUE(gezeigt) << f.name;
    }

    // The detail opened by `knopf`, filled by `handlung`, saved with F10
    // unless `handlung` closed it.
    void imDetail(QWidget *knopf, std::function<void(stammue::detail &)> handlung)
    {
        beimDialog<stammue::detail>([&](stammue::detail &d) {
            handlung(d);
            if (!d.isClosed())
                taste(d, Qt::Key_F10);
            // Still open here means that F10 was refused. Escape closes the dialog so the test can
            // go on, and the test's own checks on the stored data show what was not saved.
            if (!d.isClosed())
                drueckeTaste(&d, Qt::Key_Escape);
        });
        klicken(knopf);
    }

    // Reads one field past the form, straight from the database. An invalid QVariant means that no
    // row has the key, which tests use to prove a deletion or a refused save; a failed query gives
    // the same. Texts are trimmed because fields may be padded. Names of table and fields are put
    // into the statement, the key is bound as a parameter.
    QVariant gespeichert(const Form &f, const QString &nr, const QString &spalte = u"bez"_s)
    {
        auto r = programm->query(vz::db::Query(
            u"SELECT \"%1\" FROM {%2} WHERE \"%3\" = ?"_s.arg(spalte, QString::fromLatin1(f.tabelle), QString::fromLatin1(f.nr)),
            {nr}));
        if (!r || r->rows.isEmpty())
            return {};
        const QVariant v = r->rows.front().front();
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v;
    }

    // The appended row stays in the cursor's table buffer until tableUpdate writes it, so both
    // steps are needed before a form can find it.
    void speichern(const QString &tabelle, const vz::db::RowValues &werte)
    {
        vz::db::Session &s = session();
        vz::db::Cursor &c = use(s, tabelle, vz::db::CursorOptions::buffered(vz::db::Buffering::Table));
        VZ_ASSERT_OK(c.append(werte));
        VZ_ASSERT_OK(s.tableUpdate({tabelle}));
    }

    vz::ui::WidgetFormRunner runner;
};

// Takes one record through its whole life on each form: typed in as n1, changed by double click,
// then deleted in a second opening of the overview. The queue word and the number handed back are
// checked after each opening.
TEST_P(Uebersichten, EachFormCreatesChangesAndDeletesARecordAndQueuesItsExport)
{
    for (const Form &f : kFormen) {
        SCOPED_TRACE(f.name);
        // Starts with another table already queued. The new word must be appended behind it, and
        // once only, although the record is both created and changed.
        env.set(u"mobil_ExportEinzeln"_s, u"E Pers"_s);
        QStringList liste;
        oeffnen(f, [&](stammue::uebersicht &u) {
            // Taken before the new record is added, so it shows just what the form lists on
            // opening.
            liste = spalte(u.oleListbox, 1);
            imDetail(u.butNeu, [](stammue::detail &d) {
                eintippen(d.getNr, u"n1"_s); // typed in upper case
                eintippen(d.getBez, u"Neu"_s);
            });
            // A1, B2 and the new N1; the deactivated D9 of the activities does not count. N1 sorts
            // last and is therefore row 2, counted from 0, which the clicks below rely on.
            ASSERT_EQ(u.oleListbox->ListCount(), 3);
            EXPECT_EQ(u.oleListbox->CellText(2, 1).trimmed(), u"N1"_s);
            zeileKlicken(u.oleListbox, 2);
            // Registered before the double click below, which opens the detail and returns only
            // after it has closed.
            beimDialog<stammue::detail>([](stammue::detail &d) {
                // The number is fixed once the record is stored; only a new record can have it
                // typed.
                EXPECT_FALSE(d.getNr->isEnabled());
                eintippen(d.getBez, u"Geändert"_s, false);
                taste(d, Qt::Key_F10);
            });
            zeileDoppelklicken(u.oleListbox, 2);
            EXPECT_EQ(u.oleListbox->CellText(2, 2), u"Geändert"_s);
        });
        EXPECT_EQ(liste, (QStringList{u"A1"_s, u"B2"_s})) << "the deactivated activity is not listed";
        EXPECT_EQ(gespeichert(f, u"N1"_s).toString(), u"Geändert"_s);
        EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Pers "_s + QLatin1String(f.export_))
            << "added once to the word queued";
        EXPECT_EQ(env.text(u"toawkey"_s), u"N1"_s.leftJustified(f.breite)) << "the number saved last, at its width";
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();

        // Emptied so that the word found afterwards can come only from the deletion.
        env.set(u"mobil_ExportEinzeln"_s, QString());
        oeffnen(f, [&](stammue::uebersicht &u) {
            zeileKlicken(u.oleListbox, 2);
            // The answer has to be waiting before Loeschen asks its question.
            interaction().answer(Answer::Yes);
            EXPECT_TRUE(u.Loeschen());
        });
        EXPECT_FALSE(gespeichert(f, u"N1"_s).isValid());
        EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E "_s + QLatin1String(f.export_));
        EXPECT_EQ(env.text(u"toawkey"_s), QString()) << "nothing saved: no number";
        // Drops what this form left behind, so the next one in the loop starts without boxes of
        // the first.
        interaction().clear();
    }
}

TEST_P(Uebersichten, AKeyThatAStoredRowHoldsOrAnEmptyNameIsRefusedAndNothingIsStored)
{
    for (const Form &f : kFormen) {
        SCOPED_TRACE(f.name);
        oeffnen(f, [&](stammue::uebersicht &u) {
            imDetail(u.butNeu, [this](stammue::detail &d) {
                // Typed in lower case, it clashes with the stored A1 because the field turns it
                // into upper case.
                eintippen(d.getNr, u"a1"_s);
                eintippen(d.getBez, u"Doppelt"_s);
                taste(d, Qt::Key_F10);
                EXPECT_FALSE(d.isClosed());
                // A number that is free, so the refusal that follows can be due to the empty name
                // alone.
                eintippen(d.getNr, u"C3"_s);
                eintippen(d.getBez, QString());
                taste(d, Qt::Key_F10);
                EXPECT_FALSE(d.isClosed());
                // Waits for a question that Escape may raise about the unsaved input. That is also
                // why only the first two boxes are compared below and not the exact count. Since
                // the detail is closed here, imDetail() does not press F10 again.
                interaction().answer(Answer::No);
                drueckeTaste(&d, Qt::Key_Escape);
            });
        });
        // Compares pointers, which works because kFormen copied the name pointer from kAart.
        EXPECT_EQ(gespeichert(f, u"A1"_s).toString(), f.name == kAart.name ? u"Winterdienst"_s : u"Rathaus"_s);
        EXPECT_FALSE(gespeichert(f, u"C3"_s).isValid());
        ASSERT_GE(boxen().size(), 2);
        EXPECT_EQ(boxen().mid(0, 2), (QStringList{u"Diese Nummer ist bereits angelegt !"_s,
                                                  u"Bitte Füllen Sie das Feld Bezeichnung aus!"_s}));
        interaction().clear();
    }
}

TEST_P(Uebersichten, ANumericActivityNumberGetsItsLeadingZerosAndAPickedAccountMustExist)
{
    // Four digits are wanted, so the typed "42" is stored as "0042".
    env.set(u"VornullenAart"_s, u"4"_s);
    oeffnen(kAart, [&](stammue::uebersicht &u) {
        imDetail(u.butNeu, [](stammue::detail &d) {
            eintippen(d.getNr, u"42"_s);
            eintippen(d.getBez, u"Straßenreinigung"_s);
            auto *konto = qobject_cast<vz::kl::suchenfeld *>(d.feldControl(u"zkto_nr"_s));
            ASSERT_NE(konto, nullptr);
            konto->setSchluessel(u"ZX"_s);
            taste(d, Qt::Key_F10);
            EXPECT_FALSE(d.isClosed()) << "an account that does not exist";
            // The detail is still open after the refusal, and the F10 that imDetail() sends at the
            // end now saves it with the account that exists.
            konto->setSchluessel(u"Z1"_s);
        });
    });
    EXPECT_EQ(boxen(), QStringList{u"Zeitkonto „ZX“ ist nicht vorhanden!"_s});
    EXPECT_EQ(gespeichert(kAart, u"0042"_s).toString(), u"Straßenreinigung"_s);
    EXPECT_EQ(gespeichert(kAart, u"0042"_s, u"zkto_nr"_s).toString(), u"Z1"_s);
}

// Types a street into the object's detail and expects the district to follow: S1 carries orts_nr
// 10, and 10 is "Altstadt". Both numbers must then be in the stored object.
TEST_P(Uebersichten, AStreetTypedInTheObjectFillsItsDistrict)
{
    oeffnen(kObje, [&](stammue::uebersicht &u) {
        imDetail(u.butNeu, [](stammue::detail &d) {
            eintippen(d.getNr, u"o7"_s);
            eintippen(d.getBez, u"Brunnen"_s);
            auto *strasse = qobject_cast<vz::kl::suchenfeld *>(d.feldControl(u"stra_nr"_s));
            auto *ortsteil = qobject_cast<vz::kl::suchenfeld *>(d.feldControl(u"orts_nr"_s));
            // Both casts give null if the control is missing or of another class, and the lines
            // below use them without a further check.
            ASSERT_TRUE(strasse && ortsteil);
            // typed and Enter: found in the street table the overview opened
            eintippen(strasse->textfeld(), u"S1"_s, false);
            QTest::keyClick(strasse->textfeld(), Qt::Key_Return);
            EXPECT_EQ(strasse->schluesselText().trimmed(), u"S1"_s);
            EXPECT_EQ(ortsteil->schluessel().toInt(), 10) << "the street's district";
            EXPECT_TRUE(ortsteil->text().contains(u"Altstadt"_s)) << ortsteil->text().toStdString();
        });
    });
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(kObje, u"O7"_s, u"stra_nr"_s).toString(), u"S1"_s);
    EXPECT_EQ(gespeichert(kObje, u"O7"_s, u"orts_nr"_s).toInt(), 10);
}

TEST_P(Uebersichten, WithTheReadRightNothingIsAddedOrDeleted)
{
    // The string holds one digit per program. The catalogue entries have `byte` 100 and 101,
    // counted from 1, so they are at index 99 and 100 here. The digit 1 gives the read right,
    // which the form shows as nStatus 1.
    QString rechte(254, u'2');
    rechte[99] = u'1';
    rechte[100] = u'1';
    env.set(u"rechteprog"_s, rechte);
    for (const Form &f : kFormen) {
        SCOPED_TRACE(f.name);
        oeffnen(f, [&](stammue::uebersicht &u) {
            EXPECT_EQ(u.nStatus, 1);
            EXPECT_FALSE(u.butNeu->isEnabled());
            // Refused without a message box, as the empty list of boxes at the end confirms.
            EXPECT_FALSE(u.Loeschen());
        });
        EXPECT_TRUE(gespeichert(f, u"A1"_s).isValid());
    }
    EXPECT_EQ(boxen(), QStringList());
}

// Each case: a stored row of `tabelle` whose `feld` holds the record A1 of
// the form refuses its deletion with the message naming the place.
TEST_P(Uebersichten, AStoredRowNamingTheRecordRefusesItsDeletion)
{
    // `form` is a reference, so its address can be compared with kAart further down. `dazu` holds
    // the other fields a row needs in order to count; the groups use it for their kind and number.
    struct Fall {
        const Form &form;
        const char *tabelle;
        const char *feld;
        const char *ort;
        vz::db::RowValues dazu{};
    };
    // Tables with two fields for the record appear once for each, so a field the guard leaves out
    // fails its own case. The group kind is T for activities and O for objects.
    const Fall faelle[] = {
        {kAart, "auftkopf", "aart_nr", "Aufträge"},
        {kAart, "auftkopf", "aart_nrii", "Aufträge"},
        {kAart, "auftdisp", "aart_nr", "Dispositionen"},
        {kAart, "auftplan", "aart_nr", "Planungen"},
        {kAart, "karb", "aart_nr", "Festpreise / LV"},
        {kAart, "objeaart", "aart_nr", "Objektkataster"},
        {kAart, "tourplan", "aart_nr", "Touren"},
        {kAart, "auft", "aart_nr", "Anfragen"},
        {kAart, "grup", "beweg", "Gruppen", {{u"typ"_s, u"T"_s}, {u"grup_nr"_s, u"G1"_s}}},
        {kObje, "auftkopf", "obje_nr", "Aufträge"},
        {kObje, "auftdisp", "obje_nr", "Dispositionen"},
        {kObje, "auftplan", "obje_nr", "Planungen"},
        {kObje, "karb", "obje_nr", "Festpreise / LV"},
        {kObje, "objeaart", "obje_nr", "Objektkataster"},
        {kObje, "tourplan", "obje_nr", "Touren"},
        {kObje, "auft", "obje_nr", "Anfragen"},
        {kObje, "tavrin_mobj", "vonobje_nr", "Umlageobjekte"},
        {kObje, "tavrin_mobj", "aufobje_nr", "Umlageobjekte"},
        {kObje, "grup", "beweg", "Gruppen", {{u"typ"_s, u"O"_s}, {u"grup_nr"_s, u"G1"_s}}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.form.name) + " " + fall.tabelle + "." + fall.feld);
        const QString tabelle = QString::fromLatin1(fall.tabelle);
        vz::db::RowValues werte = fall.dazu;
        // a group member is a line of its memo: the key at full width and CR
        const QString wert = tabelle == u"grup"_s ? u"B2"_s.leftJustified(fall.form.breite) + u"\r"_s
                                                        + u"A1"_s.leftJustified(fall.form.breite) + u"\r"_s
                                                  : u"A1"_s;
        werte.insert(QString::fromLatin1(fall.feld), wert);
        speichern(tabelle, werte);
        oeffnen(fall.form, [&](stammue::uebersicht &u) {
            ASSERT_EQ(u.oleListbox->CellText(0, 1).trimmed(), u"A1"_s);
            interaction().answer(Answer::Ok);
            // Meant for the second box, in which the activity overview offers to deactivate the
            // record.
            interaction().answer(Answer::No); // not deactivated instead
            EXPECT_FALSE(u.Loeschen());
        });
        ASSERT_FALSE(boxen().isEmpty());
        // The expected text is built with this single place, so a message that named any other
        // place as well would not match.
        EXPECT_EQ(boxen().front(), vz::stamm::loeschsperreMeldung(QString::fromUtf8(fall.form.wort),
                                                                   {QString::fromUtf8(fall.ort)}));
        EXPECT_TRUE(gespeichert(fall.form, u"A1"_s).isValid());
        if (&fall.form == &kAart) {
            EXPECT_FALSE(gespeichert(kAart, u"A1"_s, u"deaktiv"_s).toBool()) << "answered Nein: still active";
        }
        // Empties the boxes, so that front() in the next case is that case's own message.
        interaction().clear();
        // Removes the row again, so the next case is refused because of its own row and not this
        // one.
        ASSERT_TRUE(programm->query(vz::db::Query(u"DELETE FROM {%1}"_s.arg(tabelle))).ok());
    }
    // a group of the other kind holding the key does not count
    speichern(u"grup"_s, {{u"typ"_s, u"O"_s}, {u"grup_nr"_s, u"G2"_s}, {u"beweg"_s, u"A1        \r"_s}});
    // The member line of G2 has the key at the activity's width of 10, exactly as a real activity
    // group would hold it. Only its kind O sets it apart, and the deletion must go through.
    oeffnen(kAart, [&](stammue::uebersicht &u) {
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(u.Loeschen());
    });
    EXPECT_FALSE(gespeichert(kAart, u"A1"_s).isValid());
}

// Answers the refusal box with Ok and the offer to deactivate with Yes. The record stays stored
// with deaktiv set, leaves the list, and the change is queued for export like any other.
TEST_P(Uebersichten, ARefusedActivityIsDeactivatedOnRequestAndShownOnlyWhenAsked)
{
    speichern(u"auftkopf"_s, {{u"aart_nr"_s, u"A1"_s}});
    oeffnen(kAart, [&](stammue::uebersicht &u) {
        interaction().answer(Answer::Ok);
        interaction().answer(Answer::Yes);
        // Still false although the record was deactivated, since nothing was deleted.
        EXPECT_FALSE(u.Loeschen());
        EXPECT_EQ(spalte(u.oleListbox, 1), QStringList{u"B2"_s}) << "the deactivated row leaves the list";
        u.chkDeaktiv->setChecked(true);
        // The box refills the list at once: the row just deactivated and D9 from the seeds join
        // B2.
        EXPECT_EQ(spalte(u.oleListbox, 1), (QStringList{u"A1"_s, u"B2"_s, u"D9"_s}));
        EXPECT_EQ(u.oleListbox->ListBackColor(0), QColor(255, 200, 200));
        // An invalid colour means that the row has none of its own; B2 is active and keeps the
        // normal background.
        EXPECT_FALSE(u.oleListbox->ListBackColor(1).isValid());
    });
    // The second box; value() gives an empty text if there was none, so the test fails rather than
    // crashes.
    EXPECT_EQ(boxen().value(1), u"Soll die Tätigkeit statt dessen deaktiviert werden ?"_s);
    EXPECT_TRUE(gespeichert(kAart, u"A1"_s, u"deaktiv"_s).toBool());
    EXPECT_EQ(env.text(u"mobil_ExportEinzeln"_s), u"E Aart"_s);
}

TEST_P(Uebersichten, TheActivityListPrintsTheListedRowsWithItsCatalogueEntrysLayout)
{
    // Lets the program find the list layouts in the source tree, where it looks up the one named
    // by the catalogue entry.
    env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
    TempDir ablage;
    QString pdfText;
    // Takes the place of the preview window: the finished document is written as a PDF and read
    // back as text. The function captures local variables by reference and is held by the class,
    // so it has to be removed again before the test ends.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) {
        const QString pdf = ablage.file(u"aart.pdf"_s);
        ASSERT_EQ(vz::report::writePdf(d, pdf).state, vz::report::Outcome::State::Done);
        // The final "-" makes pdftotext write to standard output, which runTool returns.
        pdfText = QString::fromUtf8(runTool(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}, ablage.path()).output);
    });
    oeffnen(kAart, [&](stammue::uebersicht &u) {
        EXPECT_TRUE(u.butDrucken->isVisible());
        klicken(u.butDrucken);
    });
    frmbasisform::setBerichtsvorschau({});
    EXPECT_TRUE(pdfText.contains(u"Übersicht Tätigkeiten"_s)) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(u"Winterdienst"_s));
    EXPECT_TRUE(pdfText.contains(u"2 Tätigkeiten"_s)) << "the deactivated one is not listed, so not printed";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

// The new buttons of the object and activity lookups open the real form; a
// record created there is what the lookup shows afterwards.
TEST_P(Uebersichten, TheNewButtonsOfTheLookupsCreateARecordTheLookupShows)
{
    for (const auto &[klasse, form] : {std::pair{"suchenobjeeinzeln", kObje}, std::pair{"suchenaart", kAart}}) {
        SCOPED_TRACE(klasse);
        Wirt wirt;
        // Qualified, because the fixture's own oeffnen() hides the base class's function of that
        // name.
        ASSERT_TRUE(FormDatenTest::oeffnen(wirt));
        vz::kl::suchenfeld *f = vz::kl::suchenErzeugen(QString::fromLatin1(klasse), &wirt);
        ASSERT_NE(f, nullptr);
        // Turns on the new button, which the following lines need.
        f->setEigenschaft(u"MitNeu"_s, true);
        f->show();
        ASSERT_NE(f->neuKnopf(), nullptr);
        beimDialog<stammue::uebersicht>([&](stammue::uebersicht &u) {
            imDetail(u.butNeu, [](stammue::detail &d) {
                eintippen(d.getNr, u"X7"_s);
                eintippen(d.getBez, u"Neu angelegt"_s);
            });
            // Closes the overview by hand, as it was opened by the lookup's button and not by the
            // fixture's oeffnen().
            EXPECT_TRUE(u.Verlassen());
        });
        // Clicked only after the callback is registered, since the click opens the overview. The
        // lookup has taken over the new number by the time it returns.
        QTest::mouseClick(f->neuKnopf(), Qt::LeftButton);
        EXPECT_TRUE(f->text().startsWith(u"X7"_s)) << f->text().toStdString();
        EXPECT_TRUE(f->text().contains(u"Neu angelegt"_s)) << f->text().toStdString();
        EXPECT_EQ(f->schluesselText().trimmed(), u"X7"_s);
        EXPECT_EQ(gespeichert(form, u"X7"_s).toString(), u"Neu angelegt"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Uebersichten, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
