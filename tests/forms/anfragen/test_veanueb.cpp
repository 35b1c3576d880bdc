// The request desk veanüb on both engines: the list as it opens (only
// released requests, the status repair named), the status boxes and special
// filters, the mask and the buttons by kind, price request and closed year,
// rejection and release and work done through the buttons with the stored
// rows, and the prints handing their report and selector to the catalogue.

#include "forms/anfragen/veanueb.h"

#include <QFileInfo>
#include "forms/berichte/berichtsformen.h"
#include "klassen/glbericht/oreport.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/core/clock.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/glutil/globerflaeche.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"
#include "tests/support/pdftext.h"
#include "tests/support/smtptestserver.h"
#include "tests/support/tempdir.h"
#include "forms/shell/glmemo.h"
#include "tests/support/tools.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

// Builds one row of auft. The entries of mehr go in last, so anfrage(5, 5, {{auft_nr, 26-0005}})
// gets the order number on top of the base fields, and a key that is already there takes the
// passed value.
vz::db::RowValues anfrage(int nr, int status, vz::db::RowValues mehr = {})
{
    vz::db::RowValues r{{u"anfrage_nr"_s, nr},
                        {u"status"_s, status},
                        {u"datum"_s, QDate(2026, 3, 1)},
                        {u"auft_text"_s, u"Anfrage %1"_s.arg(nr)},
                        {u"auser_name"_s, u"Frau Berger"_s},
                        {u"user_nr"_s, u"WEB"_s}};
    for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Opens the form on one fixed set of eight requests. The lists expected in the tests are derived
// from these rows, so a changed status or flag in seeds() shifts several expectations at once.
class Veanueb : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The text is static because the method hands out a bare pointer into it; a local
        // QByteArray would be gone by the time the caller reads it.
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "auft", "anlage", "auftkarb", "auftkopf", "auftdisp", "stat",
             "auftplan", "auftanla", "artieinh", "mob_unit", "abam", "firm", "kund", "hhst", "lief", "ortsteil", "obje",
             "strasse", "kost", "aart", "grup", "pers"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"info"_s, {{{u"plz"_s, 99}}}});
        // S1 is the status shown for request 3. STD_02 has to exist so that the row can show
        // "Arbeit erledigt" after the work-done button has written that number.
        out.append({u"stat"_s, {{{u"stat_nr"_s, u"S1"_s}, {u"bez"_s, u"In Prüfung"_s}},
                                {{u"stat_nr"_s, u"STD_02"_s}, {u"bez"_s, u"Arbeit erledigt"_s}}}});
        out.append({u"abam"_s, {{{u"abam_nr"_s, u"A1"_s}, {u"bez"_s, u"Grünflächenamt"_s}}}});
        // Order 26-0007 names request 7, while request 7 itself is seeded with status 3 and no
        // order number. This mismatch is what the form corrects on opening. Order 26-0005 and
        // request 5 already agree.
        out.append({u"auftkopf"_s, {{{u"auft_nr"_s, u"26-0007"_s}, {u"anfrage_nr"_s, 7}, {u"status"_s, 4}},
                                    {{u"auft_nr"_s, u"26-0005"_s}, {u"anfrage_nr"_s, 5}, {u"status"_s, 4}}}});
        // The planned job hangs on request 5 and starts with planstatus 1, so the test of the
        // work-done button can see it move to 9.
        out.append({u"auftplan"_s, {{{u"auft_nr"_s, u"26-0005"_s}, {u"plan_nr"_s, 1}, {u"anfrage_nr"_s, 5},
                                     {u"planstatus"_s, 1}}}});
        // Each request stands for a case: 1 has status 2 and stays out of the lists, 3 carries
        // office, status and reply address, 4 is a price request, 6 has an unread reply, 8 is
        // rejected and 9 asks for cancellation. Number 2 is not used.
        out.append({u"auft"_s,
                    {anfrage(1, 2), anfrage(3, 3, {{u"abam_nr"_s, u"A1"_s}, {u"stat_nr"_s, u"S1"_s}, {u"rueckemail"_s, u"berger@example.org"_s}}),
                     anfrage(4, 3, {{u"sbekannt"_s, u"1"_s}}), anfrage(5, 5, {{u"auft_nr"_s, u"26-0005"_s}}),
                     anfrage(6, 6, {{u"ungelesen"_s, true}}), anfrage(7, 3), anfrage(8, 8),
                     anfrage(9, 4, {{u"stornieren"_s, true}})}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be asked
        // for here before the settings are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Defaults are the current year and no mail. A test that needs the closed year or mail
        // overrides them before it opens the form.
        env.set(u"lfdjahr"_s, true);
        env.set(u"email"_s, u"0"_s);
    }

    // Reads one field of a request from the database, past the form, so that a check proves what
    // was stored and not what is displayed. The column name is put into the SQL text and the
    // number is bound. A missing row gives an invalid QVariant, which reads as status 0 and
    // matches no expected status.
    QVariant gespeichert(int nr, const char *feld)
    {
        auto r = session().query(vz::db::Query(u"SELECT \"%1\" FROM {auft} WHERE \"anfrage_nr\" = ?"_s.arg(QLatin1String(feld)),
                                               {nr}));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.front().front() : QVariant();
    }
    static QStringList nummern(veanueb &f) { return spalte(f.oleListbox, veanueb::SNummer); }
    // Gives the current row of a request, or -1 when it is not listed. Tests look the row up again
    // for each use because a rebuild moves or drops rows.
    static int zeileVon(veanueb &f, int nr)
    {
        return int(nummern(f).indexOf(QString::number(nr)));
    }
};

TEST_P(Veanueb, OeffnetMitDenFreigegebenenUndRepariertDenStatus)
{
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Anfragen übernehmen"_s);
    // Only statuses 3 and 4 are left of the seeded rows: 3 and 4 have status 3, and 9 has status
    // 4. Request 7 was seeded with 3 as well, but the status is corrected before the list is
    // filled.
    EXPECT_EQ(nummern(f), (QStringList{u"3"_s, u"4"_s, u"9"_s}))
        << "released ones and the cancellation wish; 7 is repaired to 5";
    EXPECT_TRUE(boxen().contains(u"Anfragen Status nach Prüfung geändert: \n\n     7 -2- "_s)) << boxen().join(u'|').toStdString();
    // Status and order number are read back from the table, so a correction made only in the list
    // would not pass.
    EXPECT_EQ(int(gespeichert(7, "status").toDouble()), 5);
    EXPECT_EQ(gespeichert(7, "auft_nr").toString().trimmed(), u"26-0007"_s);

    // the first row is shown
    EXPECT_EQ(f.labNr->text(), u"Nr.: 3"_s);
    EXPECT_EQ(f.labName->text(), u"Frau Berger"_s);
    EXPECT_EQ(f.labAuftraggeber->text(), u"Auftraggeber: Grünflächenamt"_s);
    EXPECT_EQ(f.cboStat->wert().toString().trimmed(), u"S1"_s);
    EXPECT_EQ(f.oleListbox->CellText(0, veanueb::SStatBez), u"In Prüfung"_s);
    // The caption is compared with its hot key marker still inside, here in front of the g.
    EXPECT_EQ(f.butUebernahme->Caption(), u"Neuer Einzelauftra\\<g"_s);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Veanueb, StatusboxenUndSonderfilterBauenDieListeNeu)
{
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    // The first click checks the whole row of boxes and the second clears it. Both states list the
    // same seven requests, since an empty choice does not filter; request 1 with status 2 is
    // missing from both.
    klicken(f.butStatus);
    EXPECT_EQ(nummern(f), (QStringList{u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}))
        << "every box: never status 2";
    klicken(f.butStatus);
    EXPECT_EQ(nummern(f).size(), 7) << "no box checked lists all as well";
    for (getkontroll *c : f.chkStatus)
        EXPECT_FALSE(c->wert().toBool());

    // Request 6 is the only one seeded with ungelesen, so it alone remains.
    klicken(f.chkNeueRueckmeldungen);
    EXPECT_EQ(nummern(f), QStringList{u"6"_s});
    klicken(f.chkTermin);
    EXPECT_FALSE(f.chkNeueRueckmeldungen->wert().toBool()) << "one special filter at a time";
    EXPECT_TRUE(nummern(f).isEmpty()) << "no wish date is past";
    // Switches the special filter off again. Left on, it would keep the list empty and hide the
    // effect of the office filter below.
    klicken(f.chkTermin);

    // the office lookup filters from the next rebuild on
    f.getAbam->setSchluessel(u"A1"_s);
    // Setting the key in the lookup does not filter by itself; the refresh button rebuilds the
    // list. Only request 3 has office A1.
    klicken(f.butAktualisieren);
    EXPECT_EQ(nummern(f), QStringList{u"3"_s});
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Veanueb, KnoepfeNachPreisanfrageStornowunschUndVorjahr)
{
    {
        // The inner block destroys the first form before the year setting changes, so the second
        // form starts with the new value.
        veanueb f;
        ASSERT_TRUE(oeffnen(f));
        zeileKlicken(f.oleListbox, zeileVon(f, 4));
        EXPECT_EQ(f.labNr->text(), u"Nr.: 4"_s);
        EXPECT_TRUE(f.butPreisanfrage->isEnabled());
        for (QWidget *w : std::initializer_list<QWidget *>{f.butUebernahme, f.butAnzeigen, f.butRueckmeldung,
                                                          f.butAblehnen, f.butArbeitErledigt})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The takeover button changes its meaning with the row: on a cancellation wish it cancels
        // the request, and its caption says so.
        zeileKlicken(f.oleListbox, zeileVon(f, 9));
        EXPECT_EQ(f.butUebernahme->Caption(), u"\\<Anfrage stornieren"_s);
        EXPECT_TRUE(f.butUebernahme->isEnabled());
        EXPECT_FALSE(f.butPreisanfrage->isEnabled());
        EXPECT_TRUE(f.Verlassen());
    }
    env.set(u"lfdjahr"_s, false);
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Anfragen übernehmen - VORJAHR -"_s);
    // In the closed year the buttons named here are locked, the refresh button among them, while
    // sending a reply stays possible.
    for (QWidget *w : std::initializer_list<QWidget *>{f.butUebernahme, f.butAblehnen, f.butArbeitErledigt,
                                                      f.butAktualisieren, f.butPreisanfrage})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.butRueckmeldung->isEnabled());
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Veanueb, AblehnenFreigebenUndArbeitErledigtUeberDieKnoepfe)
{
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    zeileKlicken(f.oleListbox, zeileVon(f, 3));
    // One button switches between rejecting and releasing. The first click takes status 3 to 8 and
    // the second takes it back to 3. The row is updated in place and stays listed, although status
    // 8 is not among the statuses listed on opening.
    klicken(f.butAblehnen);
    EXPECT_EQ(int(gespeichert(3, "status").toDouble()), 8);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, 3), veanueb::SMarke), u"abgel."_s);
    EXPECT_EQ(f.butAblehnen->Caption(), u"\\<Freigeben"_s);
    klicken(f.butAblehnen);
    EXPECT_EQ(int(gespeichert(3, "status").toDouble()), 3);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, 3), veanueb::SMarke), u"freig."_s);

    // a status changed at another workstation: the list is rebuilt, nothing written
    ASSERT_TRUE(session().execute(vz::db::Query(u"UPDATE {auft} SET \"status\" = 6 WHERE \"anfrage_nr\" = 3"_s)).ok());
    // The status was changed by SQL behind the form's back. The click must compare with the stored
    // value first: it finds 6, reports the change and leaves the 6 as it is.
    zeileKlicken(f.oleListbox, zeileVon(f, 3));
    klicken(f.butAblehnen);
    EXPECT_EQ(int(gespeichert(3, "status").toDouble()), 6);
    EXPECT_TRUE(boxen().contains(vz::anfr::veraendertMeldung()));
    EXPECT_EQ(zeileVon(f, 3), -1) << "rebuilt: status 6 is not among the boxes";

    // work done over two selected rows: the date from the date form
    klicken(f.butStatus);
    // A function registered under the name of the date form answers at once instead of a dialog.
    // It returns its result the way the form does, through toawkey.
    vz::kl::formAnmelden(u"veauftueab"_s, [this](const QVariantList &args) {
        EXPECT_EQ(args, QVariantList{5});
        env.set(u"toawkey"_s, QDate(2026, 3, 12));
    });
    // Row 5 becomes the current row and row 6 is added to the selection. Both are set from code,
    // so maskefuellen() is called to bring the mask and the buttons in line before the button is
    // read.
    f.oleListbox->setListIndex(zeileVon(f, 5));
    f.oleListbox->setListSelect(zeileVon(f, 6), true);
    f.maskefuellen();
    ASSERT_TRUE(f.butArbeitErledigt->isEnabled());
    klicken(f.butArbeitErledigt);
    for (int nr : {5, 6}) {
        EXPECT_EQ(int(gespeichert(nr, "status").toDouble()), 9) << nr;
        EXPECT_EQ(gespeichert(nr, "stat_nr").toString(), vz::anfr::kStatArbeitErledigt) << nr;
    }
    EXPECT_EQ(int(gespeichert(8, "status").toDouble()), 8) << "not selected";
    // Finishing request 5 reaches beyond its own row: order 26-0005 goes from status 4 to 5, and
    // the planned job goes from 1 to 9.
    auto kopf = session().query(vz::db::Query(u"SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = '26-0005'"_s));
    ASSERT_TRUE(kopf.ok());
    EXPECT_EQ(kopf->rows.value(0).value(0).toInt(), 5);
    auto plan = session().query(vz::db::Query(u"SELECT \"planstatus\" FROM {auftplan}"_s));
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan->rows.value(0).value(0).toInt(), 9);
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, 5), veanueb::SStatBez), u"Arbeit erledigt"_s);
    // Registering an empty function removes the one above, which holds a pointer to this test
    // object and must not outlive it.
    vz::kl::formAnmelden(u"veauftueab"_s, {});
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Veanueb, DieUebernahmeLaeuftUeberDieMarkiertenZeilenUndBautDieListeNeu)
{
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    // the cancellation wish and a request put into planning on an order chosen in the mask
    zeileKlicken(f.oleListbox, zeileVon(f, 9));
    klicken(f.butUebernahme);
    EXPECT_EQ(int(gespeichert(9, "status").toDouble()), 10) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeileVon(f, 9), -1) << "rebuilt: the cancelled request is not among the boxes";

    zeileKlicken(f.oleListbox, zeileVon(f, 3));
    // With an existing order and both dates filled in, the takeover plans the request on that
    // order instead of creating a new one. The request then goes from status 3 to 5, which is why
    // it leaves the rebuilt list.
    f.getAuftrag->setSchluessel(u"26-0005"_s);
    f.getAusVon->setDatum(vz::Clock::today());
    f.getAusBis->setDatum(vz::Clock::today());
    klicken(f.butUebernahme);
    EXPECT_EQ(int(gespeichert(3, "status").toDouble()), 5) << boxen().join(u" | "_s).toStdString();
    auto plan = session().query(
        vz::db::Query(u"SELECT COUNT(*) FROM {auftplan} WHERE \"auft_nr\" = '26-0005' AND \"anfrage_nr\" = 3"_s));
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan->rows.value(0).value(0).toInt(), 1) << "the planned job of the request on the chosen order";
    EXPECT_EQ(zeileVon(f, 3), -1);
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Veanueb, DieOeffnungNimmtDieAnfragedateienDesImportordnersAuf)
{
    // intake by mail without a mail server: its line, then the request files after the question
    TempDir import;
    import.write(u"AN60.xml"_s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VFPData>\n<curtemp><anfrage_nr>60</anfrage_nr>"
                                "<status>3</status><auft_text>Laterne defekt</auft_text></curtemp>\n</VFPData>\n");
    // The settings have to be in place before the form is created, because the intake runs while
    // it opens.
    env.set(u"webauftrag"_s, u"0"_s);
    env.set(u"anfragenalsemail"_s, u"1"_s);
    // The slash is added here because the path of the temporary folder comes without one; the
    // later checks add it in the same way.
    env.set(u"importpfad"_s, import.path() + u'/');
    // The answer is queued beforehand, since the question about the files appears during oeffnen()
    // and nobody is there to click.
    interaction().answer(vz::ui::Answer::Yes);
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    const QStringList gezeigt = boxen();
    EXPECT_TRUE(std::any_of(gezeigt.cbegin(), gezeigt.cend(),
                            [](const QString &b) { return b.contains(u"Es ist kein E-Mail-Server"_s); }))
        << gezeigt.join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert(60, "auft_text").toString().trimmed(), u"Laterne defekt"_s);
    // The file gives the request status 3, so it belongs to the statuses listed on opening and
    // must show up without a refresh.
    EXPECT_NE(zeileVon(f, 60), -1) << "the list shows the request read at opening";
    EXPECT_TRUE(QFileInfo::exists(import.path() + u"/verarbeitet/AN60.xml"_s));
    EXPECT_TRUE(f.Verlassen());
}

TEST_P(Veanueb, DruckeGehenUeberDenKatalogInsPdfUndStempelnDasDruckdatum)
{
    QStringList aufrufe, gedruckt;
    env.set(u"vr_report"_s, u"0"_s); // the catalogue in this program
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    // Receives the finished document in place of a preview window and keeps its text. The function
    // refers to local variables, so it is removed again at the end of the test.
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { gedruckt.append(pdfText(d)); });
    // the catalogue opens the entry's report form with its layout, as the launcher does
    glSetReportKatalog([&] {
        // Notes key and selector as the form set them, before the report form runs. A key ending
        // in 100 gets the layout for a single request, other keys get the list layout.
        const QString key = env.text(u"torepokey"_s);
        aufrufe.append(key + u'|' + env.text(u"toreposeek"_s));
        oreport eintrag;
        eintrag.report = key.endsWith(u"100"_s) ? u"std_auan"_s : u"std_bhauanueb"_s;
        glBerichtsformOeffnen(u"awauan"_s, Berichtsformaufruf{eintrag, {}, {}});
    });
    veanuebAnmelden();
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    zeileKlicken(f.oleListbox, zeileVon(f, 3));
    // An empty setting means that no report is chosen. The print must then return false with a
    // message and open nothing.
    env.set(u"DruckAuan"_s, QString());
    EXPECT_FALSE(f.druckAnfrage());
    EXPECT_TRUE(boxen().contains(u"In den Einstellungen ist für diese Funktion keine Standardliste hinterlegt!"_s));
    EXPECT_TRUE(gedruckt.isEmpty());

    env.set(u"DruckAuan"_s, u"ARPO      100"_s);
    EXPECT_TRUE(f.druckAnfrage());
    ASSERT_EQ(gedruckt.size(), 1);
    for (const QString &t : {u"Anfrage Nr. 3"_s, u"Frau Berger"_s, u"Grünflächenamt"_s, u"In Prüfung"_s, u"freig."_s})
        EXPECT_TRUE(gedruckt[0].contains(t)) << t.toStdString() << "\n" << gedruckt[0].toStdString();
    EXPECT_EQ(gespeichert(3, "druckdat").toDate(), vz::Clock::today()) << "stamped after the print";
    // Only the printed request gets the date; request 4 is listed too and stays unstamped.
    EXPECT_FALSE(gespeichert(4, "druckdat").toDate().isValid());
    EXPECT_EQ(f.oleListbox->CellText(zeileVon(f, 3), veanueb::SDruckdat), vz::Clock::today().toString(u"dd.MM.yyyy"_s))
        << "the row shows it";

    env.set(u"DruckAuanListe"_s, u"ARPO      105"_s);
    EXPECT_TRUE(f.druckListe());
    ASSERT_EQ(gedruckt.size(), 2);
    for (const QString &t : {u"Anfragenübersicht"_s, u"Anfrage 4"_s, u"Anfrage 9"_s, u"3 Anfragen"_s})
        EXPECT_TRUE(gedruckt[1].contains(t)) << t.toStdString() << "\n" << gedruckt[1].toStdString();
    // The single print passes the number right-aligned in six places, "     3"; the list print
    // passes the name of its cursor instead.
    EXPECT_EQ(aufrufe, (QStringList{u"ARPO      100|     3"_s, u"ARPO      105|CURLIST"_s}));
    // The cursor belongs to the form's own data session, so it is queried there and not through
    // the session of the test.
    auto liste = f.datensitzung()->query(vz::db::Query(u"SELECT \"anfrage_nr\" FROM {curList} ORDER BY 1"_s));
    ASSERT_TRUE(liste.ok());
    EXPECT_EQ(liste->rows.size(), 3);
    EXPECT_EQ(gespeichert(9, "druckdat").toDate(), vz::Clock::today());
    // Both variables must be empty after printing, so that a later caller does not pick up an old
    // key.
    EXPECT_EQ(env.text(u"torepokey"_s), QString());
    EXPECT_EQ(env.text(u"toawkey"_s), QString());

    // the order card needs an order
    env.set(u"AuftragskarteKopf"_s, u"ARPO      01"_s);
    // The card is configured, so the refusal comes from request 3 itself, which has no order
    // number.
    EXPECT_FALSE(f.auftragskarte());
    EXPECT_TRUE(boxen().contains(u"Diese Anfrage ist noch keinem Auftrag zugeordnet!"_s));
    EXPECT_TRUE(f.Verlassen());

    // the report form opened elsewhere prints nothing
    interaction().clear();
    env.set(u"toawkey"_s, u"12345"_s);
    // The report form is opened directly, without the request desk behind it. A leftover toawkey
    // must not be enough to make it print, so the count stays at two.
    glBerichtsformOeffnen(u"awauan"_s, Berichtsformaufruf{oreport{}, {}, {}});
    EXPECT_EQ(gedruckt.size(), 2);
    EXPECT_EQ(boxen(), QStringList{u"Die Anfragen werden aus 'Anfragen übernehmen' gedruckt!"_s});
    env.set(u"toawkey"_s, QString());
    // The catalogue, the preview and the registered names outlast this test. Empty functions take
    // them out before the locals they refer to are gone.
    glSetReportKatalog({});
    frmbasisform::setBerichtsvorschau({});
    glBerichtsformRegistrieren(u"awauan"_s, {});
    vz::kl::formAnmelden(u"veanüb"_s, {});
}

TEST_P(Veanueb, RueckmeldungSpeichertUndMailtErstDanachEineMailJeAdresse)
{
    vz::test::SmtpTestServer server;
    VAZIDO_START_SMTP(server, vz::test::SmtpTestServer::Optionen{});
    // The port is taken from the running server, so it can only be set after the server has been
    // started.
    env.set(u"smtp_serveraddress"_s, u"127.0.0.1"_s);
    env.set(u"smtp_serverport"_s, QString::number(server.port()));
    env.set(u"smtp_sendmail"_s, u"bauhof@example.org"_s);
    env.set(u"email"_s, u"11"_s);
    env.set(u"user_name1"_s, u"Müller"_s);
    env.set(u"user_name2"_s, u"Hans"_s);
    veanueb f;
    ASSERT_TRUE(oeffnen(f));
    zeileKlicken(f.oleListbox, zeileVon(f, 3));
    // The box follows the row: request 3 has a reply address and comes up checked, while request 9
    // below has none and comes up unchecked.
    EXPECT_TRUE(f.chkEmail->wert().toBool()) << "the request has a reply address";
    EXPECT_EQ(f.chkEmail->toolTip(), u"E-Mail von 'bauhof@example.org' an 'berger@example.org' senden."_s);
    f.getRueckText->setWert(u"Wir kommen morgen"_s);
    klicken(f.butRueckmeldung);
    EXPECT_TRUE(boxen().contains(u"Die Daten wurden erfolgreich zurückgemeldet!"_s)) << boxen().join(u'|').toStdString();
    EXPECT_EQ(gespeichert(3, "ruecktext").toString(), u"Wir kommen morgen"_s);
    EXPECT_TRUE(gespeichert(3, "ungelesen").toBool());
    const auto post = server.empfangen();
    ASSERT_EQ(post.size(), 1);
    EXPECT_EQ(post[0].umschlagAn, QStringList{u"berger@example.org"_s});
    // The subject is put together from the number and the order text, which anfrage() sets to
    // "Anfrage 3".
    EXPECT_EQ(post[0].betreff, u"Rückmeldung Anfrage-Nr. 3 Anfrage 3"_s);
    EXPECT_EQ(post[0].text.trimmed(),
              u"Rückmeldung: Wir kommen morgen__________Rückmelde Status: In Prüfung__________ Von: Müller, Hans"_s);

    // no reply address: the address is asked; one refused is named and gets no mail
    interaction().clear();
    zeileKlicken(f.oleListbox, zeileVon(f, 9));
    EXPECT_FALSE(f.chkEmail->wert().toBool());
    f.chkEmail->setWert(true);
    // The address dialog needs a runner to be shown. Only a pointer to this local object is
    // registered, so it is taken back below before the object goes out of scope.
    vz::ui::WidgetFormRunner runner;
    vz::ui::setFormRunner(&runner);
    // Must be set up before the click that opens the dialog. The two lines typed here are taken as
    // one address with a blank in the middle, and that address is refused as a whole.
    beimDialog<glmemo>([](glmemo &m) {
        m.edtText->setPlainText(u"a@example.org\nb@example.org"_s);
        m.Weiter();
    });
    klicken(f.butRueckmeldung);
    EXPECT_TRUE(boxen().contains(
        u"Die E-Mail-Adresse 'a@example.org b@example.org' ist ungültig; an sie wurde keine E-Mail gesendet."_s))
        << boxen().join(u'|').toStdString();
    // The one mail is still that of request 3; the refused address added none.
    EXPECT_EQ(server.empfangen().size(), 1);
    vz::ui::setFormRunner(nullptr);
    EXPECT_EQ(gespeichert(9, "user_nr").toString().trimmed(), u"WEB"_s) << "saved all the same";
    EXPECT_TRUE(f.Verlassen());
}

// Runs each test of this class once on SQLite and once on PostgreSQL, with the engine in the test
// name.
INSTANTIATE_TEST_SUITE_P(Engines, Veanueb, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
