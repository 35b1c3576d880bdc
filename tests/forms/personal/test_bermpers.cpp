// The on-call calendar bermpers on both engines, offscreen through the form
// fixture: opening with the fixed on-call accounts and mode "M", the mode
// switch and the from-date in mode "T", its own checks, "Buchen" of a model's
// cycle and of one kind painted in the kinds' colours with their texts,
// "Löschen" without checks and without changing the result, a failure at the
// data layer's save in "Buchen" and "Löschen" leaving the stored rows, the log
// and the result as they were, a change of year or person leaving no colour
// behind, and the result a caller reads.

#include "forms/personal/bermpers.h"

#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/uebersichtzeile.h"
#include "klassen/projekt/zsontag.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/widgetformrunner.h"
#include "tests/support/formdatentest.h"

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

const QDate MO(2026, 3, 16);
const QDate DI(2026, 3, 17);
const QDate MI(2026, 3, 18);
const QDate DO(2026, 3, 19);
const QColor kRot(255, 0, 0);
const QColor kGruen(0, 255, 0);
const QColor kWeiss(Qt::white);

vz::db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> felder)
{
    vz::db::RowValues out;
    for (const auto &[name, wert] : felder)
        out.insert(QString::fromLatin1(name), wert);
    return out;
}

class Bermpers : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "pegp", "firm", "pers", "zpla", "zeitwert", "purl", "info", "zson",
             "zktosumm", "zmod", "zmodtage", "ztag", "zkal", "zkto", "zpau", "zras", "zeit", "zeitstem", "zkar",
             "zeitperi", "rtag", "rmod", "rmodtage"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        auto person = [](const char *nr, const char *n1, const char *n2) {
            return zeile({{"pers_nr", QString::fromLatin1(nr)}, {"name1", QString::fromUtf8(n1)},
                          {"name2", QString::fromUtf8(n2)}, {"eindat", QDate(2020, 1, 1)}, {"pzmod_nr1", u"WOCHE"_s},
                          {"pzmod_nr1d", QDate(2020, 1, 1)}});
        };
        QList<vz::db::RowValues> woche;
        for (int t = 1; t <= 7; ++t)
            woche.append(zeile({{"zmod_nr", u"WOCHE"_s}, {"lfd_nr", t}, {"ztag_nr", t <= 5 ? u"NORMAL"_s : u"FREI"_s}}));
        QList<vz::db::RowValues> zyklus;
        for (const auto &[m, nr, art] : {std::tuple{"V4", 1, "RB1"}, std::tuple{"V4", 2, "RB2"},
                                         std::tuple{"V4", 3, "KEINE RB"}, std::tuple{"V4", 4, "RB3"},
                                         std::tuple{"W7", 1, "RB2"}})
            zyklus.append(zeile({{"rmod_nr", QString::fromLatin1(m)}, {"lfd_nr", nr}, {"rtag_nr", QString::fromLatin1(art)}}));
        return {
            {u"pers"_s, {person("P1", "Zett", "Eva"), person("P2", "Alpha", "Udo")}},
            {u"info"_s, {zeile({{"pvondat", QDate(2026, 1, 1)}})}},
            {u"zktosumm"_s, {zeile({{"zkto_nr", u"SALDO"_s}, {"beweg", u"+0100\r\n-1200"_s}})}},
            {u"zmod"_s, {zeile({{"zmod_nr", u"WOCHE"_s}, {"bez", u"Arbeitswoche"_s}, {"tage", 7}})}},
            {u"zmodtage"_s, woche},
            {u"ztag"_s,
             {zeile({{"ztag_nr", u"NORMAL"_s}, {"bez", u"Normaler Tag"_s}, {"vonsoll1", u"07:00"_s},
                     {"bissoll1", u"15:30"_s}, {"sollzeit1", 480}}),
              zeile({{"ztag_nr", u"FREI"_s}, {"bez", u"Frei"_s}})}},
            {u"zras"_s,
             {zeile({{"zras_nr", u"RBT"_s}, {"bez", u"Abend"_s}, {"vonuhr1", u"16:00"_s}, {"bisuhr1", u"20:00"_s},
                     {"zkto_nr1", u"RBT"_s}, {"fest1", true}}),
              zeile({{"zras_nr", u"RBW"_s}, {"bez", u"Wochenende"_s}, {"vonuhr1", u"08:00"_s}, {"bisuhr1", u"12:00"_s},
                     {"zkto_nr1", u"RBW"_s}, {"fest1", true}})}},
            {u"rtag"_s,
             {zeile({{"rtag_nr", u"RB1"_s}, {"bez", u"Bereitschaft"_s}, {"zras_nr", u"RBT"_s}, {"color", u"255,0,0"_s}}),
              zeile({{"rtag_nr", u"RB2"_s}, {"bez", u"Wochenende"_s}, {"zras_nr", u"RBW"_s}}),
              zeile({{"rtag_nr", u"RB3"_s}, {"bez", u"Ohne Raster"_s}, {"color", u"0,0,255"_s}})}},
            {u"rmod"_s,
             {zeile({{"rmod_nr", u"V4"_s}, {"bez", u"Vier Tage"_s}, {"tage", 4}}),
              zeile({{"rmod_nr", u"W7"_s}, {"bez", u"Woche"_s}, {"tage", 7}})}},
            {u"rmodtage"_s, zyklus},
            {u"zpla"_s,
             {zeile({{"pers_nr", u"P1"_s}, {"datum", QDate(2026, 5, 4)}, {"zson_nr3", u"RB1"_s}}),
              zeile({{"pers_nr", u"P1"_s}, {"datum", QDate(2026, 5, 5)}, {"zson_nr3", u"WEG"_s}}),
              zeile({{"pers_nr", u"P1"_s}, {"datum", QDate(2027, 1, 4)}, {"zson_nr3", u"RB2"_s}})}},
        };
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_firm_nr"_s, u"*"_s);
        vz::ui::setFormRunner(&runner);
    }
    void TearDown() override
    {
        vz::kl::formMitWertAnmelden(u"bermpers"_s, {});
        vz::ui::setFormRunner(nullptr);
        FormDatenTest::TearDown();
    }

    static JahresplanungAufruf aufruf(const QVariantList &a) { return JahresplanungAufruf::aus(a); }

    // The person's stored on-call entries: "yyyy-mm-dd|kind".
    QStringList plaene(const char *pers = "P1")
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(
            u"SELECT \"datum\", \"zson_nr3\" FROM {zpla} WHERE \"pers_nr\" = ? ORDER BY \"datum\""_s,
            {QString::fromLatin1(pers)}));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toDate().toString(Qt::ISODate) + u'|' + z.value(1).toString().trimmed();
        return out;
    }
    // The stored values of the fixed on-call accounts: "yyyy-mm-dd|account=minutes".
    QStringList rufwerte()
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(
            u"SELECT \"datum\", \"zkto_nr\", \"wert\" FROM {zeitwert} WHERE \"zkto_nr\" IN ('RBT', 'RBW') "
            "ORDER BY \"datum\", \"zkto_nr\""_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0).toDate().toString(Qt::ISODate) + u'|' + z.value(1).toString().trimmed() + u'='
                           + QString::number(z.value(2).toDouble());
        return out;
    }
    // The colour of a day's cell and its text.
    static QColor farbe(Planungrufbereitschaft &f, const QDate &d)
    {
        return f.raster->zelle(d.month(), d.day())->Zsonhalbtag1->BackColor();
    }
    static QString textVon(Planungrufbereitschaft &f, const QDate &d)
    {
        zsontag *z = f.raster->zelle(d.month(), d.day());
        EXPECT_EQ(z->Zsonhalbtag1->cWerBinIch, z->Zsonhalbtag2->cWerBinIch);
        EXPECT_EQ(z->Zsonhalbtag1->toolTip(), z->Zsonhalbtag1->cWerBinIch);
        EXPECT_EQ(z->labSaSo->toolTip(), z->Zsonhalbtag1->cWerBinIch);
        EXPECT_EQ(z->labFe->toolTip(), z->Zsonhalbtag1->cWerBinIch);
        return z->Zsonhalbtag1->cWerBinIch;
    }
    static void modus(Planungrufbereitschaft &f, const char *wert)
    {
        f.getcbowas->setListIndex(QString::fromLatin1(wert) == u"T"_s ? 2 : 1);
        f.getcbowas->Valid();
    }
    static void bereich(Planungrufbereitschaft &f, const QDate &von, const QDate &bis)
    {
        f.getVonDatum->getDatum->setDatum(von);
        f.getBisDatum->getDatum->setDatum(bis);
    }

    vz::ui::WidgetFormRunner runner;
};

TEST_P(Bermpers, OeffnenMitDenFestenKontenImModusModell)
{
    Planungrufbereitschaft f(aufruf({u"P1"_s, true, MO}));
    ASSERT_TRUE(oeffnen(f));
    EXPECT_EQ(f.windowTitle(), u"Planung Rufbereitschaft"_s);
    EXPECT_EQ(f.property("formklasse").toString(), u"Planungrufbereitschaft"_s);
    EXPECT_EQ(f.delZkto, (QStringList{u"RBT       "_s, u"RBW       "_s}));
    EXPECT_EQ(f.getcbowas->wert().toString(), u"M"_s);
    EXPECT_EQ(f.getcbowas->toolTip(), u"Einstellung Buchen von Modellen oder Tagen"_s);
    EXPECT_TRUE(f.getRmod_Nr->isEnabled());
    EXPECT_FALSE(f.getrtag->isEnabled());
    EXPECT_TRUE(f.Command2->isVisible() && f.Command2->isEnabled());
    // the stored plan of the start date's year: a kind in its colour, a
    // missing kind white, nothing of another year
    EXPECT_EQ(farbe(f, QDate(2026, 5, 4)), kRot);
    EXPECT_EQ(textVon(f, QDate(2026, 5, 4)), u"Montag 04.05.2026  RB1 Bereitschaft"_s);
    EXPECT_EQ(farbe(f, QDate(2026, 5, 5)), kWeiss);
    EXPECT_TRUE(textVon(f, QDate(2026, 5, 5)).isEmpty());
    EXPECT_EQ(farbe(f, QDate(2026, 1, 4)), kWeiss);
    f.Verlassen();
}

// "T" collapses the range to the from-date and empties the model; "M"
// empties the kind; leaving the from-date in "T" sets the to-date, and the
// to-date typed afterwards still gives a longer range.
TEST_P(Bermpers, DerModuswechselUndDasVonDatumImModusTag)
{
    Planungrufbereitschaft f(aufruf({u"P1"_s, true, MO, DO}));
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getRmod_Nr->textfeld(), u"V4"_s);
    ASSERT_EQ(f.getRmod_Nr->schluesselText().trimmed(), u"V4"_s);

    modus(f, "T");
    EXPECT_EQ(f.bisDatum(), MO);
    EXPECT_TRUE(f.getRmod_Nr->schluesselText().trimmed().isEmpty());
    EXPECT_TRUE(f.getRmod_Nr->text().trimmed().isEmpty());
    EXPECT_FALSE(f.getRmod_Nr->isEnabled());
    EXPECT_TRUE(f.getrtag->isEnabled());

    eintippen(f.getrtag->textfeld(), u"RB2"_s);
    ASSERT_EQ(f.getrtag->schluesselText().trimmed(), u"RB2"_s);
    eintippen(f.getVonDatum->getDatum, u"18.03.2026"_s);
    EXPECT_EQ(f.vonDatum(), MI);
    EXPECT_EQ(f.bisDatum(), MI) << "leaving the from-date in mode T";
    f.getBisDatum->getDatum->setDatum(DO);
    ASSERT_TRUE(f.Buchen()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(plaene(), (QStringList{u"2026-03-18|RB2"_s, u"2026-03-19|RB2"_s, u"2026-05-04|RB1"_s,
                                     u"2026-05-05|WEG"_s, u"2027-01-04|RB2"_s}));

    modus(f, "M");
    EXPECT_TRUE(f.getrtag->schluesselText().trimmed().isEmpty());
    EXPECT_TRUE(f.getrtag->text().trimmed().isEmpty());
    EXPECT_FALSE(f.getrtag->isEnabled());
    EXPECT_TRUE(f.getRmod_Nr->isEnabled());
    eintippen(f.getVonDatum->getDatum, u"16.03.2026"_s);
    EXPECT_EQ(f.bisDatum(), DO) << "mode M leaves the to-date";
    f.Verlassen();
}

// The form's own checks come after the person and before the range; a refused
// run writes nothing and logs nothing.
TEST_P(Bermpers, OhneModellOderTagWirdNichtsGebucht)
{
    Planungrufbereitschaft f(aufruf({u"P1"_s, true, MO, MI.addDays(-10)}));
    ASSERT_TRUE(oeffnen(f));
    struct Fall {
        const char *modus;
        QString meldung;
        QWidget *fokus;
    };
    for (const Fall &fall : {Fall{"M", u"Sie müssen ein Rufbereitschaftsmodell auswählen !"_s, f.getRmod_Nr->textfeld()},
                             Fall{"T", u"Sie müssen einen Rufbereitschaftstag auswählen !"_s, f.getrtag->textfeld()}}) {
        SCOPED_TRACE(fall.modus);
        modus(f, fall.modus);
        bereich(f, MO, MO.addDays(-1)); // a reversed range: refused only after the own check
        interaction().clear();
        EXPECT_FALSE(f.Buchen());
        EXPECT_EQ(boxen(), QStringList{fall.meldung});
        EXPECT_EQ(QApplication::focusWidget(), fall.fokus);
    }
    EXPECT_EQ(plaene().size(), 3);
    EXPECT_TRUE(personenprotokoll().isEmpty());
    EXPECT_FALSE(f.cReturn);
    f.Verlassen();
}

// "Buchen" of a model: the cycle's days stored with their preprocessed
// values, the note while it saves, one log line, the result true, and the
// grid in the kinds' colours ("KEINE RB" and a kind without colour).
TEST_P(Bermpers, BuchenMaltDieArtenInIhrenFarben)
{
    Planungrufbereitschaft f(aufruf({u"P1"_s, true, MO, DO}));
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getRmod_Nr->textfeld(), u"V4"_s);
    klicken(f.Command1);
    EXPECT_TRUE(f.cReturn);
    EXPECT_EQ(plaene(), (QStringList{u"2026-03-16|RB1"_s, u"2026-03-17|RB2"_s, u"2026-03-19|RB3"_s,
                                     u"2026-05-04|RB1"_s, u"2026-05-05|WEG"_s, u"2027-01-04|RB2"_s}));
    EXPECT_EQ(rufwerte(), (QStringList{u"2026-03-16|RBT=240"_s, u"2026-03-17|RBW=240"_s}));
    EXPECT_EQ(personenprotokoll(), QStringList{u"Bereitschaft eingetragen: 16.03.2026 - 19.03.2026#!#P1#!#Zett,Eva"_s});
    bool notiz = false;
    for (const auto &e : text.entries())
        notiz = notiz || (e.kind == vz::ui::RecordingTransientText::Kind::Show && e.text == u"Datern werden gespeichert!"_s);
    EXPECT_TRUE(notiz);
    EXPECT_EQ(farbe(f, MO), kRot);
    EXPECT_EQ(farbe(f, DI), kGruen) << "a kind without colour";
    EXPECT_EQ(farbe(f, MI), kWeiss) << "KEINE RB";
    EXPECT_EQ(farbe(f, DO), QColor(0, 0, 255));
    EXPECT_TRUE(f.raster->zelle(3, 16)->ganz()) << "the whole cell";
    EXPECT_FALSE(f.raster->zelle(3, 18)->ganz());
    EXPECT_EQ(textVon(f, DI), u"Dienstag 17.03.2026  RB2 Wochenende"_s);
    EXPECT_TRUE(f.Command1->isEnabled());
    f.Verlassen();
}

// "Löschen" runs without checks, blanks the entries of the range, redraws,
// logs and leaves the result as it is; without a person it changes nothing
// but writes its log line.
TEST_P(Bermpers, LoeschenOhnePruefungUndOhneErgebnis)
{
    {
        Planungrufbereitschaft f(aufruf({u"P1"_s, true, QDate(2026, 5, 4), QDate(2026, 5, 10)}));
        ASSERT_TRUE(oeffnen(f));
        ASSERT_EQ(farbe(f, QDate(2026, 5, 4)), kRot);
        interaction().clear();
        klicken(f.Command2);
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
        EXPECT_EQ(plaene(), (QStringList{u"2026-05-04|"_s, u"2026-05-05|"_s, u"2027-01-04|RB2"_s}));
        EXPECT_EQ(farbe(f, QDate(2026, 5, 4)), kWeiss);
        EXPECT_FALSE(f.cReturn);
        EXPECT_EQ(personenprotokoll(), QStringList{u"Bereitschaft loeschen: 04.05.2026 - 10.05.2026#!#P1#!#Zett,Eva"_s});
        f.close();
    }
    Planungrufbereitschaft g(aufruf({}));
    ASSERT_TRUE(oeffnen(g));
    interaction().clear();
    klicken(g.Command2);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
    EXPECT_EQ(plaene().size(), 3);
    EXPECT_EQ(personenprotokoll().size(), 2);
    EXPECT_TRUE(personenprotokoll().last().startsWith(u"Bereitschaft loeschen: "_s));
    EXPECT_FALSE(g.cReturn);
    g.Verlassen();
}

// A failure of the data layer while "Buchen" or "Löschen" saves: nothing
// stored, no log line, the result as it was, the grid drawn from the stored
// rows, person, range and choices kept; the retry writes once.
TEST_P(Bermpers, EinFehlerBeimSpeichernLaesstAllesWieEsWar)
{
    Planungrufbereitschaft f(aufruf({u"P1"_s, true, MO, DO}));
    ASSERT_TRUE(oeffnen(f));
    eintippen(f.getRmod_Nr->textfeld(), u"V4"_s);
    struct Lauf {
        const char *name;
        cmdbutton *knopf;
        QStringList danach;
    };
    for (const Lauf &l :
         {Lauf{"Buchen", f.Command1,
               {u"2026-03-16|RB1"_s, u"2026-03-17|RB2"_s, u"2026-03-19|RB3"_s, u"2026-05-04|RB1"_s, u"2026-05-05|WEG"_s,
                u"2027-01-04|RB2"_s}},
          Lauf{"Löschen", f.Command2,
               {u"2026-03-16|"_s, u"2026-03-17|"_s, u"2026-03-19|"_s, u"2026-05-04|RB1"_s, u"2026-05-05|WEG"_s,
                u"2027-01-04|RB2"_s}}}) {
        SCOPED_TRACE(l.name);
        const QStringList vorher = plaene();
        const QStringList werteVorher = rufwerte();
        const qsizetype zeilen = personenprotokoll().size();
        const bool ergebnis = f.cReturn;
        bool einmal = true;
        vz::db::setTestHook([&](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
                einmal = false;
                EXPECT_TRUE(programm->execute(vz::db::Query(u"ALTER TABLE {zeitwert} RENAME TO zeitwert_weg"_s)).ok());
            }
        });
        interaction().clear();
        interaction().answer(vz::ui::Answer::Ok);
        klicken(l.knopf);
        vz::db::setTestHook({});
        EXPECT_FALSE(einmal);
        EXPECT_EQ(boxen().size(), 1) << "the engine's message";
        EXPECT_EQ(plaene(), vorher);
        EXPECT_EQ(rufwerte(), werteVorher);
        EXPECT_EQ(personenprotokoll().size(), zeilen);
        EXPECT_EQ(f.cReturn, ergebnis);
        EXPECT_EQ(farbe(f, MO), vorher.contains(u"2026-03-16|RB1"_s) ? kRot : kWeiss) << "drawn from the stored rows";
        EXPECT_EQ(f.cPers_nr.trimmed(), u"P1"_s);
        EXPECT_EQ(f.vonDatum(), MO);
        EXPECT_EQ(f.bisDatum(), DO);
        EXPECT_EQ(f.getRmod_Nr->schluesselText().trimmed(), u"V4"_s);
        EXPECT_FALSE(f.geaendert()) << "nothing left pending for the save on leaving";

        interaction().clear();
        klicken(l.knopf);
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u'\n').toStdString();
        EXPECT_EQ(plaene(), l.danach);
        EXPECT_EQ(personenprotokoll().size(), zeilen + 1);
    }
    EXPECT_TRUE(f.cReturn);
    EXPECT_TRUE(rufwerte().isEmpty());
    f.Verlassen();
}

// Another year or another person leaves no colour or text of the days drawn
// before.
TEST_P(Bermpers, JahrUndPersonLassenKeineFarbeZurueck)
{
    Planungrufbereitschaft f(aufruf({u"P1"_s, false, QDate(2026, 5, 4)}));
    ASSERT_TRUE(oeffnen(f));
    ASSERT_EQ(farbe(f, QDate(2026, 5, 4)), kRot);
    eintippen(f.getSpnJahr, u"2027"_s);
    EXPECT_EQ(farbe(f, QDate(2027, 5, 4)), kWeiss);
    EXPECT_TRUE(textVon(f, QDate(2027, 5, 4)).isEmpty());
    EXPECT_FALSE(f.raster->zelle(5, 4)->ganz());
    EXPECT_EQ(farbe(f, QDate(2027, 1, 4)), kGruen);
    eintippen(f.getPers_Nr->textfeld(), u"P2"_s);
    ASSERT_EQ(f.cPers_nr.trimmed(), u"P2"_s);
    EXPECT_EQ(farbe(f, QDate(2027, 1, 4)), kWeiss);
    EXPECT_TRUE(textVon(f, QDate(2027, 1, 4)).isEmpty());
    f.Verlassen();
}

// A user linked to a staff record cannot change the person in the booking
// and the planning program; elsewhere the lookup stays free.
TEST_P(Bermpers, DiePersonIstFuerVerknuepfteBenutzerGesperrt)
{
    env.set(u"user_pers_nr"_s, u"P1"_s);
    for (const auto &[programm, frei] : {std::pair{"VR_BUCHEN", false}, std::pair{"VR_PLANUNG", false},
                                         std::pair{"VR_PERSINF", true}, std::pair{"VR_START", true}}) {
        SCOPED_TRACE(programm);
        const QString code = QString::fromLatin1(programm);
        vz::kl::setProgrammcode([code] { return code; });
        Planungrufbereitschaft f(aufruf({u"P1"_s, false, MO}));
        ASSERT_TRUE(oeffnen(f));
        EXPECT_EQ(f.getPers_Nr->textfeld()->isEnabled(), frei);
        f.Verlassen();
    }
    vz::kl::setProgrammcode({});
}

// Entered by name, the form answers its result to a caller that reloads on
// true: after "Buchen", not after "Löschen" alone.
TEST_P(Bermpers, DerAufruferLiestDasErgebnis)
{
    bermpersAnmelden();
    struct Fall {
        const char *name;
        std::function<void(Planungrufbereitschaft &)> handlung;
        bool ergebnis;
    };
    const QList<Fall> faelle = {
        {"Löschen, then the close box",
         [](Planungrufbereitschaft &f) {
             klicken(f.Command2);
             f.close();
         },
         false},
        {"Buchen, then the close box",
         [](Planungrufbereitschaft &f) {
             eintippen(f.getRmod_Nr->textfeld(), u"W7"_s);
             EXPECT_TRUE(f.Buchen());
             f.close();
         },
         true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        beimDialog<Planungrufbereitschaft>([&](Planungrufbereitschaft &f) { fall.handlung(f); });
        const auto wert = vz::kl::oeffneFormWert(u"bermpers"_s, {u"P1"_s, true, MO});
        ASSERT_TRUE(wert.has_value());
        EXPECT_EQ(wert->toBool(), fall.ergebnis);
    }
    EXPECT_EQ(plaene().first(), u"2026-03-16|RB2"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Bermpers, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
