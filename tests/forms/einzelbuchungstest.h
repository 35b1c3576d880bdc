#pragma once

// The fixture of the single booking forms' tests (vehicles and machines,
// material): the booking forms' fixture (settings, fakes, the injected
// failure, rows as texts) with today fixed on the 12th, the form under test
// and the list part its mask takes.
#include "klassen/buchen/vebuchmaske.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/clock.h"
#include "programs/umgebung/umgebung.h"
#include "tests/forms/buchungsformtest.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

namespace vz::test {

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
        vz::Clock::reset();
        vz::kl::listenteilAnmelden(m_teil, {});
        if (f) {
            f->done(0);
            f.reset();
        }
        Buchungsformtest::TearDown();
    }

    void oeffneForm(const QVariantList &argumente = {})
    {
        f = std::make_unique<Form>(argumente);
        ASSERT_TRUE(oeffnen(*f));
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
