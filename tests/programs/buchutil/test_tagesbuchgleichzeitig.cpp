// The staff day book and a booking writer saving one person's day at once
// from two processes, on both engines: every value once, and the person's
// balance counting what both saved.

#include "tests/programs/mtkinder.h"
#include "tests/programs/mttest.h"

#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/dispositionsschreiber.h"
#include "programs/personaltag/tagesbuch.h"
#include "programs/umgebung/umgebung.h"

#include <unistd.h>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vz::db;
using vz::test::MtTest;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16);
constexpr int kRunden = 6;

// Child 1 is the day book: each round sets P1's day value of 0500 to ten
// minutes more and saves the day (its balance is the sum account of 0500).
// Child 2 is a booking writer: each round saves a new disposition of A1 with
// one hour of P1 and a flexitime balance value of ten minutes on its booking.
int kindTagesbuchOderSchreiber(QTextStream &out)
{
    const vz::test::MtKindArbeitsplatz platz;
    const auto &s = platz.sitzung;
    if (!s)
        return 2;
    const bool tagesbuch = vz::test::mtKindNummer() == 1;
    if (tagesbuch && !ptTabellenOeffnen(*s))
        return 2;
    for (int i = 1; i <= kRunden; ++i) {
        if (tagesbuch) {
            if (!ptEintragSetzen(*s, QStringLiteral("P1"), kTag, QString(), QStringLiteral("0500"), 10.0 * i, QString()))
                return 2;
            PtSpeichern a;
            a.pers_nr = QStringLiteral("P1");
            a.datum = kTag;
            if (!ptTagSpeichern(*s, a)) {
                out << "ERR Tagesbuch\n";
                return 1;
            }
            continue;
        }
        vz::buch::Buchungsentwurf e(*s);
        if (!e.cursorcreate().ok())
            return 2;
        e.modusNeu = true;
        e.maske.cAuft_Nr = QStringLiteral("A1");
        e.maske.dDispDat = kTag;
        if (!e.kopfStagen({{QStringLiteral("auft_nr"), QStringLiteral("A1")}},
                          {{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("dispdat"), kTag}})
                 .ok()
            || !e.hinzufuegen(vz::buch::Staging::Pers, {{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                                                        {QStringLiteral("anzstd"), 1.0}})
                    .ok()
            || !e.hinzufuegen(vz::buch::Staging::Zeitwert,
                              {{QStringLiteral("pers_nr"), QStringLiteral("P1")},
                               {QStringLiteral("datum"), kTag},
                               {QStringLiteral("zkto_nr"), QStringLiteral("GLSALDO")},
                               {QStringLiteral("wert"), 10.0},
                               {QStringLiteral("auft_nr"), vz::buch::buchungsschluessel(QStringLiteral("A1"), 0)}})
                    .ok())
            return 2;
        auto w = e.werte();
        if (!w)
            return 2;
        vz::buch::Schreiboptionen o;
        o.heute = kTag;
        o.userName = QStringLiteral("WS%1").arg(::getpid());
        const vz::buch::Schreibergebnis r = vz::buch::Dispositionsschreiber(s).schreiben(*w, o);
        if (!r.ok) {
            out << "ERR " << r.meldung << '\n';
            return 1;
        }
    }
    out << "fertig\n";
    return 0;
}

[[maybe_unused]] ::testing::Environment *const g_kindRolle = ::testing::AddGlobalTestEnvironment(
    new vz::test::MtKindRolle(QStringLiteral("tagesbuchundschreiber"), kindTagesbuchOderSchreiber));

class PersonaltagGleichzeitig : public MtTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "auftdisp", "auftpers", "auftfuma",
             "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest"});
        return text.constData();
    }
};

// Both save under the person's lock and compute the balance from what is
// stored then: the last to save counts the other's values.
TEST_P(PersonaltagGleichzeitig, TagesbuchUndBuchungsschreiberSpeichernEinePerson)
{
    zeilen("info", {R({{"pvondat", QDate(2026, 3, 1)}})});
    zeilen("pers", {R({{"pers_nr", "P1"}, {"saldo", 999}})});
    zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 1}})});
    zeilen("zkto", {konto("0500", "Überstunden", 2), konto("SALDO", "Saldo"), konto("GLSALDO", "Gleitzeitsaldo")});
    zeilen("zktosumm", {R({{"zkto_nr", "SALDO"}, {"beweg", "+0500"}})});
    vz::test::mtKinderLaufen(QStringLiteral("tagesbuchundschreiber"), 2, engine(), folder());
    EXPECT_EQ(zeilenText("SELECT zkto_nr, COUNT(*), SUM(wert) FROM {zeitwert} WHERE pers_nr = 'P1' GROUP BY zkto_nr "
                         "ORDER BY zkto_nr"),
              (QStringList{QStringLiteral("0500|1|%1").arg(10 * kRunden),
                           QStringLiteral("GLSALDO|%1|%2").arg(kRunden).arg(10 * kRunden),
                           QStringLiteral("SALDO|1|%1").arg(10 * kRunden)}))
        << "one day value each, one flexitime value per booking";
    EXPECT_EQ(zeilenText("SELECT saldo FROM {pers} WHERE pers_nr = 'P1'"), QStringList{QString::number(20 * kRunden)})
        << "the balance holds the day book's and the writer's values";
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp}"), QStringList{QString::number(kRunden)});
}

INSTANTIATE_TEST_SUITE_P(Engines, PersonaltagGleichzeitig, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);

} // namespace
