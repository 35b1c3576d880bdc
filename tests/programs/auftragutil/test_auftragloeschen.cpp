// The deletion of a work order on both engines: what goes with each kind
// (plans with their articles and attachments, the order's own attachments,
// its directory entries, the row, the number back to the pool) and what
// stays, and that a disposition or a failure inside the level leaves every
// row as it was.

#include "tests/programs/bhtest.h"

#include "programs/auftragutil/auftragloeschen.h"

using namespace vz::db;
using vz::test::BhTest;
using namespace Qt::StringLiterals;

namespace {

RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[feld, wert] : werte)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

const QStringList kTabellen{u"auftkopf"_s, u"auftplan"_s, u"auftplar"_s, u"auftanla"_s,
                            u"karb"_s,     u"auftdisp"_s, u"auftkonr"_s};

class AuftragLoeschen : public BhTest {
protected:
    QStringList tabellen() const override { return kTabellen; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // an order of each kind with two plans, an article, the order's own
        // attachments and a plan's, a directory entry and a fixed price, its
        // number taken from the pool (X1 typed by hand); A1 has a disposition
        QList<RowValues> koepfe, plaene, artikel, anlagen, karb, pool;
        for (const char *nr : {"E1", "D1", "B1", "X1", "A1"}) {
            const QString n = QString::fromLatin1(nr);
            koepfe << zeile({{"auft_nr", n}, {"text", n}});
            plaene << zeile({{"auft_nr", n}, {"plan_nr", 1}}) << zeile({{"auft_nr", n}, {"plan_nr", 2}});
            artikel << zeile({{"auft_nr", n}, {"plan_nr", 1}, {"posnr", 1}});
            anlagen << zeile({{"auft_nr", n}, {"plan_nr", 0}}) << zeile({{"auft_nr", n}, {"plan_nr", 1}});
            karb << zeile({{"karb_nr", u"V"_s + n}, {"lv", u"V"_s}, {"auft_nr", n}})
                 << zeile({{"karb_nr", u"F"_s + n}, {"lv", u"F"_s}, {"auft_nr", n}});
            pool << zeile({{"typ", n.left(1)}, {"auft_nr", n}, {"belegt", n == u"X1"_s ? 2 : 1}, {"jahr", 2026},
                           {"katalog", u"STANDARD"_s}});
        }
        speichern(u"auftkopf"_s, koepfe);
        speichern(u"auftplan"_s, plaene);
        speichern(u"auftplar"_s, artikel);
        speichern(u"auftanla"_s, anlagen);
        speichern(u"karb"_s, karb);
        speichern(u"auftkonr"_s, pool);
        speichern(u"auftdisp"_s, {zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 1}})});
    }

    // The stored rows of one order per table, as "table:count" in table
    // order, with the pool's flag (-1: no pool row).
    QString stand(const char *nr)
    {
        QStringList out;
        const Condition wo = Condition::eq(u"auft_nr"_s, QString::fromLatin1(nr));
        for (const QString &t : kTabellen.mid(0, 5))
            out << t + u':' + QString::number(gespeichert(t, u"auft_nr"_s, wo).size());
        const QList<QVariant> belegt = gespeichert(u"auftkonr"_s, u"belegt"_s, wo);
        out << u"belegt:"_s + (belegt.isEmpty() ? u"-1"_s : belegt.front().toString());
        return out.join(u' ');
    }
    // Every stored row of the tables, as text.
    QString alles()
    {
        QString out;
        for (const QString &t : kTabellen) {
            auto r = session().query(Query(u"SELECT * FROM {%1} ORDER BY \"vz_recno\""_s.arg(t)));
            EXPECT_TRUE(r.ok());
            if (r)
                for (const auto &z : r->rows) {
                    out += t;
                    for (const QVariant &v : z)
                        out += u'|' + v.toString();
                    out += u'\n';
                }
        }
        return out;
    }
};

} // namespace

TEST_P(AuftragLoeschen, EachKindTakesItsRowsAndGivesTheNumberBack)
{
    const struct {
        const char *nr;
        const char *art;
        const char *danach;
    } faelle[] = {
        {"E1", "E", "auftkopf:0 auftplan:0 auftplar:0 auftanla:0 karb:1 belegt:0"},
        {"X1", "X", "auftkopf:0 auftplan:0 auftplar:0 auftanla:0 karb:1 belegt:-1"},
        {"D1", "D", "auftkopf:0 auftplan:2 auftplar:1 auftanla:1 karb:1 belegt:0"},
        {"B1", "B", "auftkopf:0 auftplan:2 auftplar:1 auftanla:1 karb:1 belegt:0"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nr);
        const QString vorherA1 = stand("A1");
        const auto e = vz::auftrag::auftragLoeschen(form(), QString::fromLatin1(f.nr), QString::fromLatin1(f.art));
        EXPECT_TRUE(e.geloescht);
        EXPECT_FALSE(e.belegt);
        EXPECT_FALSE(e.fehler.has_value()) << (e.fehler ? e.fehler->text.toStdString() : std::string());
        EXPECT_EQ(stand(f.nr), QString::fromLatin1(f.danach));
        EXPECT_EQ(stand("A1"), vorherA1) << "another order keeps its rows";
    }
    EXPECT_EQ(gespeichert(u"karb"_s, u"karb_nr"_s, Condition::eq(u"lv"_s, u"F"_s)).size(), 5)
        << "fixed prices naming the order stay";
}

TEST_P(AuftragLoeschen, ADispositionOrAFailureInsideLeavesEveryRow)
{
    const QString vorher = alles();
    const struct {
        const char *name;
        const char *nr;
        std::function<Status()> imLevel;
        bool belegt;
    } faelle[] = {
        {"a disposition", "A1", {}, true},
        {"a failure after the rows and the number", "E1", [] { return Status(makeError(1, u"Abbruch"_s)); }, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const auto e = vz::auftrag::auftragLoeschen(form(), QString::fromLatin1(f.nr), u"E"_s, f.imLevel);
        EXPECT_FALSE(e.geloescht);
        EXPECT_EQ(e.belegt, f.belegt);
        EXPECT_EQ(e.fehler.has_value(), !f.belegt);
        EXPECT_EQ(alles(), vorher);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragLoeschen, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
