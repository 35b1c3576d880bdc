// The batch selection of mobile and scanner batches (tostapkoscan) without a
// screen, on both engines: the list with its works, status boxes and count
// decision; every delete (the marked batch, earlier years, a range with and
// without booked batches) leaves no row of a deleted batch behind and the
// rows of other batches in place; the booking date change; the template copy
// with its running backup name, refused while the scan file is locked.

#include "tests/programs/bhtest.h"

#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelnummer.h"
#include "programs/stapelutil/stapelscanauswahl.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace vz::db;
using namespace vz::stap;
using vz::test::gleich;
using vz::test::text;
using namespace Qt::StringLiterals;

namespace {

// Every table a batch's rows stand in.
const QStringList kTabellen = {u"mob_disp"_s,      u"mob_disp_korr"_s, u"mob_pers"_s,  u"mob_pers_korr"_s,
                               u"mob_zeit"_s,      u"mob_zeit_korr"_s, u"mob_fuma"_s,  u"mob_fuma_korr"_s,
                               u"mob_arti"_s,      u"mob_arti_korr"_s, u"mob_korr"_s,  u"mob_opti"_s,
                               u"mob_tour"_s,      u"mob_stapel_korr"_s};

Scanfilter filter(bool geprueft, bool verbucht, bool korrektur, const QString &betrieb = {},
                  std::optional<QStringList> rechte = std::nullopt)
{
    Scanfilter f;
    f.geprueft = geprueft;
    f.verbucht = verbucht;
    f.korrektur = korrektur;
    f.betrieb = betrieb;
    f.rechteFirmen = rechte;
    return f;
}

QDateTime um(int jahr, int stunde)
{
    return QDateTime(QDate(jahr, 3, 16), QTime(stunde, 0));
}

// Batches 5 (K, this year, works W1), 6 (B, last year, W1), 7 (C, last year,
// no works: its person's W2) and 50 (K, this year, W2) of device G1 and user
// anna; each with a row in every table, the staff, vehicle and material rows
// of the capture tied to their line by time stamp only (the forming numbers
// the work lines alone), a booked tour beside an open one.
class Stapelscanauswahl : public vz::test::BhTest {
protected:
    QStringList tabellen() const override { return QStringList{u"mob_scan"_s, u"pers"_s, u"firm"_s} + kTabellen; }
    void SetUp() override
    {
        BhTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        speichern(u"pers"_s, {{{u"pers_nr"_s, u"P2"_s}, {u"ogr3"_s, u"W2"_s}}});
        speichern(u"firm"_s, {{{u"firm_nr"_s, u"W1"_s}, {u"bez"_s, u"Bauhof"_s}},
                               {{u"firm_nr"_s, u"W2"_s}, {u"bez"_s, u"Gärtnerei"_s}}});
        const auto kopf = [](qint64 nr, const char *status, const char *firm, const char *pers, int jahr) {
            return RowValues{{u"stapel"_s, nr},           {u"status"_s, QString::fromLatin1(status)},
                             {u"firm_nr"_s, QString::fromLatin1(firm)}, {u"pers_nr"_s, QString::fromLatin1(pers)},
                             {u"unit_nr"_s, u"G1"_s},     {u"username"_s, u"anna"_s},
                             {u"bez"_s, u"16.03.%1 - Gerät"_s.arg(jahr)}, {u"import_ts"_s, um(jahr, 18)}};
        };
        speichern(u"mob_scan"_s, {kopf(5, "K", "W1", "P1", 2026), kopf(6, "B", "W1", "P1", 2025),
                                   kopf(7, "C", "", "P2", 2025), kopf(50, "K", "W2", "P2", 2026)});
        int stunde = 6;
        for (qint64 nr : {5, 6, 7, 50}) {
            const QDateTime ts = um(2026, ++stunde);
            for (const QString &t : kTabellen) {
                RowValues z{{u"stapel"_s, stapelFeldwert(t, nr)}};
                if (t == u"mob_pers"_s || t == u"mob_fuma"_s || t == u"mob_arti"_s)
                    z = {}; // tied by device, user and time stamp
                if (t.startsWith(u"mob_pers") || t.startsWith(u"mob_fuma") || t.startsWith(u"mob_arti")
                    || t == u"mob_disp"_s)
                    z.insert(u"disp_ts"_s, ts);
                if (t == u"mob_disp"_s || t == u"mob_pers"_s || t == u"mob_fuma"_s || t == u"mob_arti"_s
                    || t == u"mob_zeit"_s) {
                    z.insert(u"unit_nr"_s, u"G1"_s);
                    z.insert(u"username"_s, u"anna"_s);
                }
                speichern(t, {z});
            }
            speichern(u"mob_tour"_s, {{{u"stapel"_s, nr}, {u"status"_s, u"B"_s}}});
        }
        // the stapel text of another batch that contains this one's digits
        speichern(u"mob_stapel_korr"_s, {{{u"stapel"_s, u"000050"_s}}});
    }

    // "table:rows" of batch `nr` in every table (the tied capture rows counted
    // by their time stamp).
    QStringList zeilen(qint64 nr)
    {
        static const QHash<qint64, int> stunde{{5, 7}, {6, 8}, {7, 9}, {50, 10}};
        QStringList out;
        for (const QString &t : kTabellen) {
            qsizetype n = 0;
            if (t == u"mob_pers"_s || t == u"mob_fuma"_s || t == u"mob_arti"_s)
                n = gespeichert(t, u"disp_ts"_s, gleich("disp_ts", um(2026, stunde.value(nr)))).size();
            else if (t == u"mob_stapel_korr"_s) {
                for (const QVariant &v : gespeichert(t, u"stapel"_s))
                    n += stapelAusFeld(v) == nr;
            } else
                n = gespeichert(t, u"stapel"_s, gleich("stapel", stapelFeldwert(t, nr))).size();
            out << u"%1:%2"_s.arg(t).arg(n);
        }
        return out;
    }
    QStringList leer()
    {
        QStringList out;
        for (const QString &t : kTabellen)
            out << u"%1:0"_s.arg(t);
        return out;
    }
    QStringList voll()
    {
        QStringList out;
        for (const QString &t : kTabellen)
            out << u"%1:%2"_s.arg(t).arg(t == u"mob_tour"_s ? 2 : 1);
        return out;
    }
    QList<qint64> koepfe()
    {
        QList<qint64> out;
        for (const QVariant &v : gespeichert(u"mob_scan"_s, u"stapel"_s))
            out << stapelAusFeld(v).value_or(0);
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

// The list: every head by number with its eight cells, a head without works
// taking its person's; the works, the boxes and the user's works filter it;
// the count under the works decides whether the form opens.
TEST_P(Stapelscanauswahl, ListFiltersAndTheCountDecision)
{
    auto k = scankoepfeLesen(form());
    ASSERT_TRUE(k.ok()) << text(k.error());
    ASSERT_EQ(k->size(), 4);
    EXPECT_EQ(scanZellen(k->at(2)).join(u'|').toStdString(),
              "000007|16.03.2025 - Gerät - anna|P2|W2|16.03.2025|G1|Geprüft|20250316180000");

    struct Fall {
        const char *name;
        Scanfilter filter;
        const char *gezeigt;
        int anzahl;
        bool zeigen;
        const char *ergebnis;
    };
    const Fall faelle[] = {
        {"start", filter(true, false, true), "5,7,50", 4, true, ""},
        {"all boxes", filter(true, true, true), "5,6,7,50", 4, true, ""},
        {"works W2", filter(true, false, true, u"W2"_s), "7,50", 2, true, ""},
        {"works W1, booked hidden", filter(true, false, true, u"W1"_s), "5", 2, true, ""},
        {"works W1, open hidden", filter(true, true, false, u"W1"_s), "6", 2, true, ""},
        {"works without batch", filter(true, false, true, u"W9"_s), "", 0, true, ""},
        {"user's works", filter(true, false, true, {}, QStringList{u"W1"_s}), "5", 4, true, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const Scanliste l = scanlisteFiltern(*k, f.filter);
        QStringList nr;
        for (const Scankopf &z : l.gezeigt)
            nr << QString::number(z.stapel);
        EXPECT_EQ(nr.join(u',').toStdString(), f.gezeigt);
        EXPECT_EQ(l.anzahl, f.anzahl);
        const Scanoeffnung o = scanOeffnung(l);
        EXPECT_EQ(o.zeigen, f.zeigen);
        EXPECT_EQ(o.meldung.isEmpty(), f.anzahl != 0);
    }

    // exactly one batch under the works: no form; its number, or 0 when a box hides it
    QList<Scankopf> eins{k->at(1)}; // status B
    EXPECT_EQ(scanOeffnung(scanlisteFiltern(eins, {})).ergebnis.toStdString(), "0");
    EXPECT_FALSE(scanOeffnung(scanlisteFiltern(eins, {})).zeigen);
    EXPECT_EQ(scanOeffnung(scanlisteFiltern(eins, filter(true, true, true))).ergebnis.toStdString(), "6");

    // a user of limited works: the boxes by function right 150
    auto b = scanBetriebe(form(), u"W2\r\nW9"_s, false);
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b->rechteFirmen.has_value());
    EXPECT_EQ(*b->rechteFirmen, QStringList{u"W2"_s});
    EXPECT_FALSE(b->geprueft);
    EXPECT_TRUE(b->korrektur);
    EXPECT_FALSE(scanBetriebe(form(), u"*"_s, true)->rechteFirmen.has_value());
}

// Each delete command takes its batches in one level and leaves no row of
// them in any table (booked tours stay), the other batches untouched, one
// log-book line per batch.
TEST_P(Stapelscanauswahl, DeletesLeaveNoRowOfTheBatchBehind)
{
    // earlier years, only booked: batch 6
    auto vorjahre = scanVorjahre(form(), QDate(2026, 6, 1), false);
    ASSERT_TRUE(vorjahre.ok());
    EXPECT_EQ(*vorjahre, (QList<qint64>{6}));
    EXPECT_EQ(*scanVorjahre(form(), QDate(2026, 6, 1), true), (QList<qint64>{6, 7})) << "by the import's year";
    // a range without booked batches: 5 and 7, not 6
    auto bereich = scanBereich(form(), 5, 7, false);
    ASSERT_TRUE(bereich.ok());
    EXPECT_EQ(*bereich, (QList<qint64>{5, 7}));
    EXPECT_EQ(*scanBereich(form(), 5, 7, true), (QList<qint64>{5, 6, 7}));
    EXPECT_TRUE(scanBereich(form(), 7, 5, true)->isEmpty());

    const auto r = stapelnLoeschen(form(), *bereich, scanLoeschprotokoll);
    ASSERT_TRUE(r.ok) << (r.fehler ? text(*r.fehler) : std::string());
    EXPECT_EQ(koepfe(), (QList<qint64>{6, 50}));
    QStringList ohneTour = leer();
    ohneTour.replaceInStrings(u"mob_tour:0"_s, u"mob_tour:1"_s);
    EXPECT_EQ(zeilen(5), ohneTour) << "the booked tour stays";
    EXPECT_EQ(zeilen(7), ohneTour);
    EXPECT_EQ(zeilen(6), voll());
    QStringList funfzig = voll();
    funfzig.replaceInStrings(u"mob_stapel_korr:1"_s, u"mob_stapel_korr:2"_s);
    EXPECT_EQ(zeilen(50), funfzig);
    const QStringList log = logbuch();
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log.at(log.size() - 2).contains(u"Buchungsstapel 5 gelöscht"_s));
    EXPECT_TRUE(log.last().contains(u"Buchungsstapel 7 gelöscht"_s));
}

// The booking date: refused without a batch, without a date and for a date
// not before today; otherwise the description and the work lines' day.
TEST_P(Stapelscanauswahl, BookingDateChange)
{
    const QDate heute(2026, 3, 20);
    struct Fall {
        std::optional<qint64> stapel;
        QDate neu;
        const char *meldung;
    };
    const Fall faelle[] = {
        {std::nullopt, QDate(2026, 3, 1), "Sie müssen einen Datensatz auswählen!"},
        {5, QDate(), "Sie müssen ein Datum eingeben oder auswählen!"},
        {5, heute, "Sie müssen ein Datum eingeben, das kleiner ist als das Tagesdatum!"},
    };
    for (const Fall &f : faelle) {
        const Scandatum r = scanDatumAendern(form(), f.stapel, f.neu, heute);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.meldung.toStdString(), f.meldung);
    }
    EXPECT_EQ(gespeichert(u"mob_scan"_s, u"bez"_s, gleich("stapel", 5)).value(0).toString().trimmed(),
              u"16.03.2026 - Gerät"_s);

    const Scandatum r = scanDatumAendern(form(), 5, QDate(2026, 3, 14), heute);
    ASSERT_TRUE(r.ok) << (r.fehler ? text(*r.fehler) : std::string());
    EXPECT_EQ(r.bez.toStdString(), "14.03.2026- Gerät - vorher: 16.03.2026");
    EXPECT_EQ(gespeichert(u"mob_scan"_s, u"bez"_s, gleich("stapel", 5)).value(0).toString().trimmed(), r.bez);
    EXPECT_EQ(gespeichert(u"mob_disp"_s, u"dispdat"_s, gleich("stapel", u"000005"_s)).value(0).toDate(), QDate(2026, 3, 14));
    EXPECT_TRUE(logbuch().last().contains(r.bez));
    EXPECT_FALSE(scanDatumAendern(form(), 99, QDate(2026, 3, 14), heute).ok) << "a batch gone: nothing happens";
}

// The template copy: the import file goes to a backup whose name runs on
// when it is taken, the template takes its place; a locked file is refused
// and stays; other installations have no template.
TEST_P(Stapelscanauswahl, TemplateCopyKeepsABackupAndWaitsForTheLock)
{
    const vz::test::TempDir ordner;
    const auto v = scanVorlage(vz::Installation::Orvik);
    ASSERT_TRUE(v.has_value());
    EXPECT_FALSE(scanVorlage(vz::Installation::ZuschlagStundenmaske).has_value());
    ordner.write(v->vorlage, "leer");
    ordner.write(v->datei, "eins");
    const QDate heute(2026, 3, 16);

    auto r = scanVorlageKopieren(ordner.path(), *v, heute);
    ASSERT_TRUE(r.ok) << r.meldung.toStdString();
    EXPECT_EQ(r.sicherung.toStdString(), "SIC_SCAN20260316.DBF");
    ordner.write(v->datei, "zwei");
    r = scanVorlageKopieren(ordner.path(), *v, heute);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.sicherung.toStdString(), "SIC_SCAN20260316_2.DBF");
    const auto inhalt = [&](const QString &name) {
        QFile f(ordner.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    EXPECT_EQ(inhalt(u"SIC_SCAN20260316.DBF"_s), "eins");
    EXPECT_EQ(inhalt(u"SIC_SCAN20260316_2.DBF"_s), "zwei");
    EXPECT_EQ(inhalt(v->datei), "leer");

    // the reader program holds the file's lock
    ordner.write(v->datei, "drei");
    const int fd = ::open(QFile::encodeName(ordner.file(v->datei)).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock lk {};
    lk.l_type = F_WRLCK;
    lk.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lk), 0);
    r = scanVorlageKopieren(ordner.path(), *v, heute);
    ::close(fd);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.meldung.contains(u"ist im Zugriff"_s)) << r.meldung.toStdString();
    EXPECT_TRUE(r.meldung.endsWith(u"Daher kann die Vorlage nicht kopiert werden."_s));
    EXPECT_EQ(inhalt(v->datei), "drei");
    EXPECT_FALSE(QFile::exists(ordner.file(u"SIC_SCAN20260316_3.DBF"_s)));
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapelscanauswahl, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
