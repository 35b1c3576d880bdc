#pragma once

// The fixture of the single booking forms' tests (vehicles and machines,
// material): the settings of a booking in March 2026 with today fixed on the
// 12th, the rows both forms' seeds share, the form under test with its
// opening, closing and typed header, fakes entered by name that record their
// arguments, and the rows of a statement as texts.
#include "klassen/buchen/vebuchmaske.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "programs/umgebung/umgebung.h"
#include "tests/forms/buchungsformtest.h"
#include "tests/support/environment.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

namespace vz::test {

// Today in the booking tests.
inline const QDate kTag(2026, 3, 12);

template <class Form>
class Einzelbuchungstest : public Buchungsformtest {
protected:
    // Enters the list part `teil` ("vebuchfuma", "vebucharti") for the mask.
    Einzelbuchungstest(QString teil, std::function<void()> anmelden)
        : m_teil(std::move(teil)), m_anmelden(std::move(anmelden))
    {
    }

    void SetUp() override
    {
        Buchungsformtest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        m_anmelden();
    }

    void TearDown() override
    {
        vz::test::restoreTestClock();
        vz::kl::listenteilAnmelden(m_teil, {});
        if (f) {
            f->done(0);
            f.reset();
        }
        Buchungsformtest::TearDown();
    }

    // The rows both forms' bookings need: customer, works and the
    // installation record, and order B1 (status 1, activity A1, rate kind
    // `wiesatz`, text `text`).
    static QList<vz::db::SeedRows> grundzeilen(int wiesatz, const QString &text)
    {
        return {
            {QStringLiteral("kund"), {zeile({{"kund_nr", QStringLiteral("K0001")}, {"name1", QStringLiteral("Schmidt")}})}},
            {QStringLiteral("firm"), {zeile({{"firm_nr", QStringLiteral("X1")}, {"bez", QStringLiteral("Bauhof")}})}},
            {QStringLiteral("info"), {zeile({{"pvondat", QDate(2026, 3, 1)}})}},
            {QStringLiteral("auftkopf"),
             {zeile({{"auft_nr", QStringLiteral("B1")}, {"status", 1}, {"aart_nr", QStringLiteral("A1")},
                     {"wiesatz", wiesatz}, {"kund_nr", QStringLiteral("K0001")}, {"firm_nr", QStringLiteral("X1")},
                     {"auft_text", text}})}},
        };
    }

    void oeffneForm(const QVariantList &argumente = {})
    {
        f = std::make_unique<Form>(argumente);
        ASSERT_TRUE(oeffnen(*f));
    }
    // Closes the form under test without saving.
    void schliessen()
    {
        f->done(0);
        f.reset();
    }
    // The order and the booking date typed into a new booking's header.
    void auftragTippen(const QString &auftNr = QStringLiteral("B1")) { eintippen(m().oAuftrag->getAuft_Nr->textfeld(), auftNr); }
    void datumTippen(const QDate &datum = kTag)
    {
        eintippen(m().oDatum->getDispDat->getDatum, datum.toString(QStringLiteral("dd.MM.yyyy")));
    }
    vz::kl::vebuchmaske &m() { return *f->oBuchen; }
    QString gezeigt() const { return f->dispositionsschluessel(); }

    // A fake under `name` recording "name(arguments)" and then what `zusatz`
    // gives; it leaves `ergebnis` in ToAwKey.
    void fake(const QString &name, std::function<QString()> zusatz = {}, const QString &ergebnis = {})
    {
        fakes.fake(name, [this, zusatz, ergebnis](const QVariantList &) {
            if (zusatz)
                geoeffnet.last() += zusatz();
            if (!ergebnis.isEmpty())
                ProjektUmgebung().set(QStringLiteral("ToAwKey"), ergebnis);
        });
    }

    std::unique_ptr<Form> f;

private:
    QString m_teil;
    std::function<void()> m_anmelden;
};

} // namespace vz::test
