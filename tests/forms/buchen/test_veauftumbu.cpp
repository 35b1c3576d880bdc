// "Buchung umbuchen/stornieren" (veauftumbu) on both engines, opened by name:
// a single move with the text question, the key it answers and its log-book
// line; a cancelling of an invoiced disposition; a bulk move of the whole
// order; the openings it refuses; the read right only.

#include "tests/forms/auftragdialogtest.h"

#include "forms/buchen/veauftumbu.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"

#include <QGroupBox>
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using vz::test::zeile;
using vz::ui::Answer;

namespace {

const QDate kTag(2026, 3, 16);

// Fixture for both engines: it registers the form, seeds three small orders and leaves each test
// to drive the form inside laufen(), then compare the stored rows and the log book.
class Veauftumbu : public vz::test::AuftragDialogTest {
protected:
    void SetUp() override
    {
        AuftragDialogTest::SetUp();
        // A skip or fatal failure in the base SetUp() only ends that function, so it has to be
        // checked here before the form is registered.
        if (IsSkipped() || HasFatalFailure())
            return;
        veauftumbuAnmelden();
    }
    void TearDown() override
    {
        // The registration is made through a free function and not held by the fixture, so an
        // empty one replaces it before the base class tears down.
        vz::kl::formMitWertAnmelden(u"veauftumbu"_s, {});
        AuftragDialogTest::TearDown();
    }
    // glprog is listed although seeds() here leaves it out, because LesendesUmbuchen adds a row to
    // it and overrides only seeds().
    QStringList tabellen() const override
    {
        return {u"glprog"_s,   u"auftkopf"_s, u"auftdisp"_s, u"auftpers"_s, u"auftfuma"_s, u"auftarti"_s,
                u"auftrech"_s, u"fumakost"_s, u"zeitwert"_s, u"auftplan"_s, u"arti"_s};
    }
    // A1 has no dispositions, so the first one moved there gets number 1. A2 has 1 and 2 with
    // status 5 and 3 with status 6, and only number 1 has a person line. LEER is a header without
    // bookings.
    QList<vz::db::SeedRows> seeds() const override
    {
        auto disp = [](int nr, int status) {
            return zeile({{"auft_nr", u"A2"_s}, {"disp_nr", nr}, {"dispdat", kTag}, {"auftstatus", status},
                          {"text", u"Hecke"_s}, {"eperskostbg", 80.0}});
        };
        return {{u"auftkopf"_s,
                 {zeile({{"auft_nr", u"A1"_s}, {"status", 4}, {"auft_text", u"Grünpflege Nord"_s}}),
                  zeile({{"auft_nr", u"A2"_s}, {"status", 4}, {"auft_text", u"Hecken"_s}}),
                  zeile({{"auft_nr", u"LEER"_s}, {"status", 4}})}},
                {u"auftdisp"_s, {disp(1, 5), disp(2, 5), disp(3, 6)}},
                {u"auftpers"_s, {zeile({{"auft_nr", u"A2"_s}, {"disp_nr", 1}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1}})}}};
    }

    // Opens the form by name with `argumente`; `handlung` drives it. Answers its value.
    QString laufen(const QVariantList &argumente, std::function<void(veauftumbu &)> handlung)
    {
        // Stays false when the form refuses to open, since the handler then never runs.
        bool gezeigt = false;
        runner.onForm(u"veauftumbu"_s, [&](vz::ui::Form &form) {
            gezeigt = true;
            handlung(dynamic_cast<veauftumbu &>(form));
        });
        const auto wert = vz::kl::oeffneFormWert(u"veauftumbu"_s, argumente);
        // An unused handler would stay registered with references to this function's locals, which
        // end on return, so it is replaced by an empty one.
        if (!gezeigt)
            runner.onForm(u"veauftumbu"_s, {});
        // The marker keeps "no value at all" apart from an empty answer, which the bulk move and
        // the refusals expect.
        return wert ? wert->toString() : u"<keiner>"_s;
    }
    // Enters the target order as a pick in the search field would: the key padded with blanks to
    // 20 characters, the visible text unpadded, then the click that makes the form react.
    static void neuerAuftrag(veauftumbu &f, const QString &nr)
    {
        f.getAuft_NrNeu->setSchluessel(nr.leftJustified(20));
        f.getAuft_NrNeu->setText(nr);
        f.getAuft_NrNeu->klicken(1);
    }
    // One text per row as order/number/status/cost, for example "A2/3/6/80". The order number is
    // trimmed so that padding does not matter, and the sorting makes the list comparable on both
    // engines.
    QStringList dispositionen()
    {
        QStringList out;
        for (const auto &r : gespeichert(u"SELECT auft_nr, disp_nr, auftstatus, eperskostbg FROM {auftdisp} ORDER BY "
                                         "auft_nr, disp_nr"_s))
            out.append(r.value(0).toString().trimmed() + u'/' + r.value(1).toString() + u'/' + r.value(2).toString()
                       + u'/' + QString::number(r.value(3).toDouble()));
        return out;
    }
    QString logbuch()
    {
        QFile f(QDir(folder().folder()).filePath(u"LOGBUCH.BIN"_s));
        // Latin-1 turns each byte into one character, so contains() also works on binary content.
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_P(Veauftumbu, ADispositionMovesAndTheFormAnswersItsNewKey)
{
    // Queued before laufen(), because the question comes up while the form is being driven and
    // laufen() returns only afterwards.
    interaction().answer(Answer::No); // not the old text
    const QString key = laufen({u"A2"_s, 1, false}, [&](veauftumbu &f) {
        EXPECT_EQ(f.windowTitle(), u"Buchung umbuchen/stornieren"_s);
        EXPECT_EQ(f.modus(), veauftumbu::Modus::Umbuchen);
        EXPECT_EQ(f.butWeiterAbbrechen->Command1->Caption(), u"Umbuchen"_s);
        EXPECT_FALSE(f.getDisp_NrAlt->isEnabled());
        neuerAuftrag(f, u"A1"_s);
        EXPECT_EQ(f.getTextNeu->wert().toString(),
                  u"Grünpflege Nord\r\rUmbuchung von Auftrag \"A2\" Disposition \"1\""_s);
        f.Weiter();
    });
    EXPECT_EQ(key, vz::buch::dispositionsschluessel(u"A1"_s, 1));
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), key);
    // Number 1 has left A2 and stands in A1 with status and cost unchanged; the other two keep
    // their numbers.
    EXPECT_EQ(dispositionen(), (QStringList{u"A1/1/5/80"_s, u"A2/2/5/80"_s, u"A2/3/6/80"_s}));
    EXPECT_EQ(gespeichert(u"SELECT auft_nr FROM {auftpers}"_s).value(0).value(0).toString().trimmed(), u"A1"_s);
    EXPECT_TRUE(logbuch().contains(u"Umbuchen von A2 -      1 auf A1 -      1"_s)) << logbuch().toStdString();
}

TEST_P(Veauftumbu, AnInvoicedDispositionIsCancelled)
{
    const QString key = laufen({u"A2"_s, 3, false}, [&](veauftumbu &f) {
        EXPECT_EQ(f.modus(), veauftumbu::Modus::Stornieren);
        EXPECT_EQ(f.butWeiterAbbrechen->Command1->Caption(), u"Stornieren"_s);
        // A cancelling stays within its own order, so no target can be chosen.
        EXPECT_FALSE(f.getAuft_NrNeu->isEnabled());
        EXPECT_EQ(f.getTextNeu->wert().toString(), u"Hecke\r\rStorno von Auftrag \"A2\" Disposition \"3\""_s);
        f.Weiter();
    });
    EXPECT_EQ(key, vz::buch::dispositionsschluessel(u"A2"_s, 4));
    // The original stays and goes from status 6 to 8. Its counter-booking takes the next free
    // number, 4, with cost -80, so the two add up to zero.
    EXPECT_EQ(dispositionen(), (QStringList{u"A2/1/5/80"_s, u"A2/2/5/80"_s, u"A2/3/8/80"_s, u"A2/4/8/-80"_s}));
    EXPECT_TRUE(logbuch().contains(u"Umbuchen von A2 -      3 auf A2 -      4"_s));
}

TEST_P(Veauftumbu, TheWholeOrderMovesAtOnceAndTheLogSaysSo)
{
    // Number 3 is seeded with status 6; with 5 all three start alike.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftdisp} SET auftstatus = 5 WHERE disp_nr = 3"_s)));
    interaction().answer(Answer::Yes); // the old order's text
    // Disposition 0 together with true stands for the whole order.
    const QString key = laufen({u"A2"_s, 0, true}, [&](veauftumbu &f) {
        EXPECT_EQ(f.modus(), veauftumbu::Modus::Alle);
        EXPECT_EQ(f.fraNeu->title(), u" Umbuchen auf "_s);
        EXPECT_FALSE(f.getTextNeu->isEnabled());
        neuerAuftrag(f, u"A1"_s);
        f.Weiter();
    });
    // Several dispositions moved, so there is no single key to answer: the value is empty, yet
    // present.
    EXPECT_EQ(key, QString());
    EXPECT_EQ(dispositionen(), (QStringList{u"A1/1/5/80"_s, u"A1/2/5/80"_s, u"A1/3/5/80"_s}));
    EXPECT_TRUE(logbuch().contains(u"Umbuchen Alle von A2 auf A1"_s));
}

TEST_P(Veauftumbu, TheOpeningsItRefuses)
{
    // Gives disposition 3 an invoice number, which the two "invoiced" cases below rely on.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftdisp} SET rgnr = 17 WHERE disp_nr = 3"_s)));
    // The optional fourth argument limits the bulk move to the listed dispositions: 9 does not
    // exist, and 3 carries the invoice number.
    const struct {
        const char *name;
        QVariantList argumente;
        QString meldung;
    } faelle[] = {
        {"unknown order", {u"A9"_s, 1, false}, u"Fehler beim Lesen des Auftrags"_s},
        {"unknown disposition", {u"A2"_s, 7, false}, u"Fehler beim Lesen der Buchung !"_s},
        {"an invoiced one among all", {u"A2"_s, 0, true},
         u"Es sind Rechnungen für diesen Auftrag geschreiben worden - Umbuchen nicht möglich!"_s},
        {"an order without bookings", {u"LEER"_s, 0, true}, u"Es sind keine Buchungen für diesen Auftrag vorhanden!"_s},
        {"a listed one gone", {u"A2"_s, 0, true, QVariantList{1, 9}},
         u" Buchungnicht mehr vorhanden - Umbuchen nicht möglich!"_s},
        {"a listed one invoiced", {u"A2"_s, 0, true, QVariantList{1, 3}},
         u"Es sind Rechnungen für diesen Auftrag geschreiben worden - Umbuchen nicht möglich!"_s},
    };
    const QStringList vorher = dispositionen();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // Without this the boxes of earlier cases would still count, and each case expects exactly
        // one.
        interaction().clear();
        EXPECT_EQ(laufen(f.argumente, [](veauftumbu &) { ADD_FAILURE() << "the form opened"; }), QString());
        EXPECT_EQ(boxes(), QStringList{f.meldung});
    }
    EXPECT_EQ(dispositionen(), vorher);
}

class LesendesUmbuchen : public Veauftumbu {
protected:
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out = Veauftumbu::seeds();
        // Ties the program name to position 40 of the rights string that the test sets.
        out.append({u"glprog"_s, {zeile({{"typ", u"PROG"_s}, {"name", u"VEAUFTUMBU"_s}, {"byte", 40}})}});
        return out;
    }
};

TEST_P(LesendesUmbuchen, WithTheReadRightOnlyNothingMoves)
{
    QString rechte(254, u'2');
    // Index 39 counts from zero and is therefore the 40th character, matching byte 40 in glprog.
    // All other programs keep '2'.
    rechte[39] = u'1';
    env.set(u"rechteprog"_s, rechte);
    laufen({u"A2"_s, 1, false}, [&](veauftumbu &f) {
        EXPECT_EQ(f.nStatus, 1);
        neuerAuftrag(f, u"A1"_s);
        f.Weiter();
        // Weiter() is expected to book nothing here, so the form is left explicitly.
        f.Verlassen();
    });
    EXPECT_EQ(dispositionen(), (QStringList{u"A2/1/5/80"_s, u"A2/2/5/80"_s, u"A2/3/6/80"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Veauftumbu, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);
// GoogleTest binds parameters to one suite, so the derived fixture needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Engines, LesendesUmbuchen,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);

} // namespace
