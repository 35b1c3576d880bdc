// Maintenance planning vefumawart on both engines: the list of the vehicle's
// dates with kind and supplier names ("Fehlt!") and the status mark, rows
// loaded, changed and deleted by their record number (of two appointments
// sharing date and from-time only the edited one changes; a remark of two
// lines with ";" is kept), a row deleted meanwhile, the follow-up written at a
// month end and skipped on a taken day, and the opening on a given date.

#include "forms/fuhrpark/vefumawart.h"
#include "tests/forms/fuhrparkkostentest.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/projekt/druckpanels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/tools.h"

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

vz::db::RowValues termin(const char *art, const char *nr, const QDate &d, const char *von, const char *wart,
                         vz::db::RowValues mehr = {})
{
    mehr.insert(u"satzart"_s, QString::fromLatin1(art));
    mehr.insert(u"fuma_nr"_s, QString::fromLatin1(nr));
    mehr.insert(u"datum"_s, d);
    mehr.insert(u"vonuhr"_s, QString::fromLatin1(von));
    mehr.insert(u"wart_nr"_s, QString::fromLatin1(wart));
    return mehr;
}

class Wartungsplanung : public FuhrparkKostenTest {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = FuhrparkKostenTest::seeds();
        out.append({u"wart"_s,
                    {{{u"wart_nr"_s, u"TUEV"_s}, {u"bez"_s, u"Hauptuntersuchung"_s}, {u"wdh"_s, 6}, {u"perswart"_s, false}},
                     {{u"wart_nr"_s, u"OEL"_s}, {u"bez"_s, u"Ölwechsel"_s}, {u"wdh"_s, 0}, {u"perswart"_s, false}},
                     {{u"wart_nr"_s, u"ARZT"_s}, {u"bez"_s, u"Betriebsarzt"_s}, {u"wdh"_s, 12}, {u"perswart"_s, true}}}});
        out.append({u"fumawart"_s,
                    {termin("F", "K1", QDate(2026, 4, 10), "08:00", "OEL",
                            {{u"bem"_s, u"Filter;\r\nÖl prüfen"_s}, {u"lief_nr"_s, u"L1"_s}}),
                     termin("F", "K1", QDate(2026, 4, 10), "08:00", "OEL", {{u"bem"_s, u"zweiter"_s}}),
                     termin("F", "K1", QDate(2026, 2, 1), "  :  ", "ARZT"),
                     termin("F", "K1", QDate(2023, 2, 1), "  :  ", "TUEV"),
                     termin("M", "K1", QDate(2026, 5, 1), "  :  ", "TUEV")}});
        return out;
    }
    QString termine(const char *wo = "TRUE")
    {
        return gespeichert(QStringLiteral("SELECT \"satzart\", \"fuma_nr\", \"datum\", \"vonuhr\", \"bisuhr\", "
                                          "\"wart_nr\", \"lief_nr\", \"okdat\", \"bem\" FROM {fumawart} WHERE %1 "
                                          "ORDER BY \"vz_recno\"")
                               .arg(QString::fromLatin1(wo)))
            .join(u" / "_s);
    }
    static int zeileMit(const vefumawart &f, int spalte, const QString &text)
    {
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            if (f.oleListbox->CellText(i, spalte) == text)
                return i;
        return -1;
    }
};

TEST_P(Wartungsplanung, TheListOfTheVehiclesDatesFromTheChosenYear)
{
    vefumawart f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Planung Wartung"_s);
    EXPECT_EQ(f.labFahrzeug->text(), u"Fahrzeug"_s);
    EXPECT_FALSE(f.getSuchenFuma->isEnabled());
    EXPECT_EQ(f.getcboJahr->wert().toInt(), 2026);
    EXPECT_EQ(spalte(f.oleListbox, 2), (QStringList{u"01.02.2026"_s, u"10.04.2026"_s, u"10.04.2026"_s}))
        << "from the chosen year, not the machine of the same number";
    EXPECT_EQ(f.oleListbox->CellText(0, 5), u"Fehlt!"_s) << "a staff kind is no maintenance kind";
    EXPECT_EQ(f.oleListbox->CellText(0, 6), u"Fehlt!"_s) << "no supplier";
    EXPECT_EQ(f.oleListbox->CellText(1, 5), u"Ölwechsel"_s);
    EXPECT_EQ(f.oleListbox->CellText(1, 6), u"Reifen Abel"_s);
    EXPECT_EQ(f.oleListbox->CellText(1, 10), u"Filter  Öl prüfen"_s);
    EXPECT_EQ(f.oleListbox->CellPicture(0, 1), 1) << "before the business-year end";
    f.getcboJahr->setWert(2024);
    f.listboxfuellen();
    EXPECT_EQ(f.oleListbox->ListCount(), 3);
    f.getcboJahr->setWert(2023);
    f.listboxfuellen();
    EXPECT_EQ(f.oleListbox->ListCount(), 4);
}

TEST_P(Wartungsplanung, RowsAreChangedByRecordNumberAndKeepTheirRemark)
{
    vefumawart f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    // of two appointments sharing date and from-time only the edited one changes
    const int zweite = zeileMit(f, 10, u"zweiter"_s);
    ASSERT_GE(zweite, 0);
    f.zeileLaden(zweite);
    EXPECT_FALSE(f.Eingabe->Butuebverloe1->istNeumodus());
    f.Eingabe->getBem->setWert(u"zweiter geändert"_s);
    f.Eingabe->uebernehmen();
    EXPECT_EQ(termine("\"datum\" = '2026-04-10'").toStdString(),
              "F|K1|10.04.2026|08:00||OEL|L1||Filter;\r\nÖl prüfen / F|K1|10.04.2026|08:00||OEL|||zweiter geändert");

    // the two-line remark with ";" is taken from the row, not from the list
    const int erste = zeileMit(f, 10, u"Filter  Öl prüfen"_s);
    ASSERT_GE(erste, 0);
    f.zeileLaden(erste);
    f.Eingabe->uebernehmen();
    EXPECT_EQ(termine("\"bem\" LIKE 'Filter%'").toStdString(), "F|K1|10.04.2026|08:00||OEL|L1||Filter;\r\nÖl prüfen");
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Wartungsplanung, ARowDeletedMeanwhileGetsOneLineAndNothingIsWritten)
{
    vefumawart f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    const int zweite = zeileMit(f, 10, u"zweiter"_s);
    f.zeileLaden(zweite);
    {
        auto c = session().use(u"fumawart"_s, u"andere"_s);
        ASSERT_TRUE(c.ok());
        const auto da = (*c)->locate(vz::db::Condition::eq(u"bem"_s, u"zweiter"_s));
        ASSERT_TRUE(da.ok() && *da);
        ASSERT_TRUE((*c)->remove().ok());
        session().close(u"andere"_s);
    }
    const QString vorher = termine();
    f.Eingabe->getBem->setWert(u"zu spät"_s);
    f.Eingabe->uebernehmen();
    EXPECT_EQ(boxen().size(), 1) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(termine(), vorher);
    EXPECT_FALSE(termine().contains(u"zu spät"_s));

    // delete by record number: exactly the loaded row
    const int erste = zeileMit(f, 10, u"Filter  Öl prüfen"_s);
    ASSERT_GE(erste, 0);
    f.zeileLaden(erste);
    interaction().answer(Answer::Yes);
    f.Eingabe->loeschen();
    EXPECT_FALSE(termine().contains(u"Filter"_s));
    EXPECT_TRUE(termine().contains(u"2026-02-01"_s) || termine().contains(u"01.02.2026"_s));
}

TEST_P(Wartungsplanung, ADoneAppointmentProposesItsFollowUpAtTheMonthEnd)
{
    vefumawart f(u"F"_s, u"K2"_s);
    ASSERT_TRUE(oeffnen(f));
    f.Eingabe->getDatum->setDatum(QDate(2025, 8, 31));
    f.Eingabe->getcboWart_nr->setWert(u"TUEV"_s);
    f.Eingabe->getOkDat->setDatum(QDate(2025, 8, 31));
    interaction().answer(Answer::Yes); // the date is past
    interaction().answer(Answer::Yes); // the follow-up
    f.Eingabe->uebernehmen();
    // 31.08. + 6 months: 28.02.2026, a Saturday: Monday 02.03.2026, without times
    EXPECT_EQ(termine("\"fuma_nr\" = 'K2'").toStdString(),
              "F|K2|31.08.2025|||TUEV||31.08.2025| / F|K2|02.03.2026|:|:|TUEV|||");
    EXPECT_EQ(boxen().value(1).left(47), u"Sie haben den Termin als erledigt gekennzeichnet."_s.left(47));
    EXPECT_EQ(f.Eingabe->getDatum->datum(), QDate(2026, 3, 2));

    // a follow-up on a day that already holds an appointment is skipped silently
    f.Eingabe->getDatum->setDatum(QDate(2025, 9, 2));
    f.Eingabe->getcboWart_nr->setWert(u"TUEV"_s);
    f.Eingabe->getOkDat->setDatum(QDate(2025, 9, 2));
    interaction().answer(Answer::Yes);
    interaction().answer(Answer::Yes);
    f.Eingabe->uebernehmen();
    EXPECT_EQ(termine("\"fuma_nr\" = 'K2' AND \"datum\" = '2026-03-02'").count(u"02.03.2026"_s), 1)
        << "02.09. + 6 months is 02.03.2026, taken: nothing written";
    EXPECT_EQ(boxen().size(), 4) << boxen().join(u" | "_s).toStdString();
}

TEST_P(Wartungsplanung, TheListPrintsWithTheCataloguesLayout)
{
    {
        vefumawart f(u"F"_s, u"K1"_s);
        ASSERT_TRUE(oeffnen(f));
        EXPECT_TRUE(f.butdruckue->isEnabled());
        EXPECT_FALSE(f.uebersichtdrucken());
        EXPECT_EQ(boxen(), QStringList{u"Für diese Übersicht ist kein Standard Ausdruck in der Programmverwaltung hinterlegt!"_s});
    }
    speichern(u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEFUMAWART"_s}, {u"bericht"_s, u"std_fumawart"_s}}});
    env.set(u"listenpfad"_s, sourceRoot() + u"/listen/"_s);
    vefumawart f(u"F"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    int seiten = 0;
    frmbasisform::setBerichtsvorschau([&](const vz::report::Document &d, QWidget *) { seiten = int(d.pages.size()); });
    EXPECT_TRUE(f.uebersichtdrucken());
    frmbasisform::setBerichtsvorschau({});
    EXPECT_EQ(seiten, 1) << boxen().join(u" | "_s).toStdString();
    vz::db::Cursor *c = f.datensitzung()->cursor(u"curDrucken"_s);
    ASSERT_NE(c, nullptr);
    QStringList zeilen;
    for (vz::db::Status st = c->first(); st && c->onRow(); st = c->skip(1))
        zeilen.append(c->value(u"status"_s).toString() + u'|' + c->value(u"datum"_s).toDate().toString(u"dd.MM.yyyy"_s)
                      + u'|' + c->value(u"wart_bez"_s).toString().trimmed() + u'|'
                      + c->value(u"fuma_bez"_s).toString().trimmed());
    EXPECT_EQ(zeilen.join(u" / "_s).toStdString(),
              "1|01.02.2026|Fehlt!|Unimog U400 / 1|10.04.2026|Ölwechsel|Unimog U400 / 1|10.04.2026|Ölwechsel|Unimog U400")
        << "every date before the business-year end is marked";
}

TEST_P(Wartungsplanung, OpenedOnADateLoadsItsAppointment)
{
    {
        vefumawart f(u"F"_s, u"K1"_s, QDate(2026, 2, 1), QString());
        ASSERT_TRUE(oeffnen(f));
        EXPECT_FALSE(f.Eingabe->Butuebverloe1->istNeumodus());
        EXPECT_EQ(f.Eingabe->getDatum->datum(), QDate(2026, 2, 1));
    }
    vefumawart f(u"F"_s, u"K1"_s, QDate(2026, 6, 1), u"09:00"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_TRUE(f.Eingabe->Butuebverloe1->istNeumodus());
    EXPECT_EQ(f.Eingabe->getDatum->datum(), QDate(2026, 6, 1));
}

} // namespace

TEST_P(Wartungsplanung, TheReportBarPrintsTheShownVehicleAndTheHelpButtonNamesItsDocument)
{
    speichern(u"glrepo"_s, {{{u"regr_nr"_s, u"QFUMA"_s}, {u"repo_nr"_s, u"100"_s},
                             {u"bez"_s, u"KM / Betriebsstunden Stand Jahr"_s}, {u"anzeigen"_s, true}}});
    vefumawart f(u"M"_s, u"K1"_s);
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.druckenRegr->getcboglRegr->count(), 1) << "the reports of group QFUMA";
    EXPECT_EQ(f.druckenRegr->ckey(), u"MK1                  "_s) << "the kind and the number of the shown vehicle";
    klicken(f.Cmdhelp1);
    EXPECT_EQ(boxen(), QStringList{u"Das Dokument '07_fumawartung.pdf' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s});
    f.Verlassen();
}

INSTANTIATE_TEST_SUITE_P(Engines, Wartungsplanung, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
