#pragma once

// A test caller of the quick order entry bezeauft, as a booking form that
// books a team would be: in its session the order headers `auftkopf`
// (table-buffered on `auftkopf_1`), `lobe`, `zkto`, `aart`, the lookups'
// tables `obje`, `stra` (strasse), `orts` (ortsteil), `kost`, `karb`, the working
// cursors of bezeauftArbeitscursorAnlegen, and an object with the properties the dialog reads and
// writes (cZpau_nr1, cZpau_nr2, nPlan_nr, nPlanStatus). It opens the dialog
// by name and answers its result.

#include "forms/auftrag/bezeauft.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QDate>
#include <QObject>

#include <gtest/gtest.h>

namespace vz::test {

class BezeauftAufrufer {
public:
    explicit BezeauftAufrufer(db::Session &s) : m_s(s)
    {
        haupt.setProperty("cZpau_nr1", QString());
        haupt.setProperty("cZpau_nr2", QString());
        haupt.setProperty("nPlan_nr", 0);
        haupt.setProperty("nPlanStatus", 0);
        auto k = s.use(QStringLiteral("auftkopf"), QStringLiteral("auftkopf"),
                             db::CursorOptions::ordered(QStringLiteral("auftkopf_1"), db::Buffering::Table));
        EXPECT_TRUE(k) << (k ? "" : k.error().text.toStdString());
        kopf = k ? *k : nullptr;
        // the master tables the dialog reads through the domain procedures
        // and its lookups
        for (const char *t : {"lobe", "zkto", "aart", "obje", "kost", "karb"})
            EXPECT_TRUE(s.use(QString::fromLatin1(t)));
        EXPECT_TRUE(s.use(QStringLiteral("strasse"), QStringLiteral("stra")));
        EXPECT_TRUE(s.use(QStringLiteral("ortsteil"), QStringLiteral("orts")));
        EXPECT_TRUE(bezeauftArbeitscursorAnlegen(s));
        auft = s.cursor(QStringLiteral("curTempAuft"));
        team = s.cursor(QStringLiteral("curTempTePers"));
        zeitwert = s.cursor(QStringLiteral("curTempZeitwert"));
    }

    // A team member.
    void person(const char *nr, bool buchen)
    {
        EXPECT_TRUE(team->append({{QStringLiteral("pers_nr"), QString::fromLatin1(nr)},
                                  {QStringLiteral("buchen"), buchen}}));
    }
    // A booking line, made the current row.
    void zeile(const db::RowValues &werte) { EXPECT_TRUE(auft->append(werte)); }

    // Opens the dialog: its result, or none when it did not open.
    std::optional<bool> oeffnen(bool neu, const QDate &datum = QDate(2026, 3, 2), bool aendern = false)
    {
        const auto r = kl::oeffneFormWert(QStringLiteral("bezeauft"),
                                          {QVariant::fromValue<QObject *>(&haupt), 1, neu, datum, true, aendern});
        if (!r)
            return std::nullopt;
        return r->toBool();
    }

    QObject haupt;
    db::Cursor *kopf = nullptr;
    db::Cursor *auft = nullptr;
    db::Cursor *team = nullptr;
    db::Cursor *zeitwert = nullptr;

private:
    db::Session &m_s;
};

} // namespace vz::test
