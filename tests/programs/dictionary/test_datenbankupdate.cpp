// The schema update at start, on both engines: a database at the layout
// before the first step brought to the final version in one run, the version
// rules, refused alterations, bad input, and the rows a new database starts
// with.

#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/db/alter.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/dictionary/listen.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/syreorg/datenbankupdate.h"
#include "programs/umgebung/umgebung.h"
#include "tests/support/dbengine.h"
#include "tests/support/environment.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace vz;
using namespace Qt::StringLiterals;

namespace {

// A change of the current layout that gives an older one: a field left out
// (`angabe` empty), declared otherwise ("C 20"), or named otherwise ("=name").
// A table left out has no field.
struct Vorher {
    const char *tabelle;
    // Null here leaves the whole table out, which is why layout() asks for it before it looks for
    // a field line.
    const char *feld;
    const char *angabe;
};

// The layout before the first step: without what the steps add, the widened
// columns narrower, and the archive column under its old name.
const Vorher kVorDemErstenSchritt[] = {
    {"archdisp", "efesbg", "=efestbg"},
    {"rechkonr", "pruefuser", "C 20"},
    {"jaab", "arbtage1", ""},   {"jaab", "arbtage2", ""},   {"jaab", "stdtag1", ""},     {"jaab", "stdtag2", ""},
    {"fuma", "anztage", ""},    {"fuma", "stdtag", ""},
    {"purl", "minus_u1", ""},   {"purl", "minus_u2", ""},   {"purl", "minus_u3", ""},    {"purl", "minus_dat", ""},
    {"purl", "minuser_nr", ""},
    {"gluser", "deaktiv", ""},
    {"aart", "noweb", ""},      {"aart", "deaktiv", ""},
    {"zkto", "noweb", ""},
    {"auftplan", "hausnr", ""}, {"auftplan", "datplanerl", ""}, {"auftplan", "user_nrerl", ""},
    {"auftplan", "anpers_nr2", ""},
    {"info", "mobmini", ""},    {"info", "aidaimport", ""},
    {"obje", "latitude", ""},   {"obje", "longitude", ""},
    {"abam", "email_rg", ""},   {"abam", "email", "C 50"},  {"abam", "deaktiv", ""},
    {"kund", "email_rg", ""},   {"kund", "email", "C 50"},  {"kund", "deaktiv", ""},
    {"lief", "email", "C 50"},  {"lief", "deaktiv", ""},
    {"rechanla", "art", ""},    {"rechanla", "dateiname", ""}, {"rechanla", "exportpfad", ""},
    {"mob_disp", "tour_nr", ""},
    {"mob_disp_korr", "tour_nr", ""},
    {"rechkonr", "fzow_druck", ""},
    {"hhst", "refkonto_1", ""}, {"hhst", "refkonto_2", ""}, {"hhst", "refkonto_3", ""},  {"hhst", "gueltigdat", ""},
    {"auftarti", "liefbw_nr", ""}, {"auftarti", "liefbw_pos", ""},
    {"auftrech", "rgnr", "C 20"},
    {"zson", "ref_ze", ""},
    {"strasse", "noweb", ""},
    {"rechposi", "kost_nr", "C 10"},
};

// The dictionary of this system with `aenderungen` applied to its files and
// the tags `ohneEindeutig` declared without their unique key.
db::Dictionary layout(const QList<Vorher> &aenderungen, const QStringList &ohneEindeutig = {})
{
    // The .tbl files are read from the program's resources, so the old layout is derived from the
    // current one and follows later changes of the dictionary. Sorting by name gives the sources a
    // fixed order.
    const QDir dir(u":/vazido/dictionary"_s);
    QList<db::DictionarySource> sources;
    for (const QString &name : dir.entryList({u"*.tbl"_s}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QString text = QString::fromUtf8(f.readAll());
        const QString tabelle = name.chopped(4);
        bool weg = false;
        for (const Vorher &a : aenderungen) {
            if (tabelle != QLatin1String(a.tabelle))
                continue;
            // The flag is acted on at the end, where the file is not handed to the parser. The
            // loop goes on, so further changes named for the same table are still looked up,
            // without effect on the result.
            if (!a.feld) {
                weg = true;
                continue;
            }
            // Finds the one line that declares the field and captures its declaration without a
            // trailing # remark. The multiline option lets ^ and $ stand for line ends; without it
            // they would match at the ends of the whole file text.
            const QRegularExpression zeile(
                QStringLiteral("^field\\s+%1\\s+([^#\\n]*?)\\s*(#[^\\n]*)?$").arg(QLatin1String(a.feld)),
                QRegularExpression::MultilineOption);
            const auto m = zeile.match(text);
            // A change that names a field the dictionary does not have fails the test instead of
            // passing unnoticed; otherwise the layout would be the current one and the update
            // would seem to have nothing to do.
            EXPECT_TRUE(m.hasMatch()) << a.tabelle << "." << a.feld;
            if (!m.hasMatch())
                continue;
            const QString angabe = QString::fromUtf8(a.angabe);
            QString neu;
            // A rename keeps the declaration found: "=efestbg" on efesbg gives "field efestbg"
            // followed by the captured type. A new declaration replaces the type and keeps the
            // name. With an empty `angabe` the replacement is empty too, so the field's line
            // disappears.
            if (angabe.startsWith(u'='))
                neu = u"field "_s + angabe.mid(1) + u' ' + m.captured(1);
            else if (!angabe.isEmpty())
                neu = u"field "_s + QLatin1String(a.feld) + u' ' + angabe;
            text.replace(m.capturedStart(), m.capturedLength(), neu);
        }
        // Drops the word unique from the line of the tag and keeps what stands before it. The
        // names are tried on each file, and a name that matches nowhere is not reported here;
        // several of the tests therefore check the tag's flag before the update runs.
        for (const QString &tag : ohneEindeutig) {
            const QRegularExpression zeile(QStringLiteral("^(tag\\s+%1\\s.*?)\\s+unique\\b").arg(tag),
                                           QRegularExpression::MultilineOption);
            text.replace(zeile, u"\\1"_s);
        }
        if (!weg)
            sources.append({name, text});
    }
    // The changed texts go through the normal parser, so an old layout is held to the same grammar
    // as the real dictionary. A parse error fails the test and yields an empty dictionary, as a
    // function with a return value cannot use ASSERT.
    auto d = db::parseDictionary(sources);
    EXPECT_TRUE(d.ok()) << (d.ok() ? "" : d.error().text.toStdString());
    return d.ok() ? *d : db::Dictionary();
}

QList<Vorher> vorDemErstenSchritt()
{
    return QList<Vorher>(std::begin(kVorDemErstenSchritt), std::end(kVorDemErstenSchritt));
}

// Each test lays out a database with erstellen(), fills it through sql() and einfuegen(), runs the
// update with laufen() and reads the outcome from the stored catalogue, the rows, the log book,
// the wait messages and the boxes. The last created folder and m_db belong together; helpers work
// on that pair.
class DatenbankUpdateTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        ui.install();
        warten.install();
        // A box waits for the user, and an open transaction would keep its locks for as long as
        // that takes. Any box shown at such a moment is turned into a test failure, in all tests
        // of this fixture.
        db::installTransactionBoxGuard([](const ui::MessageBox &box) {
            ADD_FAILURE() << "box shown while a transaction level is open: " << box.text.toStdString();
        });
        // The global environment points at a member of the fixture, so TearDown() has to set it
        // back to null before the member is gone.
        setProjektUmgebung(&env);
        // This name starts each log record; logbuch() builds the expected head of a record from it
        // and checks it.
        env.set(u"kennwort"_s, u"ADMIN"_s);
    }
    void TearDown() override
    {
        // The order counts: first the current session is dropped, then the database handle, and
        // last the folders in which the databases lie. Clearing the folders first would pull them
        // away from under an open database.
        db::setCurrentSession(nullptr);
        m_db.reset();
        m_folders.clear();
        setProjektUmgebung(nullptr);
        ui::setBeforeShowHook({});
        // One test moves the fixed clock a day ahead; the next one must start at the usual moment
        // again.
        Clock::setFixed(test::defaultMoment());
    }

    db::Engine engine() const { return GetParam(); }

    // A data folder of its own (the log book's folder) and a database in it
    // laid out as `dictionary` says, with `seeds`.
    void erstellen(const db::Dictionary &dictionary, const QList<db::SeedRows> &seeds = vazidoSeedRows(),
                   int lockWaitMs = 10000)
    {
        // Tests call this several times in a loop. The handle of the previous database goes first;
        // its folder stays in the list until TearDown(), and back() is the current one from here
        // on.
        m_db.reset();
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test. Parameterised tests are called "Name/Engine", so the
        // part before the slash is taken and cut to 20 characters.
        m_folders.push_back(std::make_unique<test::EngineFolder>(
            engine(), QString::fromLatin1(info->name()).section(u'/', 0, 0).left(20)));
        env.set(u"setpath"_s, folder());
        // the database is made with the usual lock wait (other tests share the server); the wait asked for is
        // the update's
        db::DatabaseConfig c = m_folders.back()->config();
        auto db = db::Database::open(c, db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        const db::Status s = db::createDatabase(**db, dictionary, seeds);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        // Gives up the handle used for creating, so that the database is opened afresh with the
        // lock wait of the update and not shared with the creating one.
        db->reset();
        c.lockWaitMs = lockWaitMs;
        auto wieder = db::Database::open(c);
        ASSERT_TRUE(wieder.ok()) << wieder.error().text.toStdString();
        m_db = *wieder;
    }
    QString folder() const { return m_folders.back()->folder(); }
    db::DatabaseConfig config() const { return m_folders.back()->config(); }

    DatenbankUpdateErgebnis laufen()
    {
        // The recorder keeps the wait messages of the whole test. Remembering its length before
        // the run lets warteTexte() answer for the last run alone, which matters where a test runs
        // the update twice or in a loop.
        m_wartenAb = warten.entries().size();
        return DatenbankUpdate(m_db);
    }

    // A statement of the test itself.
    void sql(const QString &text, const QVariantList &werte = {})
    {
        // The session lives for this one statement and ends with the function, so the test holds
        // no cursor or lock of its own when the update wants to alter a table.
        auto s = db::Session::create(m_db);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        auto r = (*s)->execute(db::Query(text, werte));
        ASSERT_TRUE(r.ok()) << text.toStdString() << ": " << r.error().text.toStdString();
    }
    // Appends through a cursor, in a session of its own. A refused row is a fatal failure, but it
    // ends just this helper: the test itself goes on, and its later checks will then fail as well.
    void einfuegen(const QString &tabelle, const QList<db::RowValues> &zeilen)
    {
        auto s = db::Session::create(m_db);
        ASSERT_TRUE(s.ok());
        auto c = (*s)->use(tabelle);
        ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
        for (const db::RowValues &z : zeilen) {
            const db::Status st = (*c)->append(z);
            ASSERT_TRUE(st.ok()) << st.error().text.toStdString();
        }
    }
    // The rows of a query, values as a program holds them.
    QList<QList<QVariant>> zeilen(const QString &text, const QVariantList &werte = {})
    {
        // The helper returns a value, so it cannot use ASSERT; a failure is recorded with EXPECT
        // and answered with an empty list. Callers that index into the rows check their number
        // first.
        auto s = db::Session::create(m_db);
        EXPECT_TRUE(s.ok());
        if (!s.ok())
            return {};
        auto r = (*s)->query(db::Query(text, werte));
        EXPECT_TRUE(r.ok()) << text.toStdString() << ": " << (r.ok() ? "" : r.error().text.toStdString());
        return r.ok() ? r->rows : QList<QList<QVariant>>();
    }
    // Name, layout, list font size and rights position of catalogue entries, by name.
    QStringList drucke(const QStringList &namen)
    {
        // The result is sorted by the catalogue name, not by the order of `namen`, and a name
        // without an entry is simply absent. Expected lists have to be written in that order:
        // STAARTUE comes before STKUNDUE even if it was asked for later.
        QStringList out;
        for (const auto &z : zeilen(u"SELECT \"name\", \"bericht\", \"lbfontsize\", \"byte\" FROM {glprog} ORDER BY \"name\""_s))
            if (namen.contains(z[0].toString().trimmed()))
                out << u"%1 %2 %3 %4"_s.arg(z[0].toString().trimmed(), z[1].toString().trimmed()).arg(z[2].toInt()).arg(z[3].toInt());
        return out;
    }
    // First column of the first row. Without a row the answer is a marker text instead of an
    // invalid value, which would turn into an empty string and pass for an empty field.
    QVariant wert(const QString &text, const QVariantList &werte = {})
    {
        const auto z = zeilen(text, werte);
        return z.isEmpty() ? QVariant(u"<keine Zeile>"_s) : z.front().front();
    }
    // noweb of each time account, by key.
    QMap<QString, bool> noweb()
    {
        QMap<QString, bool> out;
        for (const auto &z : zeilen(u"SELECT \"zkto_nr\", \"noweb\" FROM {zkto}"_s))
            out.insert(z[0].toString().trimmed(), z[1].toBool());
        return out;
    }
    // fzow_druck of each invoice, by kind.
    QMap<QString, bool> fzowDruck()
    {
        QMap<QString, bool> out;
        for (const auto &z : zeilen(u"SELECT \"rgart\", \"fzow_druck\" FROM {rechkonr}"_s))
            out.insert(z[0].toString().trimmed(), z[1].toBool());
        return out;
    }
    // The keys of the report catalogue ("PERSONAL 091").
    QStringList berichte()
    {
        QStringList out;
        for (const auto &z :
             zeilen(u"SELECT \"regr_nr\", \"repo_nr\" FROM {glrepo} ORDER BY \"regr_nr\", \"repo_nr\""_s))
            out.append(z[0].toString().trimmed() + u' ' + z[1].toString().trimmed());
        return out;
    }
    // Reads the layout that the database records about itself, freshly on each call and by value.
    // Two calls around a run therefore give two independent snapshots.
    db::Dictionary katalog()
    {
        auto k = db::readCatalogue(*m_db);
        EXPECT_TRUE(k.ok());
        return k.ok() ? *k : db::Dictionary();
    }
    // The texts of the log book's records, without user, time and date.
    QStringList logbuch() const
    {
        // The file consists of records of 252 bytes, of which the first 250 hold the text in code
        // page 1252. A missing file counts as an empty log, since not each test has written one
        // before it looks.
        QFile f(QDir(folder()).filePath(u"LOGBUCH.BIN"_s));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = f.readAll();
        // The clock is fixed, so the time in the head can be predicted. Moving it by whole days
        // keeps hours and minutes, and records written before the move still match this head.
        const QString kopf = u"ADMIN "_s + Clock::now().toString(u"HH:mm"_s) + u' ';
        QStringList out;
        // The condition asks for a complete record; a shorter rest at the end of the file is not
        // read.
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252) {
            const QString r = db::trimRight(fromCp1252(all.mid(i, 250)));
            EXPECT_TRUE(r.startsWith(kopf)) << r.toStdString();
            out.append(r.mid(kopf.size() + 11)); // "dd.mm.yyyy "
        }
        return out;
    }
    // The log-book lines of the update itself.
    QStringList updateZeilen() const
    {
        QStringList out;
        // Keeps the lines of alterations and of report entries. Lines starting with
        // "Reportgruppe:" and the messages about refused changes do not match; tests that want
        // those read logbuch().
        for (const QString &z : logbuch())
            if (z.startsWith(u"DB-Update: "_s) || z.startsWith(u"Report: "_s))
                out.append(z);
        return out;
    }
    // The wait messages shown, each cleared before the next one.
    QStringList warteTexte() const
    {
        QStringList out;
        // Follows the pairs of show and clear. A second message shown while one still stands, or
        // one left standing at the end of the run, is a failure even if the texts themselves are
        // right.
        bool offen = false;
        for (const auto &e : warten.entries().mid(m_wartenAb)) {
            if (e.kind == ui::RecordingTransientText::Kind::Show) {
                EXPECT_FALSE(offen) << "not cleared before " << e.text.toStdString();
                out.append(e.text);
                offen = true;
            } else if (e.kind == ui::RecordingTransientText::Kind::Clear) {
                offen = false;
            }
        }
        EXPECT_FALSE(offen) << "the last wait message stays";
        return out;
    }
    // All boxes recorded since the last ui.clear(), not those of the last run alone. A test that
    // starts the update again clears them first if it goes on to look at the boxes.
    QStringList meldungen() const
    {
        QStringList out;
        for (const auto &s : ui.shown())
            out.append(s.box.text);
        return out;
    }

    ui::ScriptedInteraction ui;
    ui::RecordingTransientText warten;
    projektumgebung env;
    // Grows by one folder per erstellen(). Declared before m_db, so that on destruction the
    // database handle goes before the folders, the same order that TearDown() keeps.
    std::vector<std::unique_ptr<test::EngineFolder>> m_folders;
    // Shared with the sessions the helpers open and with the update itself, which is handed this
    // pointer.
    std::shared_ptr<db::Database> m_db;
    qsizetype m_wartenAb = 0; // the first wait message of the last run
};

INSTANTIATE_TEST_SUITE_P(Engines, DatenbankUpdateTest, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres),
                         test::engineName);

// Every table and field of the dictionary, declared as the dictionary says,
// and nothing else.
void erwarteLayoutDesVerzeichnisses(const db::Dictionary &ist)
{
    // The number of tables and of fields is compared first, because the loops go through the
    // expected side: a table or field too many in the database would be found by the counts alone.
    // Tags are not looked at here.
    const db::Dictionary &soll = *vazidoDictionary();
    EXPECT_EQ(ist.tables().size(), soll.tables().size());
    for (const db::TableDef &t : soll.tables()) {
        const db::TableDef *gespeichert = ist.table(t.name);
        ASSERT_NE(gespeichert, nullptr) << t.name.toStdString();
        EXPECT_EQ(gespeichert->fields.size(), t.fields.size()) << t.name.toStdString();
        for (const db::FieldDef &f : t.fields) {
            const db::FieldDef *g = gespeichert->field(f.name);
            ASSERT_NE(g, nullptr) << (t.name + u'.' + f.name).toStdString();
            EXPECT_EQ(*g, f) << (t.name + u'.' + f.name).toStdString() << ": " << db::typeCode(g->type).toStdString()
                             << " " << g->width;
        }
    }
}

} // namespace

// ---- the version rules ----------------------------------------------------------------

TEST(Datenversion, ComparesNumberByNumberWithTheBlankVersionLowest)
{
    struct Fall {
        const char *a, *b;
        int erwartet;
    };
    // Parts are compared as numbers: 5.10.000 is above 5.9.600, though as text "1" sorts before
    // "9". A missing part counts as 0, so 5.9 equals 5.9.000 and lies below 5.9.100. The last pair
    // has a first number too large for a signed 64-bit integer and must still be told apart by its
    // second part.
    const Fall faelle[] = {
        {"", "5.9.100", -1},           {"", "", 0},
        {"5.9.100", "5.9.200", -1},    {"5.9.600", "5.9.600", 0},
        {"5.9.600   ", "5.9.600", 0},  {"5.9.307", "5.9.306", 1},
        {"5.10.000", "5.9.600", 1},    {"5.9", "5.9.100", -1},
        {"5.9", "5.9.000", 0},         {"6", "5.9.600", 1},
        {"5.9.0600", "5.9.600", 0},    {"5.9.6000", "5.9.600", 1},
        {"12345678901234567890.1", "12345678901234567890.2", -1},
    };
    for (const Fall &f : faelle) {
        const int r = DatenversionVergleich(QString::fromLatin1(f.a), QString::fromLatin1(f.b));
        // Just the sign of the result is part of the contract, so it is reduced to -1, 0 or 1
        // before comparing. The exchanged call below must give the opposite sign; a comparison
        // that treats its sides differently would fail there.
        EXPECT_EQ((r > 0) - (r < 0), f.erwartet) << '"' << f.a << "\" / \"" << f.b << '"';
        const int umgekehrt = DatenversionVergleich(QString::fromLatin1(f.b), QString::fromLatin1(f.a));
        EXPECT_EQ((umgekehrt > 0) - (umgekehrt < 0), -f.erwartet) << '"' << f.b << "\" / \"" << f.a << '"';
    }
}

TEST(Datenversion, AVersionIsBlankOrNumbersSeparatedByPoints)
{
    // Blanks at the end are allowed because the stored version is a padded text field; an empty
    // version is valid and stands for a database that was never stamped.
    for (const char *ja : {"", "   ", "5.9.600", "5.9.600  ", "6", "5.10.000"})
        EXPECT_TRUE(IstDatenversion(QString::fromLatin1(ja))) << '"' << ja << '"';
    // A blank in front is refused although blanks behind are not. Empty parts ("5..9", "5.9.",
    // ".5"), other separators and letters are refused too, so a damaged entry cannot pass for a
    // low version and start the steps.
    for (const char *nein : {"abc", "5.9.x", " 5.9.600", "5..9", "5.9.", ".5", "5,9,600", "v5.9.600", "5.9.600a"})
        EXPECT_FALSE(IstDatenversion(QString::fromLatin1(nein))) << '"' << nein << '"';
}

// ---- one run from the layout before the first step ------------------------------------

TEST_P(DatenbankUpdateTest, OneRunBringsTheOldLayoutToTheFinalVersionAndASecondRunOnlyRenewsTheDay)
{
    // Nothing is written to info, so its version is still blank and the run takes in the steps
    // from the first one on.
    erstellen(layout(vorDemErstenSchritt()));
    // A fatal assertion inside erstellen() ends that helper alone. Without this check the test
    // would go on with a missing database handle; the same two lines stand after each creation for
    // this reason.
    if (HasFatalFailure())
        return;
    // Written under the old column name: the value 12.5 must be found under efesbg after the
    // rename, which a column dropped and added anew would have lost.
    einfuegen(u"archdisp"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"buchjahr"_s, 2025}, {u"efestbg"_s, 12.5}}});
    // An account of kind 4 is the one the conversion must leave out; the seeded ANWZE and PAUSE
    // are of other kinds and get the flag.
    einfuegen(u"zkto"_s, {{{u"zkto_nr"_s, u"URLAUB"_s}, {u"typ"_s, 4}}});
    // One invoice of each kind the conversion tells apart: E, S and X are to be flagged, A is not.
    einfuegen(u"rechkonr"_s, {{{u"rgnr"_s, 1}, {u"rgart"_s, u"E"_s}},
                              {{u"rgnr"_s, 2}, {u"rgart"_s, u"S"_s}},
                              {{u"rgnr"_s, 3}, {u"rgart"_s, u"X"_s}},
                              {{u"rgnr"_s, 4}, {u"rgart"_s, u"A"_s}}});
    einfuegen(u"abam"_s, {{{u"abam_nr"_s, u"A1"_s}, {u"email"_s, u"amt@example.org"_s}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    // Stamped means that the final version and the day were written to info; changed means that
    // the run altered something. This run does both, while the second one below just stamps.
    EXPECT_TRUE(erg.gestempelt);
    EXPECT_TRUE(erg.geaendert);
    EXPECT_EQ(erg.exitCode(), 0);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(erg.fehlend.isEmpty()) << erg.fehlend.join(u' ').toStdString();
    EXPECT_TRUE(meldungen().isEmpty());

    erwarteLayoutDesVerzeichnisses(katalog());

    // The messages appear in the order of the steps. A table occurs more than once because several
    // versions changed it and each step announces itself: Kunden, for instance, first for email_rg
    // and later for the widening and for deaktiv.
    EXPECT_EQ(warteTexte(), (QStringList{
                                u"Datenbank ARCHDIP wird angepaßt"_s,
                                u"Datenbank Rechnungen wird angepaßt"_s,
                                u"Datenbank Jahresabschluß wird angepaßt"_s,
                                u"Datenbank Fahrzeuge wird angepaßt"_s,
                                u"Datenbank Urlaubsanspruch wird angepaßt"_s,
                                u"Datenbank Benutzer wird angepaßt"_s,
                                u"Datenbank Tätigkeiten wird angepaßt"_s,
                                u"Datenbank Zeitkonten wird angepaßt"_s,
                                u"Datenbank Auftplan wird angepaßt"_s,
                                u"Datenbank Info wird angepaßt"_s,
                                u"Datenbank Objekte wird angepaßt"_s,
                                u"Datenbank Amt/Abteilung wird angepaßt"_s,
                                u"Datenbank Kunden wird angepaßt"_s,
                                u"Datenbank Rechnungsanlagen wird angepaßt"_s,
                                u"Datenbank Mobile Disp wird angepaßt"_s,
                                u"Datenbank Mobile Disp Korrektur wird angepaßt"_s,
                                u"Datenbank Rechnungskopf wird angepaßt"_s,
                                u"Datenbank Haushaltsstellen wird angepaßt"_s,
                                u"Datenbank Rechnungsanlagen wird angepaßt"_s,
                                u"Datenbank Auftplan wird angepaßt"_s,
                                u"Datenbank Auftarti wird angepaßt"_s,
                                u"Datenbank Ämter wird angepaßt"_s,
                                u"Datenbank Kunden wird angepaßt"_s,
                                u"Datenbank Lieferanten wird angepaßt"_s,
                                u"Datenbank Fremdrechnungen wird angepaßt"_s,
                                u"Datenbank Tätigkeiten wird angepaßt"_s,
                                u"Datenbank Ämter wird angepaßt"_s,
                                u"Datenbank Kunden wird angepaßt"_s,
                                u"Datenbank Lieferanten wird angepaßt"_s,
                                u"Datenbank Sondertage wird angepaßt"_s,
                                u"Datenbank Strasse wird angepaßt"_s,
                                u"Datenbank Info wird angepaßt"_s,
                                u"Datenbank Rechnung Position wird angepaßt"_s,
                            }));

    // The log is narrower than the wait messages: here the renamed and widened columns, and also
    // some added ones such as those of jaab, leave no line. Columns added by one step to one table
    // stand together in one statement.
    EXPECT_EQ(logbuch(),
              (QStringList{
                  u"DB-Update: ALTER TABLE fuma ADD COLUMN anztage i ADD COLUMN stdtag n(5,2)"_s,
                  u"DB-Update: ALTER TABLE purl ADD COLUMN minus_u1 i ADD COLUMN minus_u2 i ADD COLUMN minus_u3 i "
                  "ADD COLUMN minus_dat d ADD COLUMN minuser_nr c(10)"_s,
                  u"DB-Update: ALTER TABLE aart ADD COLUMN noweb l"_s,
                  u"DB-Update: ALTER TABLE zkto ADD COLUMN noweb l"_s,
                  u"DB-Update: ALTER TABLE rechanla ADD COLUMN art i"_s,
                  u"DB-Update: ALTER TABLE rechkonr ADD COLUMN fzow_druck l"_s,
                  u"DB-Update: ALTER TABLE hhst ADD COLUMN refkonto_1 c(30) ADD COLUMN refkonto_2 c(30) ADD COLUMN "
                  "refkonto_3 c(30) ADD COLUMN gueltigdat d"_s,
                  u"DB-Update: ALTER TABLE rechanla ADD COLUMN dateiname c(50) ADD COLUMN exportpfad c(200)"_s,
                  u"Report: Buchungsübersicht eingetragen"_s,
                  u"DB-Update: ALTER TABLE aart ADD COLUMN deaktiv l"_s,
                  u"DB-Update: ALTER TABLE abam ADD COLUMN deaktiv l"_s,
                  u"DB-Update: ALTER TABLE kund ADD COLUMN deaktiv l"_s,
                  u"DB-Update: ALTER TABLE lief ADD COLUMN deaktiv l"_s,
                  u"Report: Kennzahl Stand Urlaub/Mehrarbeit eingetragen"_s,
                  u"Report: Stand Urlaub-MEA eingetragen"_s,
              }));

    // the renamed column keeps its values; the widened one its text
    EXPECT_EQ(wert(u"SELECT \"efesbg\" FROM {archdisp}"_s).toDouble(), 12.5);
    // Widening must keep the stored text, so the address is read back unchanged.
    EXPECT_EQ(wert(u"SELECT \"email\" FROM {abam}"_s).toString().trimmed(), u"amt@example.org"_s);
    // the two conversions
    EXPECT_EQ(noweb(), (QMap<QString, bool>{{u"ANWZE"_s, true}, {u"PAUSE"_s, true}, {u"URLAUB"_s, false}}));
    EXPECT_EQ(fzowDruck(), (QMap<QString, bool>{{u"E"_s, true}, {u"S"_s, true}, {u"X"_s, true}, {u"A"_s, false}}));

    // the three report entries
    struct Eintrag {
        QString regr, repo, bez, doform, bericht, parameter;
        bool anzeigen, pdfprint, pdfopen;
        QString praefix;
    };
    // The three entries the update itself adds to the report catalogue, in the order of their log
    // lines. The columns not listed here are expected to be empty or 0.
    const Eintrag eintraege[] = {
        {u"PERSONAL"_s, u"091"_s, u"Buchungsübersicht"_s, u"awpeauft"_s, u"std_dispueb"_s, u"1"_s, true, false, false,
         QString()},
        {u"STKENNZAHL"_s, u"703"_s, u"Stand Urlaub/Mehrarbeit"_s, u"kzzsonmmjj"_s, u"kza_statmo"_s, QString(), true,
         true, true, u"KZAHL_URLMEA"_s},
        // the prefix is cut to the width of pdfpräfix (20)
        {u"PERSONAL"_s, u"051"_s, u"Stand Urlaub / Mehrarbeit"_s, u"awmojo"_s, u"std_mojovor_url"_s, QString(), true,
         true, true, u"StandUrlaubMehrarbei"_s},
    };
    for (const Eintrag &e : eintraege) {
        const auto z = zeilen(u"SELECT \"bez\", \"doform\", \"bericht\", \"parameter\", \"anzeigen\", \"pdfprint\", "
                              "\"pdfopen\", \"pdfpräfix\", \"berichte\", \"pos\" FROM {glrepo} WHERE \"regr_nr\" = ? "
                              "AND \"repo_nr\" = ?"_s,
                              {e.regr, e.repo});
        // Exactly one row: none would mean that the step did not run, two that the entry was added
        // without looking for an existing one.
        ASSERT_EQ(z.size(), 1) << e.regr.toStdString() << ' ' << e.repo.toStdString();
        const auto &r = z.front();
        EXPECT_EQ(r[0].toString().trimmed(), e.bez);
        EXPECT_EQ(r[1].toString().trimmed(), e.doform);
        EXPECT_EQ(r[2].toString().trimmed(), e.bericht);
        EXPECT_EQ(r[3].toString().trimmed(), e.parameter);
        EXPECT_EQ(r[4].toBool(), e.anzeigen);
        EXPECT_EQ(r[5].toBool(), e.pdfprint);
        EXPECT_EQ(r[6].toBool(), e.pdfopen);
        EXPECT_EQ(r[7].toString().trimmed(), e.praefix);
        EXPECT_EQ(r[8].toString(), QString()) << "other columns stay empty";
        EXPECT_EQ(r[9].toInt(), 0);
    }
    // The final version is stamped once at the end of the run; there is one record in info, read
    // here without a condition.
    EXPECT_EQ(wert(u"SELECT \"version\" FROM {info}"_s).toString().trimmed(), u"5.9.600"_s);
    EXPECT_EQ(wert(u"SELECT \"upddat\" FROM {info}"_s).toDate(), Clock::today());

    // ---- the second run, a day later
    const db::Dictionary nachDemErsten = katalog();
    const QStringList berichteNachDemErsten = berichte();
    const QStringList logNachDemErsten = logbuch();
    // Two results of the conversions are turned back by hand. If the second run repeated a
    // conversion, it would set the flags again and the checks below would see it; without this the
    // repetition would leave no trace.
    sql(u"UPDATE {zkto} SET \"noweb\" = ? WHERE \"zkto_nr\" = ?"_s, {false, u"ANWZE"_s});
    sql(u"UPDATE {rechkonr} SET \"fzow_druck\" = ? WHERE \"rgart\" = ?"_s, {false, u"E"_s});
    // A day later, the stored date can show that the second run wrote it. On the same day the
    // check of upddat would pass without any stamping.
    Clock::setFixed(test::defaultMoment().addDays(1));

    const DatenbankUpdateErgebnis zweiter = laufen();
    EXPECT_TRUE(zweiter.weiter);
    EXPECT_TRUE(zweiter.gestempelt);
    EXPECT_FALSE(zweiter.geaendert);
    EXPECT_TRUE(zweiter.meldungen.isEmpty()) << zweiter.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(warteTexte().isEmpty()) << warteTexte().join(u',').toStdString();
    const db::Dictionary nachDemZweiten = katalog();
    for (const db::TableDef &t : nachDemErsten.tables())
        EXPECT_EQ(nachDemZweiten.table(t.name)->fields, t.fields) << t.name.toStdString();
    EXPECT_EQ(berichte(), berichteNachDemErsten);
    // The old lines are compared as well as their number, because the log may just be added to; a
    // rewritten file of the same length would otherwise go unnoticed.
    EXPECT_EQ(logbuch().mid(0, logNachDemErsten.size()), logNachDemErsten);
    EXPECT_EQ(logbuch().size(), logNachDemErsten.size()) << "no alteration and no report line";
    EXPECT_EQ(noweb().value(u"ANWZE"_s), false) << "the conversions ran only in the first run";
    EXPECT_EQ(fzowDruck().value(u"E"_s), false);
    EXPECT_EQ(wert(u"SELECT \"version\" FROM {info}"_s).toString().trimmed(), u"5.9.600"_s);
    EXPECT_EQ(wert(u"SELECT \"upddat\" FROM {info}"_s).toDate(), Clock::today());
}

// ---- which steps a stored version runs ------------------------------------------------

TEST_P(DatenbankUpdateTest, TheStoredVersionDecidesWhichStepsRun)
{
    // The layout is already complete, so no table is altered and what remains visible are the
    // steps that depend on the version alone: two conversions and three report entries.
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    einfuegen(u"zkto"_s, {{{u"zkto_nr"_s, u"URLAUB"_s}, {u"typ"_s, 4}}});
    einfuegen(u"rechkonr"_s, {{{u"rgnr"_s, 1}, {u"rgart"_s, u"E"_s}},
                              {{u"rgnr"_s, 2}, {u"rgart"_s, u"S"_s}},
                              {{u"rgnr"_s, 3}, {u"rgart"_s, u"X"_s}},
                              {{u"rgnr"_s, 4}, {u"rgart"_s, u"A"_s}}});
    const QDate alt(2020, 1, 1);

    // Each flag tells whether one step runs for the stored version. `stempel` is false where the
    // database is newer than this program; then version and date must stay as they are.
    struct Fall {
        const char *version;
        bool zeitkonten;  // conversion 1: noweb on the accounts not of kind 4
        bool rechnungen;  // conversion 2: fzow_druck on E, S and X
        bool bericht091, bericht703, bericht051;
        bool stempel;
    };
    // The rows lie on both sides of each limit. The accounts are still converted at 5.9.200 but
    // not at 5.9.201, the invoices at 5.9.301 but not at 5.9.302, STKENNZAHL 703 is entered at
    // 5.9.400 but not at 5.9.401. PERSONAL 051 comes even at 5.9.600 itself and stops with a newer
    // version.
    const Fall faelle[] = {
        {"", true, true, true, true, true, true},
        {"5.9.100", true, true, true, true, true, true},
        {"5.9.200", true, true, true, true, true, true},
        {"5.9.201", false, true, true, true, true, true},
        {"5.9.301", false, true, true, true, true, true},
        {"5.9.302", false, false, true, true, true, true},
        {"5.9.306", false, false, true, true, true, true},
        {"5.9.307", false, false, false, true, true, true}, // PERSONAL 091 only below 5.9.307
        {"5.9.400", false, false, false, true, true, true},
        {"5.9.401", false, false, false, false, true, true},
        {"5.9.600", false, false, false, false, true, true},
        {"5.9.700", false, false, false, false, false, false}, // a newer release's database
        {"5.10.000", false, false, false, false, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.version);
        // All cases share one database, so the traces of the case before are wiped first: both
        // flags to false, the three report entries deleted, version and date set. A step that does
        // not run then shows by what is still missing.
        sql(u"UPDATE {zkto} SET \"noweb\" = ?"_s, {false});
        sql(u"UPDATE {rechkonr} SET \"fzow_druck\" = ?"_s, {false});
        sql(u"DELETE FROM {glrepo} WHERE (\"regr_nr\" = ? AND \"repo_nr\" IN (?, ?)) OR (\"regr_nr\" = ? AND "
            "\"repo_nr\" = ?)"_s,
            {u"PERSONAL"_s, u"091"_s, u"051"_s, u"STKENNZAHL"_s, u"703"_s});
        sql(u"UPDATE {info} SET \"version\" = ?, \"upddat\" = ?"_s, {QString::fromLatin1(f.version), alt});
        // The log book goes on through all cases; its length now is the point from which the lines
        // of this case are cut out.
        const QStringList logVorher = logbuch();

        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_TRUE(erg.weiter);
        EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
        EXPECT_TRUE(warteTexte().isEmpty()) << "the layout is complete: no alteration";

        EXPECT_EQ(noweb(), (QMap<QString, bool>{{u"ANWZE"_s, f.zeitkonten}, {u"PAUSE"_s, f.zeitkonten},
                                                {u"URLAUB"_s, false}}));
        EXPECT_EQ(fzowDruck(), (QMap<QString, bool>{{u"E"_s, f.rechnungen}, {u"S"_s, f.rechnungen},
                                                    {u"X"_s, f.rechnungen}, {u"A"_s, false}}));
        QStringList erwartet;
        QStringList zeilenErwartet;
        // The two expected lists have different orders. The entries are read sorted by key, so 051
        // stands before 091; the log follows the steps, where 051 comes last. That is why the case
        // is asked about 051 twice.
        if (f.bericht051)
            erwartet.append(u"PERSONAL 051"_s);
        if (f.bericht091) {
            erwartet.append(u"PERSONAL 091"_s);
            zeilenErwartet.append(u"Report: Buchungsübersicht eingetragen"_s);
        }
        if (f.bericht703) {
            erwartet.append(u"STKENNZAHL 703"_s);
            zeilenErwartet.append(u"Report: Kennzahl Stand Urlaub/Mehrarbeit eingetragen"_s);
        }
        if (f.bericht051)
            zeilenErwartet.append(u"Report: Stand Urlaub-MEA eingetragen"_s);
        QStringList neu;
        // The new database brings dozens of entries of its own; just the three the update adds are
        // of interest here.
        for (const QString &b : berichte())
            if (b == u"PERSONAL 051"_s || b == u"PERSONAL 091"_s || b == u"STKENNZAHL 703"_s)
                neu.append(b);
        EXPECT_EQ(neu, erwartet);
        EXPECT_EQ(logbuch().mid(logVorher.size()), zeilenErwartet);
        EXPECT_EQ(erg.gestempelt, f.stempel);
        EXPECT_EQ(wert(u"SELECT \"version\" FROM {info}"_s).toString().trimmed(),
                  f.stempel ? u"5.9.600"_s : QString::fromLatin1(f.version));
        // The old date of 2020 is still there when the database is newer, which proves that the
        // record was not written at all.
        EXPECT_EQ(wert(u"SELECT \"upddat\" FROM {info}"_s).toDate(), f.stempel ? Clock::today() : alt);
    }
}

TEST_P(DatenbankUpdateTest, TheInvoiceFlagIsAddedFromItsVersionOnButSetOnlyBelowIt)
{
    // Adding the column and filling it are separate: the column is added whenever it is missing,
    // its values are set just for a stored version below 5.9.302.
    struct Fall {
        const char *version;
        const char *rgs; // setting rgs_fumawert
        QMap<QString, bool> erwartet;
    };
    // At 5.9.301 the flag is set for E and X in any case and for S if rgs_fumawert is 1. At
    // 5.9.302 the column is added too, but all four invoices keep false.
    const Fall faelle[] = {
        {"5.9.301", "1", {{u"E"_s, true}, {u"S"_s, true}, {u"X"_s, true}, {u"A"_s, false}}},
        {"5.9.301", "0", {{u"E"_s, true}, {u"S"_s, false}, {u"X"_s, true}, {u"A"_s, false}}},
        {"5.9.302", "1", {{u"E"_s, false}, {u"S"_s, false}, {u"X"_s, false}, {u"A"_s, false}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.version) + " rgs_fumawert " + f.rgs);
        // A new database per case, because the column must be missing again and the update never
        // takes one away here.
        erstellen(layout({{"rechkonr", "fzow_druck", ""}}));
        if (HasFatalFailure())
            return;
        einfuegen(u"rechkonr"_s, {{{u"rgnr"_s, 1}, {u"rgart"_s, u"E"_s}},
                                  {{u"rgnr"_s, 2}, {u"rgart"_s, u"S"_s}},
                                  {{u"rgnr"_s, 3}, {u"rgart"_s, u"X"_s}},
                                  {{u"rgnr"_s, 4}, {u"rgart"_s, u"A"_s}}});
        sql(u"UPDATE {info} SET \"version\" = ?"_s, {QString::fromLatin1(f.version)});
        env.set(u"rgs_fumawert"_s, QString::fromLatin1(f.rgs));

        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_TRUE(erg.weiter);
        EXPECT_EQ(warteTexte(), QStringList{u"Datenbank Rechnungskopf wird angepaßt"_s});
        // Just the first line is compared; the report entries of the versions in question follow
        // it in the log.
        EXPECT_EQ(updateZeilen().first(), u"DB-Update: ALTER TABLE rechkonr ADD COLUMN fzow_druck l"_s);
        EXPECT_EQ(fzowDruck(), f.erwartet);
    }
}

// ---- the tests of the present columns -------------------------------------------------

TEST_P(DatenbankUpdateTest, AChangeIsMadeOnlyWhereTheTableNeedsIt)
{
    // One deviation from the current layout per case, with the wait messages it must cause and the
    // fields the update finds missing at its end.
    struct Fall {
        const char *was;
        QList<Vorher> layout;
        QStringList warteTexte;
        int pruefuserBreite; // 0: no such column
        QStringList fehlend;
    };
    // Widening goes one way: C 60 stays, C 40 becomes 50. A column or table that is absent is left
    // alone by the widening step, without a message. In the last two cases one column is in order
    // and its neighbour is not, which a test of the first column alone would overlook.
    const Fall faelle[] = {
        {"pruefuser wider than 50 stays", {{"rechkonr", "pruefuser", "C 60"}}, {}, 60, {}},
        {"pruefuser narrower becomes 50", {{"rechkonr", "pruefuser", "C 40"}},
         {u"Datenbank Rechnungen wird angepaßt"_s}, 50, {}},
        {"without pruefuser the table is left alone", {{"rechkonr", "pruefuser", ""}}, {}, 0,
         {u"rechkonr.pruefuser"_s}},
        {"without the mobile capture tables nothing is said",
         {{"mob_disp", nullptr, nullptr}, {"mob_disp_korr", nullptr, nullptr}}, {}, 50, {}},
        // the width of one column does not stand for the other's
        {"email_rg narrower than email", {{"abam", "email_rg", "C 50"}}, {u"Datenbank Ämter wird angepaßt"_s}, 50, {}},
        {"stdtag there, anztage not", {{"fuma", "anztage", ""}}, {u"Datenbank Fahrzeuge wird angepaßt"_s}, 50, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        erstellen(layout(f.layout));
        if (HasFatalFailure())
            return;
        // The boxes of the case before would otherwise be counted among those of this one.
        ui.clear();
        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_EQ(warteTexte(), f.warteTexte);
        const db::Dictionary k = katalog();
        const db::FieldDef *pruefuser = k.table(u"rechkonr")->field(u"pruefuser");
        EXPECT_EQ(pruefuser ? pruefuser->width : 0, f.pruefuserBreite);
        // A missing field that no step adds is reported by its name, and the program must not go
        // on; tables of the mobile capture are an exception and may be absent without being named.
        EXPECT_EQ(erg.fehlend, f.fehlend);
        EXPECT_EQ(erg.weiter, f.fehlend.isEmpty());
        EXPECT_EQ(erg.exitCode(), f.fehlend.isEmpty() ? 0 : 1);
        if (f.fehlend.isEmpty()) {
            EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
            EXPECT_EQ(k.table(u"abam")->field(u"email_rg")->width, 150);
        } else {
            // One box for the missing field, which names it and says that the program ends.
            ASSERT_EQ(meldungen().size(), 1);
            EXPECT_TRUE(meldungen().front().contains(u"rechkonr.pruefuser"_s)) << meldungen().front().toStdString();
            EXPECT_TRUE(meldungen().front().contains(u"Das Programm wird beendet."_s));
        }
        // Stamped in the failing case too: the steps ran through without a refusal, and the
        // missing field is found by the check of the layout. A refused alteration, in contrast,
        // keeps the stamp away.
        EXPECT_TRUE(erg.gestempelt);
    }
}

TEST_P(DatenbankUpdateTest, AnInstallationWithoutTheYearReadingsReportGetsItOnce)
{
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    // The entry belongs to the rows a new database starts with, so it has to be removed to get the
    // state of an older installation.
    sql(u"DELETE FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s, {u"QFUMA"_s, u"100"_s});
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        // With the final version already stored, the entry cannot come from a step tied to an
        // older version; it must be added because it is missing.
        sql(u"UPDATE {info} SET \"version\" = ?"_s, {u"5.9.600"_s});
        const QStringList logVorher = logbuch();
        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_TRUE(erg.weiter);
        EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
        QStringList neu;
        // Picks the lines by a word of the entry's title, as the first run also logs the other
        // entries it adds.
        for (const QString &z : logbuch().mid(logVorher.size()))
            if (z.contains(u"Betriebsstunden"_s))
                neu << z;
        EXPECT_EQ(neu, lauf == 1 ? QStringList{u"Report: KM / Betriebsstunden Stand Jahr eingetragen"_s} : QStringList())
            << "entered once, never changed";
        const auto zeile = zeilen(u"SELECT \"bez\", \"doform\", \"bericht\", \"anzeigen\", \"pdfprint\" FROM {glrepo} "
                                  "WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                                  {u"QFUMA"_s, u"100"_s});
        // Still one row after the second run. The fields below are read in both rounds, so the
        // second run must leave them as the first one wrote them.
        ASSERT_EQ(zeile.size(), 1);
        EXPECT_EQ(zeile[0][0].toString().trimmed(), u"KM / Betriebsstunden Stand Jahr"_s);
        EXPECT_EQ(zeile[0][1].toString().trimmed(), QString());
        EXPECT_EQ(zeile[0][2].toString().trimmed(), u"std_fumakostkm"_s);
        EXPECT_TRUE(zeile[0][3].toBool());
        EXPECT_FALSE(zeile[0][4].toBool());
    }
}

TEST_P(DatenbankUpdateTest, AnInstallationWithoutThePlanOverviewPrintGetsItOnce)
{
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    // Same procedure as for the year readings' entry: the seeded row is removed, and two runs at
    // the final version must add it once.
    sql(u"DELETE FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s, {u"PLANUNG"_s, u"102"_s});
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        sql(u"UPDATE {info} SET \"version\" = ?"_s, {u"5.9.600"_s});
        const QStringList logVorher = logbuch();
        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_TRUE(erg.weiter);
        QStringList neu;
        for (const QString &z : logbuch().mid(logVorher.size()))
            if (z.contains(u"Planung Übersicht"_s))
                neu << z;
        EXPECT_EQ(neu, lauf == 1 ? QStringList{u"Report: Planung Übersicht eingetragen"_s} : QStringList());
        const auto zeile = zeilen(u"SELECT \"doform\", \"bericht\", \"anzeigen\" FROM {glrepo} "
                                  "WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                                  {u"PLANUNG"_s, u"102"_s});
        ASSERT_EQ(zeile.size(), 1);
        // This entry names a selection form and a layout, while the year readings' entry has a
        // layout alone; both parts must arrive, otherwise the print could be listed but not opened
        // as intended.
        EXPECT_EQ(zeile[0][0].toString().trimmed(), u"awauftplan"_s);
        EXPECT_EQ(zeile[0][1].toString().trimmed(), u"std_auftplanue"_s);
        EXPECT_TRUE(zeile[0][2].toBool());
    }
}

TEST_P(DatenbankUpdateTest, AReportEntryThatExistsIsKept)
{
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    // Two of the update's own numbers are already taken by rows of the installation. The third,
    // PERSONAL 051, is left free to show that the step for it is not held up by the other two.
    einfuegen(u"glrepo"_s, {{{u"regr_nr"_s, u"PERSONAL"_s}, {u"repo_nr"_s, u"091"_s}, {u"bez"_s, u"Eigene Übersicht"_s},
                             {u"doform"_s, u"eigen"_s}},
                            {{u"regr_nr"_s, u"STKENNZAHL"_s},
                             {u"repo_nr"_s, u"703"_s},
                             {u"bez"_s, u"Eigene Kennzahl"_s}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    // The two taken numbers are treated differently: for 091 the log says that the standard number
    // could not be used, for 703 nothing is said. Neither row is overwritten, and neither report
    // is put in under another number.
    EXPECT_EQ(updateZeilen(),
              (QStringList{u"Report: Buchungsübersicht kann nicht unter der _Standardnummer eingetragen werden"_s,
                           u"Report: Stand Urlaub-MEA eingetragen"_s}));
    EXPECT_EQ(wert(u"SELECT \"bez\" FROM {glrepo} WHERE \"repo_nr\" = ?"_s, {u"091"_s}).toString().trimmed(),
              u"Eigene Übersicht"_s);
    EXPECT_EQ(wert(u"SELECT \"doform\" FROM {glrepo} WHERE \"repo_nr\" = ?"_s, {u"091"_s}).toString().trimmed(),
              u"eigen"_s);
    EXPECT_EQ(wert(u"SELECT \"bez\" FROM {glrepo} WHERE \"repo_nr\" = ?"_s, {u"703"_s}).toString().trimmed(),
              u"Eigene Kennzahl"_s);
    // Nine entries of the new database and two more make eleven; a copy of the report entered
    // under another number would raise the count.
    EXPECT_EQ(wert(u"SELECT count(*) FROM {glrepo} WHERE \"regr_nr\" = ?"_s, {u"PERSONAL"_s}).toInt(), 5 + 4 + 2)
        << "021, 82 to 85 and 100 to 103 of the new database, 051 and the own 091";
}

TEST_P(DatenbankUpdateTest, AnOlderCatalogueGetsTheGroupsAndTheEntriesOfTheShippedLayoutsAndKeepsItsOwnRows)
{
    // the catalogue of an installation made before the groups and the layouts' entries were seed rows
    QList<db::SeedRows> seeds = vazidoSeedRows();
    // The seed rows are changed before the database is made. The group table is cut down to a
    // single own row, and the entries of two groups and one further entry are taken out, which
    // leaves a catalogue without them and with entries whose group is missing.
    for (db::SeedRows &t : seeds) {
        if (t.table == u"glregr"_s)
            t.rows = {{{u"regr_nr"_s, u"ARPO"_s}, {u"bez"_s, u"Eigene Aufträge"_s}, {u"byte"_s, 40}}};
        // PERSONAL 84 is removed along with the groups ABF and STAMM, but for another purpose: it
        // must not come back, since just the entries of shipped layouts are completed.
        if (t.table == u"glrepo"_s)
            t.rows.removeIf([](const db::RowValues &z) {
                const QString gruppe = z.value(u"regr_nr"_s).toString();
                const QString nr = z.value(u"repo_nr"_s).toString();
                return gruppe == u"ABF"_s || gruppe == u"STAMM"_s || (gruppe == u"PERSONAL"_s && nr == u"84"_s);
            });
    }
    erstellen(*vazidoDictionary(), seeds);
    if (HasFatalFailure())
        return;
    // An own title on an entry that the update knows; completing the catalogue must not write the
    // standard title over it.
    sql(u"UPDATE {glrepo} SET \"bez\" = ?, \"anzeigen\" = ? WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
        {u"Eigene Karte"_s, true, u"ARPO"_s, u"01"_s});
    // The stored version is the program's own, so of the steps tied to a version just the one for
    // PERSONAL 051 still runs.
    sql(u"UPDATE {info} SET \"version\" = ?"_s, {DatenbankUpdateVersion()});
    const auto gruppen = [this] {
        QStringList out;
        for (const auto &z : zeilen(u"SELECT \"regr_nr\", \"bez\", \"byte\" FROM {glregr} ORDER BY \"regr_nr\""_s))
            out << u"%1 %2 %3"_s.arg(z[0].toString().trimmed(), z[1].toString().trimmed()).arg(z[2].toInt());
        return out;
    };

    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        const qsizetype vorher = logbuch().size();
        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_TRUE(erg.weiter);
        EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
        // ARPO keeps its own title and its rights position 40, the ten other groups are added. A
        // group is therefore recognised by its key, and an existing one is not compared field by
        // field.
        EXPECT_EQ(gruppen(), (QStringList{u"ABF Auftragsübersicht 2"_s, u"ARECH Rechnungen 3"_s,
                                          u"ARPO Eigene Aufträge 40"_s, u"PERSONAL Personal 5"_s, u"PLANUNG Planung 4"_s,
                                          u"QFUMA Fahrzeuge / Maschinen 6"_s, u"QLAGER Lager 7"_s,
                                          u"STAMM Stammdaten 10"_s, u"STATISTIK Statistik 8"_s,
                                          u"STKENNZAHL Kennzahlen 9"_s, u"SYSTEM System 11"_s}))
            << "the group there kept as it is";
        // Samples of the entries put back, from both groups that were emptied.
        const QStringList b = berichte();
        for (const char *neu : {"ABF 01", "ABF 100", "STAMM 10", "STAMM 15"})
            EXPECT_TRUE(b.contains(QString::fromLatin1(neu))) << neu;
        EXPECT_FALSE(b.contains(u"PERSONAL 84"_s)) << "an entry of a layout not shipped is not put back";
        EXPECT_EQ(wert(u"SELECT \"bez\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                       {u"ARPO"_s, u"01"_s})
                      .toString()
                      .trimmed(),
                  u"Eigene Karte"_s);
        const QStringList neu = logbuch().mid(vorher);
        if (lauf == 1) {
            EXPECT_TRUE(erg.geaendert);
            // Fixes the order of the log: first the version's step, then the groups, then the
            // entries. The groups have to come first so that an entry never names a group that is
            // not there yet.
            QStringList erwartet{u"Report: Stand Urlaub-MEA eingetragen"_s}; // the version's own step
            for (const char *g : {"Auftragsübersicht", "Rechnungen", "Planung", "Personal", "Fahrzeuge / Maschinen",
                                  "Lager", "Statistik", "Kennzahlen", "Stammdaten", "System"})
                erwartet << u"Reportgruppe: %1 eingetragen"_s.arg(QString::fromUtf8(g));
            for (const char *r : {"Auftragskarte", "Auftragsübersicht", "Kunden", "Lieferanten", "Ämter",
                                  "Tätigkeiten", "Festpreise / LV", "Auftrag / Objekt - LV"})
                erwartet << u"Report: %1 eingetragen"_s.arg(QString::fromUtf8(r));
            EXPECT_EQ(neu, erwartet);
        } else {
            EXPECT_EQ(neu, QStringList()) << "nothing added twice";
        }
    }
}

TEST_P(DatenbankUpdateTest, TheMasterListsGetTheirPrintLayoutWhereTheCatalogueEntryHasNone)
{
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    // Six entries in three states: without a layout, so that it must be filled in; with an own
    // layout and font size 9, which must stay; and the batch overview, which has a rights position
    // to keep.
    sql(u"UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"name\" = ?"_s, {QString(), 0, u"STKUNDUE"_s});
    sql(u"UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"name\" = ?"_s, {u"eigen"_s, 9, u"STLIEFUE"_s});
    sql(u"UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"name\" = ?"_s, {QString(), 0, u"STAARTUE"_s});
    sql(u"UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"name\" = ?"_s, {QString(), 0, u"VEPERSUE"_s});
    sql(u"UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"name\" = ?"_s, {QString(), 0, u"VEFUMAUE"_s});
    sql(u"UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"name\" = ?"_s, {QString(), 0, u"MOBSTAPUE"_s});

    EXPECT_TRUE(laufen().weiter);
    // The layout is entered, the list font size stays 0: unlike the master lists, this entry gets
    // no size of 10. The position 86 shows that the row was changed and not replaced.
    EXPECT_EQ(drucke({u"MOBSTAPUE"_s}), QStringList{u"MOBSTAPUE std_uemobstap 0 86"_s})
        << "the batch overview's print; its rights position stays";
    // Where a layout was missing, name and font size are entered together. STLIEFUE had both and
    // keeps "eigen" with 9, so an existing layout also guards the size.
    EXPECT_EQ(drucke({u"STKUNDUE"_s, u"STLIEFUE"_s, u"STAARTUE"_s, u"VEPERSUE"_s, u"VEFUMAUE"_s}),
              (QStringList{u"STAARTUE std_ueaart 10 0"_s, u"STKUNDUE std_uestkund 10 0"_s, u"STLIEFUE eigen 9 0"_s,
                           u"VEFUMAUE std_uefuma 10 0"_s, u"VEPERSUE std_uepers 10 0"_s}))
        << "an own layout is kept";
}

// ---- another workstation holds a table ------------------------------------------------

TEST_P(DatenbankUpdateTest, AnAlterationRefusedWhileAnotherWorkstationHoldsTheTableIsReportedAndTriedAgain)
{
    // The lock wait is cut to 200 ms, because the update must run into the held lock and give up;
    // with the usual 10 seconds each refused attempt would hold up the test that long.
    erstellen(layout({{"fuma", "anztage", ""}, {"fuma", "stdtag", ""}}), vazidoSeedRows(), 200);
    if (HasFatalFailure())
        return;
    const QString name = u"vz_andererPlatz"_s;
    {
        // The other workstation is a bare Qt connection, outside the program's own database layer.
        // It lives in this block so that its handles are gone before removeDatabase(), which must
        // not find the connection in use.
        QSqlDatabase other;
        if (engine() == db::Engine::Postgres) {
            other = test::openPgConnection(name);
            QSqlQuery q(other);
            // The tests share one server and each database has a schema of its own; without this
            // path "fuma" would not be looked up in the schema of this test.
            ASSERT_TRUE(q.exec(u"SET search_path = %1"_s.arg(m_db->driver().schema())));
            ASSERT_TRUE(q.exec(u"BEGIN"_s));
            // Reading within an open transaction is enough: PostgreSQL keeps the share lock on the
            // table until the transaction ends, and ALTER TABLE needs an exclusive one.
            ASSERT_TRUE(q.exec(u"SELECT count(*) FROM \"fuma\""_s)) << q.lastError().text().toStdString();
        } else {
            other = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            other.setDatabaseName(QDir(folder()).filePath(u"vazido.db"_s));
            ASSERT_TRUE(other.open());
            QSqlQuery q(other);
            // SQLite has no lock for a single table. An immediate transaction takes the write lock
            // of the whole file, so others can still read but not change anything.
            ASSERT_TRUE(q.exec(u"BEGIN IMMEDIATE"_s)) << q.lastError().text().toStdString();
        }

        // The program must not go on, because the fields it needs are missing, and must not be
        // stamped, because the next start has to try the step again.
        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_FALSE(erg.weiter);
        EXPECT_FALSE(erg.gestempelt);
        EXPECT_EQ(erg.exitCode(), 1);
        // Missing fields are named in the order of the dictionary, whereas the refused statement
        // lists anztage before stdtag; the two lists come from different sources.
        EXPECT_EQ(erg.fehlend, (QStringList{u"fuma.stdtag"_s, u"fuma.anztage"_s})) << "in the order of the dictionary";
        ASSERT_FALSE(erg.meldungen.isEmpty());
        // The first message names the table, the statement and what happens next. It has to be the
        // first, as the summary of the missing fields is a consequence of it and stands last.
        EXPECT_EQ(erg.meldungen.front(),
                  u"Die Tabelle fuma wird an einem anderen Arbeitsplatz verwendet und kann nicht angepasst werden "
                  "(ALTER TABLE fuma ADD COLUMN anztage i ADD COLUMN stdtag n(5,2)). Die Anpassung wird beim "
                  "nächsten Programmstart wiederholt."_s);
        EXPECT_TRUE(erg.meldungen.back().contains(u"fuma.anztage"_s)) << erg.meldungen.back().toStdString();
        EXPECT_EQ(meldungen(), erg.meldungen);
        EXPECT_EQ(warteTexte().first(), u"Datenbank Fahrzeuge wird angepaßt"_s);
        // An alteration is logged when it was made. A line for the refused one would claim a
        // column that is not there; the refusal has its own record below.
        for (const QString &z : updateZeilen())
            EXPECT_FALSE(z.startsWith(u"DB-Update:"_s)) << z.toStdString();
        EXPECT_TRUE(logbuch().contains(erg.meldungen.front())) << "the refusal is in the log book";

        QSqlQuery q(other);
        // Ends the transaction and with it the lock. The query is finished and the connection
        // closed before the block ends, so nothing refers to the connection when it is removed.
        EXPECT_TRUE(q.exec(u"ROLLBACK"_s));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    EXPECT_EQ(wert(u"SELECT \"version\" FROM {info}"_s).toString().trimmed(), QString()) << "not stamped";
    // Checked after the lock is gone: the refused alteration left no part of the columns behind.
    EXPECT_FALSE(katalog().table(u"fuma")->field(u"anztage"));

    // The second start finds the table free and makes the same alteration. Nothing was remembered
    // from the first attempt; the missing columns and the old version are reason enough.
    ui.clear();
    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.gestempelt);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(
        updateZeilen().contains(u"DB-Update: ALTER TABLE fuma ADD COLUMN anztage i ADD COLUMN stdtag n(5,2)"_s));
    EXPECT_TRUE(katalog().table(u"fuma")->field(u"anztage"));
    EXPECT_EQ(wert(u"SELECT \"version\" FROM {info}"_s).toString().trimmed(), u"5.9.600"_s);
}

// ---- bad input ------------------------------------------------------------------------

TEST_P(DatenbankUpdateTest, BadInputIsReportedAndNothingIsAltered)
{
    // Each case is one state of info that the update cannot interpret, with the exact message. The
    // null version stands for a table without any record.
    struct Fall {
        const char *was;
        const char *version; // nullptr: no installation record
        QString meldung;
    };
    const Fall faelle[] = {
        {"no installation record", nullptr,
         u"Die Tabelle info enthält keinen Datensatz der Installation. Die Datenbank wird nicht angepasst, das "
         "Programm wird beendet."_s},
        {"a text", "abc",
         u"Die Datenversion „abc“ in der Tabelle info ist keine Versionsnummer. Die Datenbank wird nicht angepasst, "
         "das Programm wird beendet."_s},
        {"a letter in it", "5.9.x",
         u"Die Datenversion „5.9.x“ in der Tabelle info ist keine Versionsnummer. Die Datenbank wird nicht "
         "angepasst, das Programm wird beendet."_s},
        {"a blank in front", " 5.9.100",
         u"Die Datenversion „ 5.9.100“ in der Tabelle info ist keine Versionsnummer. Die Datenbank wird nicht "
         "angepasst, das Programm wird beendet."_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The oldest layout is used so that nearly each step would have something to do; if any
        // ran before the check of the version, the comparison of the fields would show it.
        erstellen(layout(vorDemErstenSchritt()));
        if (HasFatalFailure())
            return;
        if (f.version)
            sql(u"UPDATE {info} SET \"version\" = ?"_s, {QString::fromLatin1(f.version)});
        else
            sql(u"DELETE FROM {info}"_s);
        const db::Dictionary vorher = katalog();
        // Drops boxes of the case before, so that exactly one message is expected per case.
        ui.clear();

        const DatenbankUpdateErgebnis erg = laufen();
        EXPECT_FALSE(erg.weiter);
        EXPECT_EQ(erg.exitCode(), 1);
        EXPECT_FALSE(erg.gestempelt);
        // The same text is returned to the caller and shown in a box, and it is the only one: with
        // an unreadable version no further check is made or reported.
        EXPECT_EQ(erg.meldungen, QStringList{f.meldung});
        EXPECT_EQ(meldungen(), QStringList{f.meldung});
        EXPECT_TRUE(warteTexte().isEmpty());
        EXPECT_TRUE(updateZeilen().isEmpty()) << updateZeilen().join(u'\n').toStdString();
        const db::Dictionary nachher = katalog();
        for (const db::TableDef &t : vorher.tables())
            EXPECT_EQ(nachher.table(t.name)->fields, t.fields) << t.name.toStdString();
        EXPECT_EQ(berichte().size(), 52) << "no report entry added";
        if (f.version) {
            // Just the padding on the right is cut. Trimming both sides would drop the leading
            // blank of the last case, which is the very thing it is about.
            EXPECT_EQ(db::trimRight(wert(u"SELECT \"version\" FROM {info}"_s).toString()),
                      QString::fromLatin1(f.version));
        }
    }
}

TEST_P(DatenbankUpdateTest, ADataFolderThatDoesNotExistOrHoldsNoDatabaseIsReported)
{
    VAZIDO_REQUIRE_ENGINE(engine());
    // A folder without a database in it; erstellen() is not used, so m_db stays null and the
    // update is called with a configuration instead of an open database.
    m_folders.push_back(std::make_unique<test::EngineFolder>(engine(), u"ohne"_s));
    env.set(u"setpath"_s, folder());

    // The rest of the configuration stays valid, so the refusal can be due to the folder alone, on
    // both engines.
    db::DatabaseConfig fehlt = config();
    fehlt.dataFolder = QDir(folder()).filePath(u"fehlt"_s);
    DatenbankUpdateErgebnis erg = DatenbankUpdate(fehlt);
    EXPECT_FALSE(erg.weiter);
    EXPECT_EQ(erg.exitCode(), 1);
    // The message contains the path as configured, which tells the user which setting to look at.
    EXPECT_EQ(erg.meldungen, QStringList{u"Das Datenverzeichnis %1 ist nicht vorhanden. Die Datenbank wird nicht "
                                         "angepasst, das Programm wird beendet."_s.arg(fehlt.dataFolder)});
    EXPECT_FALSE(QFileInfo::exists(fehlt.dataFolder)) << "nothing is made there";

    // the folder is there, the database is not
    ui.clear();
    erg = DatenbankUpdate(config());
    EXPECT_FALSE(erg.weiter);
    // The wording comes partly from the engine, so just the number of messages and the box are
    // compared.
    ASSERT_EQ(erg.meldungen.size(), 1);
    EXPECT_EQ(meldungen(), erg.meldungen);
    // Opening must not create a database: an empty file here would look like an installation at
    // the next start.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath(u"vazido.db"_s)));
}

// ---- the rows a new database starts with ----------------------------------------------

TEST_P(DatenbankUpdateTest, ANewDatabaseStartsWithTheCatalogueRowsAndItsFirstRunAddsTheUpdatesOwn)
{
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(berichte().size(), 52);
    // Looks for entries whose group does not exist. Such an entry would belong to no group of the
    // catalogue, and the count names the fault better than a comparison of two lists.
    EXPECT_EQ(wert(u"SELECT count(*) FROM {glrepo} r WHERE NOT EXISTS (SELECT 1 FROM {glregr} g WHERE "
                   "g.\"regr_nr\" = r.\"regr_nr\")"_s)
                  .toInt(),
              0)
        << "every group an entry names is a group";
    // The layouts are files such as std_uepers.frx; cutting off the last four characters gives the
    // name the catalogue uses. Upper and lower case do not count.
    for (const QString &liste : vazidoListen())
        EXPECT_GE(wert(u"SELECT count(*) FROM {glrepo} WHERE lower(\"bericht\") = ?"_s, {liste.chopped(4).toLower()})
                      .toInt(),
                  1)
            << "an entry names the shipped layout " << liste.toStdString();
    EXPECT_EQ(wert(u"SELECT \"bericht\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                   {u"QLAGER"_s, u"130"_s})
                  .toString()
                  .trimmed(),
              u"std_artiau"_s)
        << "the rent delivery note the material booking prints";
    EXPECT_EQ(wert(u"SELECT \"doform\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s, {u"ARPO"_s, u"110"_s})
                  .toString()
                  .trimmed(),
              u"awauftobje"_s)
        << "the objects of an order";
    EXPECT_EQ(wert(u"SELECT \"doform\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s, {u"ARPO"_s, u"01"_s})
                  .toString()
                  .trimmed(),
              u"awauftkart"_s)
        << "the order card's print";
    EXPECT_EQ(wert(u"SELECT \"bericht\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s, {u"QFUMA"_s, u"100"_s})
                  .toString()
                  .trimmed(),
              u"std_fumakostkm"_s)
        << "the year readings' print";
    // One entry can offer several layouts: name and title are separated by a semicolon, the
    // layouts by a carriage return. The text is compared untrimmed, since the blank after the
    // first semicolon is part of it.
    EXPECT_EQ(wert(u"SELECT \"berichte\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                   {u"ARPO"_s, u"105"_s})
                  .toString(),
              u"std_bhauanueb; Anfragenübersicht\rstd_bhauanstat;Anfragenstatistik (Tage)"_s);
    EXPECT_EQ(wert(u"SELECT \"berichte\" FROM {glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                   {u"STATISTIK"_s, u"31"_s})
                  .toString(),
              u"std_kostgrup;2GW\rstd_aartgrupdeta;3GW"_s);
    // An entry with all its options set, as a sample for the flags and for a prefix that fits into
    // its column uncut.
    const auto qfuma = zeilen(u"SELECT \"parameter\", \"anzeigen\", \"pdfprint\", \"pdfopen\", \"pdfpräfix\" FROM "
                              "{glrepo} WHERE \"regr_nr\" = ? AND \"repo_nr\" = ?"_s,
                              {u"QFUMA"_s, u"010"_s});
    ASSERT_EQ(qfuma.size(), 1);
    EXPECT_EQ(qfuma[0][0].toString().trimmed(), u"NURLIEF"_s);
    EXPECT_TRUE(qfuma[0][1].toBool() && qfuma[0][2].toBool() && qfuma[0][3].toBool());
    EXPECT_EQ(qfuma[0][4].toString().trimmed(), u"FUMA_RGLIEFERANTEN"_s);

    const auto prog = zeilen(u"SELECT \"bez\", \"byte\", \"anzeige\", \"bericht\" FROM {glprog} WHERE \"typ\" = ? AND "
                             "\"name\" = ?"_s,
                             {u"PROG"_s, u"VEAUFTRECH"_s});
    ASSERT_EQ(prog.size(), 1);
    EXPECT_EQ(prog[0][0].toString().trimmed(), u"Fremdrechnungen Übersicht"_s);
    EXPECT_EQ(prog[0][1].toInt(), 23);
    EXPECT_EQ(prog[0][2].toInt(), 209);
    EXPECT_EQ(prog[0][3].toString().trimmed(), u"std_ueauftrech"_s);
    const auto kurz = zeilen(u"SELECT \"bez\", \"byte\", \"anzeige\" FROM {glprog} WHERE \"typ\" = ? AND \"name\" = ?"_s,
                             {u"PROG"_s, u"BEPLANKOST"_s});
    ASSERT_EQ(kurz.size(), 1);
    EXPECT_EQ(kurz[0][0].toString().trimmed(), u"PL: Planung Auftrag (KURZ)"_s);
    EXPECT_EQ(kurz[0][1].toInt(), 93);
    EXPECT_EQ(kurz[0][2].toInt(), 1021);
    // The whole number guards against entries lost or doubled; the samples around it look at
    // single rows.
    EXPECT_EQ(wert(u"SELECT count(*) FROM {glprog}"_s).toInt(), 36);
    // The rights position is a number that other parts rely on, so it is compared by name for each
    // planning form; two forms exchanged would not change any count.
    for (const auto &[name, byte] : {std::pair{u"VEPLANAART"_s, 97}, std::pair{u"VEPLANARTI"_s, 98},
                                     std::pair{u"VEPLANJAHR"_s, 99}, std::pair{u"STPLANPRO"_s, 100},
                                     std::pair{u"VEAUFTPLTE"_s, 101}, std::pair{u"VEPLANUE"_s, 94}})
        EXPECT_EQ(wert(u"SELECT \"byte\" FROM {glprog} WHERE \"typ\" = ? AND \"name\" = ?"_s, {u"PROG"_s, name}).toInt(),
                  byte)
            << name.toStdString() << ": the planning forms' rights";
    // The expected list is in the order of the names, as drucke() sorts them. Position 0 means
    // that no right is attached to these overviews.
    EXPECT_EQ(drucke({u"STKUNDUE"_s, u"STLIEFUE"_s, u"STABAMUE"_s, u"STAARTUE"_s, u"VEPERSUE"_s, u"VEFUMAUE"_s,
                      u"VEAUFTUE"_s, u"VEARTIUE"_s}),
              (QStringList{u"STAARTUE std_ueaart 10 0"_s, u"STABAMUE std_ueabam 10 0"_s, u"STKUNDUE std_uestkund 10 0"_s,
                           u"STLIEFUE std_uestlief 10 0"_s, u"VEARTIUE std_ueartiue 10 0"_s, u"VEAUFTUE std_ueauftkopf 10 0"_s,
                           u"VEFUMAUE std_uefuma 10 0"_s, u"VEPERSUE std_uepers 10 0"_s}))
        << "the master lists' prints, without a rights position";
    EXPECT_EQ(wert(u"SELECT count(*) FROM {glprog} WHERE \"typ\" = ?"_s, {u"FUNK"_s}).toInt(), 7);

    // One row each of three small tables, read to see that their seed rows arrived with the
    // special characters and numbers intact.
    EXPECT_EQ(wert(u"SELECT \"bez\" FROM {stat} WHERE \"stat_nr\" = ?"_s, {u"PREIS"_s}).toString().trimmed(),
              u"PA zurückgemeldet"_s);
    EXPECT_EQ(wert(u"SELECT \"bez\" FROM {artieinh} WHERE \"artieinh_nr\" = ?"_s, {99}).toString().trimmed(),
              u"pro DG"_s);
    EXPECT_EQ(wert(u"SELECT \"bez\" FROM {tebagrup} WHERE \"tebagrup_nr\" = ?"_s, {u"ANGEBOT"_s}).toString().trimmed(),
              u"Angebot"_s);

    // the pause account applies on working days only, attendance on every day
    const auto konten = zeilen(u"SELECT \"zkto_nr\", \"kbez\", \"typ\", \"format1\", \"format2\", \"giltammo\", "
                               "\"giltamfr\", \"giltamsa\", \"giltamso\", \"giltamfe\" FROM {zkto} ORDER BY "
                               "\"zkto_nr\""_s);
    ASSERT_EQ(konten.size(), 2);
    EXPECT_EQ(konten[0][0].toString().trimmed(), u"ANWZE"_s);
    EXPECT_EQ(konten[0][4].toInt(), 2);
    // The columns 5 to 9 are the flags for Monday, Friday, Saturday, Sunday and holidays, in the
    // order of the query.
    for (int i = 5; i < 10; ++i)
        EXPECT_TRUE(konten[0][i].toBool()) << i;
    EXPECT_EQ(konten[1][0].toString().trimmed(), u"PAUSE"_s);
    EXPECT_EQ(konten[1][1].toString().trimmed(), u"Pause"_s);
    EXPECT_EQ(konten[1][2].toInt(), 1);
    EXPECT_EQ(konten[1][3].toInt(), 1);
    EXPECT_EQ(konten[1][4].toInt(), 3);
    EXPECT_TRUE(konten[1][5].toBool() && konten[1][6].toBool());
    EXPECT_FALSE(konten[1][7].toBool() || konten[1][8].toBool() || konten[1][9].toBool());

    // the masks of the quick-entry form
    const auto masken = zeilen(u"SELECT \"mask_nr\", \"aktiv\", \"mini\" FROM {mast} WHERE \"mast_nr\" = ? ORDER BY "
                               "\"mask_nr\""_s,
                               {u"VEAUFTFF"_s});
    ASSERT_EQ(masken.size(), 9);
    // Eight masks and a last one with the number 99; sorted by number, mask 7 is found at index 6
    // and mask 8 at index 7, as used below.
    EXPECT_EQ(masken[8][0].toInt(), 99);
    for (const auto &m : masken) {
        EXPECT_TRUE(m[1].toBool());
        // The control text is one field with lines ended by a carriage return. Because the last
        // line ends with one too, splitting gives an empty piece at the end, which the check of
        // back() relies on.
        const QStringList z = m[2].toString().split(u'\r');
        ASSERT_GE(z.size(), 7);
        EXPECT_EQ(z[0], u";***** 1.Spalte = Typ Maske=Maskensteuerung,Liste=Listenaufbau,Andere = wie in anderen "
                        "Ini´s*****"_s);
        EXPECT_EQ(z[5], u";***** 6.Spalte = Pflichtfeld *****"_s);
        EXPECT_EQ(z.back(), QString()) << "every line ends with CR";
        const int nr = m[0].toInt();
        // Six remark lines and the empty last piece make 7; what is beyond that are control lines.
        // Mask 7 has 13 of them and mask 8 has 12, so their texts split into 20 and 19 pieces; the
        // other masks hold just the remarks.
        EXPECT_EQ(z.size() - 7, nr == 7 ? 13 : nr == 8 ? 12 : 0) << nr;
    }
    // The control lines start at index 6, after the remarks. With 13 lines the last one of mask 7
    // is at 6 + 13 - 1 = 18.
    const QStringList m7 = masken[6][2].toString().split(u'\r');
    const QStringList m8 = masken[7][2].toString().split(u'\r');
    EXPECT_EQ(m7[6], u"MASKE;getZeitVon;1;1;1;0"_s);
    EXPECT_EQ(m7[8], u"MASKE;getPause;1;1;0;0"_s);
    EXPECT_EQ(m7[18], u"MASKE;labFZG1234;1;1;0;1"_s);
    EXPECT_EQ(m8[8], u"MASKE;getObje_Nr;1;1;0;1"_s);
    // The pause is asked for in mask 7 and must be missing from mask 8.
    EXPECT_FALSE(masken[7][2].toString().contains(u"getPause"_s));

    // the installation record is blank, so the first start runs every step:
    // no alteration on the complete layout, the update's own report entries
    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.gestempelt);
    // An empty list means that the dictionary and the steps agree: a new database needs none of
    // the alterations that the steps make on an old one.
    EXPECT_TRUE(warteTexte().isEmpty());
    EXPECT_EQ(updateZeilen(), (QStringList{u"Report: Buchungsübersicht eingetragen"_s,
                                           u"Report: Kennzahl Stand Urlaub/Mehrarbeit eingetragen"_s,
                                           u"Report: Stand Urlaub-MEA eingetragen"_s}));
    EXPECT_EQ(berichte().size(), 52 + 3);
    // The conversion of the accounts runs on a new database too, since its version is blank; both
    // seeded accounts are not of kind 4 and get the flag.
    EXPECT_EQ(noweb(), (QMap<QString, bool>{{u"ANWZE"_s, true}, {u"PAUSE"_s, true}}));
}

// ---- the unique keys behind numbers ------------------------------------------------

TEST_P(DatenbankUpdateTest, ANewDatabaseHasTheUniqueKeysBehindTheTaskAndMaskNumbers)
{
    erstellen(*vazidoDictionary());
    if (HasFatalFailure())
        return;
    const db::Dictionary k = katalog();
    EXPECT_TRUE(k.table(u"gltodo")->tag(u"gltodo_1")->unique);
    EXPECT_TRUE(k.table(u"mast")->tag(u"mast_1")->unique);
    // The task table starts empty, so the row that the duplicate below collides with has to be put
    // in first. For the masks that is not needed: VEAUFTFF 7 is a seed row.
    einfuegen(u"gltodo"_s, {{{u"gltodo_nr"_s, 1}}});
    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    for (const auto &[tabelle, zeile] :
         {std::pair{u"gltodo"_s, db::RowValues{{u"gltodo_nr"_s, 1}}},
          {u"mast"_s, db::RowValues{{u"mast_nr"_s, u"VEAUFTFF"_s}, {u"mask_nr"_s, 7}}}}) {
        auto c = (*s)->use(tabelle);
        ASSERT_TRUE(c.ok());
        const db::Status st = (*c)->append(zeile);
        ASSERT_FALSE(st.ok()) << tabelle.toStdString();
        // The error must be the one for a duplicate key; another refusal, for instance of a
        // missing field, would also fail the append but prove nothing about the index.
        EXPECT_EQ(st.error().number, db::errc::DuplicateKey);
    }
    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    // With the keys already unique the update must not make them again; the report lines of the
    // first run are still allowed.
    EXPECT_FALSE(updateZeilen().join(u' ').contains(u"UNIQUE"_s));
}

TEST_P(DatenbankUpdateTest, AnOlderDatabaseGetsTheUniqueKeysWhereNoKeyIsStoredTwice)
{
    // The tags exist but are declared without their unique key, as in a database made before that;
    // the flag is checked first, since a tag name that matched nothing would leave the layout
    // unchanged.
    erstellen(layout({}, {u"gltodo_1"_s, u"mast_1"_s}));
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(katalog().table(u"gltodo")->tag(u"gltodo_1")->unique);
    // Two different numbers: rows alone must not stop the change, just a key stored twice does.
    einfuegen(u"gltodo"_s, {{{u"gltodo_nr"_s, 1}}, {{u"gltodo_nr"_s, 2}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.geaendert);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    const db::Dictionary k = katalog();
    EXPECT_TRUE(k.table(u"gltodo")->tag(u"gltodo_1")->unique);
    EXPECT_TRUE(k.table(u"mast")->tag(u"mast_1")->unique);
    const QStringList zeilen = updateZeilen();
    // The log gives the key expression as well as the tag. For the masks it is made of two fields,
    // so a mask number may repeat under another mast_nr.
    EXPECT_TRUE(zeilen.contains(u"DB-Update: ALTER TABLE gltodo ADD UNIQUE gltodo_nr TAG gltodo_1"_s))
        << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(zeilen.contains(u"DB-Update: ALTER TABLE mast ADD UNIQUE mast_nr+STR(mask_nr,6) TAG mast_1"_s));
    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto c = (*s)->use(u"gltodo"_s);
    ASSERT_TRUE(c.ok());
    // Tried on the engine itself, because a flag in the catalogue without a unique index behind it
    // would pass the checks above.
    const db::Status zweimal = (*c)->append({{u"gltodo_nr"_s, 2}});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, db::errc::DuplicateKey);

    const qsizetype vorher = logbuch().size();
    const DatenbankUpdateErgebnis zweiter = laufen();
    EXPECT_TRUE(zweiter.meldungen.isEmpty());
    // The second run must find the key unique and leave the log alone; otherwise the index would
    // be built again at each start.
    EXPECT_EQ(logbuch().size(), vorher) << "nothing left to make unique";
}

// Batch heads are found by their number: an older database whose heads hold
// a number twice keeps the plain tag and the rows, and names the numbers; once
// they are gone the next start makes the key unique.
TEST_P(DatenbankUpdateTest, BatchHeadsGetTheirUniqueNumberWhereTheRowsAllow)
{
    erstellen(layout({}, {u"mob_scan_1"_s}));
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(katalog().table(u"mob_scan")->tag(u"mob_scan_1")->unique);
    // Number 2 occurs twice with different states. The update cannot tell which head is the right
    // one, so the rows must stay for somebody to decide.
    einfuegen(u"mob_scan"_s, {{{u"stapel"_s, 1}, {u"status"_s, u"B"_s}},
                              {{u"stapel"_s, 2}, {u"status"_s, u"K"_s}},
                              {{u"stapel"_s, 2}, {u"status"_s, u"C"_s}}});

    const DatenbankUpdateErgebnis erg = laufen();
    // A key that stays plain is no reason to end the program: the message is shown and logged, and
    // the work goes on.
    EXPECT_TRUE(erg.weiter);
    EXPECT_EQ(erg.meldungen,
              QStringList{u"Der Schlüssel mob_scan_1 der Tabelle mob_scan kann nicht eindeutig werden, weil diese "
                          "Werte mehrfach gespeichert sind: 2 (2-mal). Er bleibt, wie er ist; die Prüfung wird beim "
                          "nächsten Programmstart wiederholt."_s});
    EXPECT_TRUE(logbuch().contains(erg.meldungen.value(0)));
    EXPECT_FALSE(katalog().table(u"mob_scan")->tag(u"mob_scan_1")->unique);
    EXPECT_EQ(wert(u"SELECT count(*) FROM {mob_scan}"_s).toInt(), 3) << "nothing is deleted";

    // Removes one of the two heads, as an administrator would, and the boxes are cleared so that
    // the next run is judged on its own. No version is set back: the check is made at each start,
    // whatever version is stored.
    sql(u"DELETE FROM {mob_scan} WHERE \"status\" = 'C'"_s);
    ui.clear();
    const DatenbankUpdateErgebnis danach = laufen();
    EXPECT_TRUE(danach.meldungen.isEmpty()) << danach.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(katalog().table(u"mob_scan")->tag(u"mob_scan_1")->unique);
    EXPECT_TRUE(updateZeilen().contains(u"DB-Update: ALTER TABLE mob_scan ADD UNIQUE stapel TAG mob_scan_1"_s))
        << updateZeilen().join(u'\n').toStdString();
    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto c = (*s)->use(u"mob_scan"_s);
    ASSERT_TRUE(c.ok());
    const db::Status zweimal = (*c)->append({{u"stapel"_s, 2}});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, db::errc::DuplicateKey);
}

// Plans and their material lines are found by order and number: an older
// database gets both keys unique where no key is stored twice.
TEST_P(DatenbankUpdateTest, PlansAndTheirMaterialLinesGetTheirUniqueKeys)
{
    erstellen(layout({}, {u"auftplan_1"_s, u"auftplar_1"_s}));
    if (HasFatalFailure())
        return;
    // The order numbers A1 and A10 have been chosen to lie close together: the order part of the
    // key is a padded field, so A10 with plan 1 cannot run into A1 with another plan number.
    einfuegen(u"auftplan"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 1}}, {{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 2}},
                              {{u"auft_nr"_s, u"A10"_s}, {u"plan_nr"_s, 1}}});
    // The same key of order, plan and position twice. The message gives its parts separated by
    // blanks, "A1 1 1", followed by the number of rows.
    einfuegen(u"auftplar"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 1}, {u"posnr"_s, 1}},
                              {{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 1}, {u"posnr"_s, 1}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_EQ(erg.meldungen,
              QStringList{u"Der Schlüssel auftplar_1 der Tabelle auftplar kann nicht eindeutig werden, weil diese "
                          "Werte mehrfach gespeichert sind: A1 1 1 (2-mal). Er bleibt, wie er ist; die Prüfung wird "
                          "beim nächsten Programmstart wiederholt."_s});
    // The two tags are judged separately: the duplicates in the material lines must not keep the
    // plans from getting their key.
    const db::Dictionary k = katalog();
    EXPECT_TRUE(k.table(u"auftplan")->tag(u"auftplan_1")->unique);
    EXPECT_FALSE(k.table(u"auftplar")->tag(u"auftplar_1")->unique);
    EXPECT_TRUE(updateZeilen().contains(u"DB-Update: ALTER TABLE auftplan ADD UNIQUE auft_nr+STR(plan_nr,6) TAG auftplan_1"_s));
    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    // Plan 2 of A1 is already there, so this append has to be refused by the new index.
    auto c = (*s)->use(u"auftplan"_s);
    ASSERT_TRUE(c.ok());
    const db::Status zweimal = (*c)->append({{u"auft_nr"_s, u"A1"_s}, {u"plan_nr"_s, 2}});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, db::errc::DuplicateKey);
}

TEST_P(DatenbankUpdateTest, SeriesProfilesGetTheirUniqueNumber)
{
    erstellen(layout({}, {u"planprof_1"_s}));
    if (HasFatalFailure())
        return;
    // The key is a text here, not a number; two different names let the change go through.
    einfuegen(u"planprof"_s, {{{u"prof_nr"_s, u"WOCHE"_s}}, {{u"prof_nr"_s, u"TAG"_s}}});
    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(katalog().table(u"planprof")->tag(u"planprof_1")->unique);
    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto c = (*s)->use(u"planprof"_s);
    ASSERT_TRUE(c.ok());
    // A second WOCHE has to fail on the engine, with the error for a duplicate key.
    const db::Status zweimal = (*c)->append({{u"prof_nr"_s, u"WOCHE"_s}});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, db::errc::DuplicateKey);
}

// The sections of a team list are found by list and section number and visited
// by sort number, then section number: an older database gets the unique key
// and the new order of the second tag.
TEST_P(DatenbankUpdateTest, TeamListSectionsGetTheirUniqueKeyAndTheirOrderBySortAndSectionNumber)
{
    const db::Dictionary voll = layout({}, {u"teliposi_1"_s});
    db::Dictionary alt;
    // The tables are taken by value, so that the older tag can be written into the copy while the
    // layout read before stays as it is.
    for (db::TableDef t : voll.tables()) {
        if (t.name == u"teliposi")
            for (db::TagDef &g : t.tags)
                if (g.name == u"teliposi_2") {
                    // Without the section number at its end the old key leaves the order of
                    // sections with the same sort number open.
                    g.expression = u"teli_nr+STR(sort_nr,10)"_s;
                    // Key and onColumns are derived from the expression and do not follow when
                    // just the text is changed; all three have to be set, or the database would be
                    // made with the new order under the old name.
                    auto key = db::KeyExpression::parse(g.expression, t.fields);
                    ASSERT_TRUE(key.ok());
                    g.key = *key;
                    g.onColumns = g.key.sortsLikeColumns();
                }
        alt.add(t);
    }
    erstellen(alt);
    if (HasFatalFailure())
        return;
    // Sections 12 and 2 share the sort number 2, and 12 is put in first. In the order of entry 12
    // would come before 2, so the expected sequence can result from the new key alone.
    einfuegen(u"teliposi"_s, {{{u"teli_nr"_s, u"L1"_s}, {u"lfd_nr"_s, 12}, {u"sort_nr"_s, 2}},
                              {{u"teli_nr"_s, u"L1"_s}, {u"lfd_nr"_s, 2}, {u"sort_nr"_s, 2}},
                              {{u"teli_nr"_s, u"L1"_s}, {u"lfd_nr"_s, 1}, {u"sort_nr"_s, 1}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    const db::Dictionary k = katalog();
    EXPECT_TRUE(k.table(u"teliposi")->tag(u"teliposi_1")->unique);
    // The section number is added with a width of six. Right-aligned, 2 sorts before 12; as plain
    // text "12" would come first.
    EXPECT_EQ(k.table(u"teliposi")->tag(u"teliposi_2")->expression, u"teli_nr+STR(sort_nr,10)+STR(lfd_nr,6)"_s);

    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto c = (*s)->use(u"teliposi"_s, u"teliposi"_s, db::CursorOptions::ordered(u"teliposi_2"_s));
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    QList<int> folge;
    // Walks the tag from its first row to its end. The loop ends when the cursor stands on no row;
    // the expected list of three numbers also catches a walk that breaks off early.
    for (db::Status st = (*c)->first(); (*c)->onRow(); st = (*c)->skip())
        folge.append((*c)->value(u"lfd_nr"_s).toInt());
    EXPECT_EQ(folge, (QList<int>{1, 2, 12}));
    const db::Status zweimal = (*c)->append({{u"teli_nr"_s, u"L1"_s}, {u"lfd_nr"_s, 2}});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, db::errc::DuplicateKey);
    (*s)->closeAll();
}

// Purchase orders are found by their number: an older database gets it unique
// once no number is stored twice; until then the message names the numbers.
TEST_P(DatenbankUpdateTest, PurchaseOrderNumbersBecomeUniqueOnceNoneIsStoredTwice)
{
    erstellen(layout({}, {u"bestkopf_1"_s}));
    if (HasFatalFailure())
        return;
    // Number 4 twice and 5 once: the message must name the 4 with its count and not mention the 5.
    einfuegen(u"bestkopf"_s, {{{u"best_nr"_s, 4}}, {{u"best_nr"_s, 4}}, {{u"best_nr"_s, 5}}});
    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_EQ(erg.meldungen,
              QStringList{u"Der Schlüssel bestkopf_1 der Tabelle bestkopf kann nicht eindeutig werden, weil diese "
                          "Werte mehrfach gespeichert sind: 4 (2-mal). Er bleibt, wie er ist; die Prüfung wird "
                          "beim nächsten Programmstart wiederholt."_s});
    EXPECT_FALSE(katalog().table(u"bestkopf")->tag(u"bestkopf_1")->unique);
    EXPECT_EQ(wert(u"SELECT count(*) FROM {bestkopf}"_s).toInt(), 3) << "nothing is deleted";

    // Keeps the row with the lowest record number for each order number and deletes the others,
    // which leaves 4 and 5 once each.
    sql(u"DELETE FROM {bestkopf} WHERE \"vz_recno\" NOT IN (SELECT min(\"vz_recno\") FROM {bestkopf} GROUP BY "
        "\"best_nr\")"_s);
    ui.clear();
    const DatenbankUpdateErgebnis danach = laufen();
    EXPECT_TRUE(danach.meldungen.isEmpty()) << danach.meldungen.join(u'\n').toStdString();
    // The same database, started again after the clearing; the key is made unique without any
    // change of the stored version.
    EXPECT_TRUE(katalog().table(u"bestkopf")->tag(u"bestkopf_1")->unique);
    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto c = (*s)->use(u"bestkopf"_s);
    ASSERT_TRUE(c.ok());
    const db::Status zweimal = (*c)->append({{u"best_nr"_s, 5}});
    ASSERT_FALSE(zweimal.ok());
    EXPECT_EQ(zweimal.error().number, db::errc::DuplicateKey);
}

TEST_P(DatenbankUpdateTest, KeysStoredTwiceAreNamedInOneLineAndTheTagStaysUntilTheyAreGone)
{
    erstellen(layout({}, {u"gltodo_1"_s, u"mast_1"_s}));
    if (HasFatalFailure())
        return;
    QList<db::RowValues> aufgaben;
    // Two numbers with duplicates and one without. The message must list 5 and 7 with their counts
    // in one line and leave out 8.
    for (int nr : {5, 5, 7, 7, 7, 8})
        aufgaben.append({{u"gltodo_nr"_s, nr}});
    einfuegen(u"gltodo"_s, aufgaben);
    // This row collides with mask 1 of the same name that the seed rows brought, so one further
    // row is enough for a duplicate.
    einfuegen(u"mast"_s, {{{u"mast_nr"_s, u"VEAUFTFF"_s}, {u"mask_nr"_s, 1}, {u"bez"_s, u"Kopie"_s}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter) << "the program goes on; the number lock guards new numbers";
    // One message per tag, in the order gltodo, mast, not one per number; a table with many
    // duplicates would otherwise open box after box.
    EXPECT_EQ(erg.meldungen,
              (QStringList{u"Der Schlüssel gltodo_1 der Tabelle gltodo kann nicht eindeutig werden, weil diese Werte "
                           "mehrfach gespeichert sind: 5 (2-mal), 7 (3-mal). Er bleibt, wie er ist; die Prüfung wird "
                           "beim nächsten Programmstart wiederholt."_s,
                           u"Der Schlüssel mast_1 der Tabelle mast kann nicht eindeutig werden, weil diese Werte "
                           "mehrfach gespeichert sind: VEAUFTFF 1 (2-mal). Er bleibt, wie er ist; die Prüfung wird "
                           "beim nächsten Programmstart wiederholt."_s}));
    EXPECT_EQ(meldungen(), erg.meldungen);
    EXPECT_TRUE(logbuch().contains(erg.meldungen.front()));
    // Both flags stay as they were. The catalogue must not promise a unique key that the engine
    // does not enforce.
    const db::Dictionary k = katalog();
    EXPECT_FALSE(k.table(u"gltodo")->tag(u"gltodo_1")->unique);
    EXPECT_FALSE(k.table(u"mast")->tag(u"mast_1")->unique);
    EXPECT_EQ(wert(u"SELECT count(*) FROM {gltodo}"_s).toInt(), 6) << "nothing is deleted";

    // once the duplicates are cleared, the next start makes the key unique
    sql(u"DELETE FROM {gltodo} WHERE \"vz_recno\" NOT IN (SELECT min(\"vz_recno\") FROM {gltodo} GROUP BY "
        "\"gltodo_nr\")"_s);
    ui.clear();
    const DatenbankUpdateErgebnis danach = laufen();
    // The duplicates of the masks were not cleared, so their message comes again, while the tasks
    // get their key in the same run.
    EXPECT_EQ(danach.meldungen.size(), 1) << "mast_1 still holds a key twice";
    EXPECT_TRUE(katalog().table(u"gltodo")->tag(u"gltodo_1")->unique);
    EXPECT_TRUE(updateZeilen().contains(u"DB-Update: ALTER TABLE gltodo ADD UNIQUE gltodo_nr TAG gltodo_1"_s));
}

// A database made before the special-day groups and the number tag of the
// catalogue groups gets both, as the dictionary declares them, and keeps its
// rows; a second run has nothing to add.
TEST_P(DatenbankUpdateTest, AnOlderDatabaseGetsTheSpecialDayGroupsAndTheCatalogueGroupTag)
{
    // An unchanged copy of the dictionary serves as the source; the older database is then put
    // together table by table, as layout() has no way to leave out a tag.
    const db::Dictionary voll = layout({});
    db::Dictionary alt;
    for (db::TableDef t : voll.tables()) {
        // Leaves out the table altogether, so the update has to create it with its fields and
        // tags.
        if (t.name == u"zsongrup")
            continue;
        // Keeps the table but takes its tags, so just the tag has to be added and the stored row
        // must survive.
        if (t.name == u"karbgrup")
            t.tags.clear();
        alt.add(t);
    }
    erstellen(alt);
    if (HasFatalFailure())
        return;
    einfuegen(u"karbgrup"_s, {{{u"karbgrup_nr"_s, u"G1"_s}, {u"bez"_s, u"Winterdienst"_s}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.geaendert);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(erg.fehlend.isEmpty()) << erg.fehlend.join(u' ').toStdString();
    const db::Dictionary k = katalog();
    ASSERT_NE(k.table(u"zsongrup"), nullptr);
    // Creating the table is not enough: a cursor ordered by the tag needs it on the table, so both
    // tags are checked in the catalogue.
    EXPECT_NE(k.table(u"zsongrup")->tag(u"zsongrup_1"), nullptr);
    EXPECT_NE(k.table(u"karbgrup")->tag(u"karbgrup_1"), nullptr);
    const QStringList log = updateZeilen();
    EXPECT_TRUE(log.contains(u"DB-Update: CREATE TABLE zsongrup"_s)) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(u"DB-Update: ADD TAG karbgrup.karbgrup_1"_s)) << log.join(u'\n').toStdString();
    // The row entered before the run is still there, as the tag is built over the existing table.
    EXPECT_EQ(zeilen(u"SELECT karbgrup_nr FROM {karbgrup}"_s).size(), 1);

    const qsizetype vorher = logbuch().size();
    const DatenbankUpdateErgebnis zweiter = laufen();
    EXPECT_TRUE(zweiter.meldungen.isEmpty());
    // The second run must recognise both as present. Even the day's stamp is no matter for the log
    // book.
    EXPECT_EQ(logbuch().size(), vorher) << "nothing left to add";
}

// A database made before the works tag of the order headers gets it, with its
// rows found through it; a tag the dictionary no longer declares goes; a
// second run finds nothing to change.
TEST_P(DatenbankUpdateTest, TheTagsOfEveryTableAreBroughtToTheDictionarysAndASecondRunChangesNothing)
{
    const db::Dictionary voll = layout({});
    db::Dictionary alt;
    for (db::TableDef t : voll.tables()) {
        // Takes the tag away from the older layout; the update has to build it over the rows that
        // are in the table by then.
        if (t.name == u"auftkopf")
            t.tags.removeIf([](const db::TagDef &g) { return g.name == u"auftkopf_6"; });
        if (t.name == u"zeitwert") {
            // A tag that the dictionary does not know, built the way the parser would do it:
            // expression, parsed key and whether the key sorts like its columns. It has to be
            // complete, since the database is really made with this index.
            db::TagDef frueher;
            frueher.name = u"zeitwert_9"_s;
            frueher.expression = u"zkto_nr+DTOS(datum)"_s;
            auto key = db::KeyExpression::parse(frueher.expression, t.fields);
            ASSERT_TRUE(key.ok());
            frueher.key = *key;
            frueher.onColumns = frueher.key.sortsLikeColumns();
            t.tags.append(frueher);
        }
        alt.add(t);
    }
    erstellen(alt);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(katalog().table(u"auftkopf")->tag(u"auftkopf_6"), nullptr);
    // The two orders lie the other way round by works than by number: A1 belongs to W2 and A2 to
    // W1. The first row in the order of the tag is then A2, which the order by number or by entry
    // would not give.
    einfuegen(u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"firm_nr"_s, u"W2"_s}},
                              {{u"auft_nr"_s, u"A2"_s}, {u"firm_nr"_s, u"W1"_s}}});
    einfuegen(u"zeitwert"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"zkto_nr"_s, u"ANWZE"_s}, {u"wert"_s, 480}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.geaendert);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    const db::Dictionary k = katalog();
    ASSERT_NE(k.table(u"auftkopf")->tag(u"auftkopf_6"), nullptr);
    EXPECT_EQ(k.table(u"auftkopf")->tag(u"auftkopf_6")->expression, u"firm_nr"_s);
    EXPECT_EQ(k.table(u"zeitwert")->tag(u"zeitwert_9"), nullptr);
    // Compares the names of the tags of each table, in their order, with the dictionary; one too
    // many or in another place fails as well as a missing one.
    for (const db::TableDef &t : vazidoDictionary()->tables()) {
        QStringList soll, ist;
        for (const db::TagDef &g : t.tags)
            soll.append(g.name);
        for (const db::TagDef &g : k.table(t.name)->tags)
            ist.append(g.name);
        EXPECT_EQ(ist, soll) << t.name.toStdString();
    }
    const QStringList log = updateZeilen();
    EXPECT_TRUE(log.contains(u"DB-Update: ADD TAG auftkopf.auftkopf_6"_s)) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(u"DB-Update: DROP TAG zeitwert.zeitwert_9"_s)) << log.join(u'\n').toStdString();

    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    auto c = (*s)->use(u"auftkopf"_s, u"auftkopf"_s, db::CursorOptions::ordered(u"auftkopf_6"_s));
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    ASSERT_TRUE((*c)->first().ok());
    EXPECT_EQ((*c)->value(u"auft_nr"_s).toString().trimmed(), u"A2"_s) << "in the order of the works";
    // Dropping the tag takes away an index, not rows: the time value must still be stored.
    EXPECT_EQ(wert(u"SELECT count(*) FROM {zeitwert}"_s).toInt(), 1);
    (*s)->closeAll();

    const qsizetype vorher = logbuch().size();
    const DatenbankUpdateErgebnis zweiter = laufen();
    EXPECT_TRUE(zweiter.weiter);
    EXPECT_TRUE(zweiter.meldungen.isEmpty());
    EXPECT_EQ(logbuch().size(), vorher) << "nothing left to change";
}

// A database made before the booking index of the time values held only the
// values of a booking (a full index, a catalogue without the tags' conditions)
// gets it over those values at the next start, once: the index partial on the
// engine, the condition in the catalogue; a booking's values are found through
// it as before, the others are not in it.
TEST_P(DatenbankUpdateTest, TheBookingIndexOfTheTimeValuesHoldsOnlyABookingsValuesAfterTheUpdate)
{
    const db::Dictionary voll = layout({});
    db::Dictionary alt;
    for (db::TableDef t : voll.tables()) {
        for (db::TagDef &g : t.tags)
            if (g.name == u"zeitwert_4") {
                // Makes sure that the dictionary still declares the condition. If it did not,
                // clearing it would change nothing and the update would have no work to show.
                ASSERT_EQ(g.condition, u"!EMPTY(auft_nr)"_s) << "as the dictionary declares it";
                g.condition.clear();
                // The condition exists twice, as text and in parsed form, and both have to be
                // cleared; with one left the older index might still be made as a partial one.
                g.rows = db::TagCondition();
            }
        alt.add(t);
    }
    erstellen(alt);
    if (HasFatalFailure())
        return;
    // Goes one step further back: the catalogue table itself loses the column that holds the
    // conditions, so the update has to cope with a catalogue that cannot store them yet.
    sql(u"ALTER TABLE "_s + m_db->driver().table(u"vz_tags"_s) + u" DROP COLUMN \"bedingung\""_s);
    // The layout may have been read already; the cached catalogue has to go, since it was read
    // from a table with the column.
    db::forgetCatalogue(*m_db);
    const bool pg = engine() == db::Engine::Postgres;
    // Asks the engine itself whether the index is partial: on PostgreSQL an index with a
    // predicate, looked up in the schema of this test, on SQLite the column "partial" of the index
    // list. The program's catalogue could be right while the index is not.
    const auto partiell = [&] {
        return pg ? wert(u"SELECT x.indpred IS NOT NULL FROM pg_index x JOIN pg_class c ON c.oid = x.indexrelid JOIN "
                         "pg_namespace n ON n.oid = c.relnamespace WHERE c.relname = 'zeitwert_zeitwert_4' AND "
                         "n.nspname = ?"_s,
                         {m_db->driver().schema()})
                        .toBool()
                  : wert(u"SELECT \"partial\" FROM pragma_index_list('zeitwert') WHERE \"name\" = "
                         "'zeitwert_zeitwert_4'"_s)
                        .toBool();
    };
    // The counter-check: before the update the index must cover all rows, otherwise the later
    // check would prove nothing.
    ASSERT_FALSE(partiell());
    // One value with a booking key and one without. The attendance row has an empty auft_nr and
    // must not be reachable through the index afterwards.
    einfuegen(u"zeitwert"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"zkto_nr"_s, u"0200"_s}, {u"auft_nr"_s, u"A1      1"_s},
                               {u"datum"_s, QDate(2026, 3, 16)}, {u"wert"_s, 30}},
                              {{u"pers_nr"_s, u"P1"_s}, {u"zkto_nr"_s, u"ANWZE"_s}, {u"datum"_s, QDate(2026, 3, 16)},
                               {u"wert"_s, 480}}});

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.geaendert);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    // Logged as a change of the tag, with the condition in the notation of the dictionary; the tag
    // keeps its name and key.
    EXPECT_TRUE(updateZeilen().contains(u"DB-Update: ALTER TAG zeitwert.zeitwert_4 FOR !EMPTY(auft_nr)"_s))
        << updateZeilen().join(u'\n').toStdString();
    EXPECT_TRUE(partiell());
    EXPECT_EQ(katalog().table(u"zeitwert")->tag(u"zeitwert_4")->condition, u"!EMPTY(auft_nr)"_s);

    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    // The text ends with AND on purpose: tagRows() completes it with the condition of the tag's
    // rows. An engine uses a partial index when the query implies its predicate, so the query has
    // to carry it.
    db::Query q(u"SELECT \"wert\" FROM {zeitwert} WHERE \"auft_nr\" = ? AND "_s, {u"A1      1"_s});
    q.tagRows(u"zeitwert"_s, u"zeitwert_4"_s);
    auto r = (*s)->query(q);
    ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows.front().front().toInt(), 30);
    auto c = (*s)->use(u"zeitwert"_s, u"zeitwert"_s, db::CursorOptions::ordered(u"zeitwert_4"_s));
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    QStringList gesehen;
    // Stops on an error as well as at the end of the rows. Just the value with the booking key may
    // be met on the way.
    for (db::Status st = (*c)->first(); st && (*c)->onRow(); st = (*c)->skip())
        gesehen.append((*c)->value(u"zkto_nr"_s).toString().trimmed());
    EXPECT_EQ(gesehen, QStringList{u"0200"_s});
    (*s)->closeAll();

    const qsizetype vorher = logbuch().size();
    const DatenbankUpdateErgebnis zweiter = laufen();
    EXPECT_TRUE(zweiter.weiter);
    EXPECT_TRUE(zweiter.meldungen.isEmpty());
    EXPECT_EQ(logbuch().size(), vorher) << "changed once";
}

// A database whose index of a tag an older version made (on PostgreSQL
// without the row id at its end; here on SQLite one in the other direction)
// gets that index made again at the next start, once; no other index of a
// database made now is touched.
TEST_P(DatenbankUpdateTest, AnIndexOfAnOlderFormIsMadeAgainOnceAndNoOtherIsTouched)
{
    erstellen(layout({}));
    if (HasFatalFailure())
        return;
    einfuegen(u"auftkopf"_s, {{{u"auft_nr"_s, u"A1"_s}, {u"firm_nr"_s, u"W2"_s}},
                              {{u"auft_nr"_s, u"A2"_s}, {u"firm_nr"_s, u"W1"_s}}});
    const bool pg = engine() == db::Engine::Postgres;
    // The index is dropped and made again past the catalogue, in a form the program would not make
    // now. The catalogue knows nothing of it, so the update has to compare the index on the
    // engine.
    sql(u"DROP INDEX "_s + m_db->driver().table(u"auftkopf_auftkopf_6"_s));
    sql(u"CREATE INDEX \"auftkopf_auftkopf_6\" ON {auftkopf} (\"firm_nr\" %1)"_s.arg(pg ? u"ASC NULLS FIRST"_s
                                                                                          : u"DESC"_s));

    const DatenbankUpdateErgebnis erg = laufen();
    EXPECT_TRUE(erg.weiter);
    EXPECT_TRUE(erg.geaendert);
    EXPECT_TRUE(erg.meldungen.isEmpty()) << erg.meldungen.join(u'\n').toStdString();
    // Collects all renewals of the run. The list must hold the one index that was exchanged; any
    // other name would mean that the update takes a current index for an old one.
    QStringList erneuert;
    for (const QString &z : updateZeilen())
        if (z.contains(u"REINDEX"_s))
            erneuert.append(z);
    EXPECT_EQ(erneuert, QStringList{u"DB-Update: REINDEX TAG auftkopf.auftkopf_6"_s});

    auto s = db::Session::create(m_db);
    ASSERT_TRUE(s.ok());
    // The question the update asks itself, put once more after the run: nothing may be left over,
    // or each start would build the index again.
    auto offen = db::tagsToRenew(**s);
    ASSERT_TRUE(offen.ok()) << offen.error().text.toStdString();
    EXPECT_TRUE(offen->isEmpty()) << offen->keys().join(u' ').toStdString();
    auto c = (*s)->use(u"auftkopf"_s, u"auftkopf"_s, db::CursorOptions::ordered(u"auftkopf_6"_s));
    ASSERT_TRUE(c.ok()) << c.error().text.toStdString();
    // The renewed index is used for reading: W1 sorts first, which is order A2. With the
    // descending index made above the cursor would begin at the other end.
    ASSERT_TRUE((*c)->first().ok());
    EXPECT_EQ((*c)->value(u"auft_nr"_s).toString().trimmed(), u"A2"_s);
    (*s)->closeAll();

    const qsizetype vorher = logbuch().size();
    const DatenbankUpdateErgebnis zweiter = laufen();
    EXPECT_TRUE(zweiter.weiter);
    EXPECT_TRUE(zweiter.meldungen.isEmpty());
    EXPECT_EQ(logbuch().size(), vorher) << "made again once";
}

// ---- the shipped layouts ----------------------------------------------------------------

// An installation folder as the working folder, its log book in "dat".
class ListenUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui.install();
        setProjektUmgebung(&env);
        env.set(u"kennwort"_s, u"ADMIN"_s);
        // Builds an installation with its data folder one level below the temporary folder, so
        // that a sibling of the installation can be looked at too.
        ASSERT_TRUE(QDir().mkpath(installation.file(u"inst/dat"_s)));
        env.set(u"setpath"_s, installation.file(u"inst/dat"_s) + u'/');
        // The working folder belongs to the whole process. The old one is remembered and restored
        // in TearDown(), before the temporary folder is removed; otherwise later tests would stand
        // in a folder that no longer exists.
        m_vorher = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(installation.file(u"inst"_s)));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_vorher);
        setProjektUmgebung(nullptr);
    }
    QStringList logbuch() const
    {
        QFile f(installation.file(u"inst/dat/LOGBUCH.BIN"_s));
        QStringList out;
        // Reads records of 252 bytes as in the log book of the update. Cutting at the third blank
        // drops user, time and date, so this reader does not depend on the clock.
        if (f.open(QIODevice::ReadOnly))
            for (qsizetype i = 0; i + 252 <= f.size(); i += 252) {
                f.seek(i);
                out.append(db::trimRight(fromCp1252(f.read(250))).section(u' ', 3)); // after user, time, date
            }
        return out;
    }
    // A missing file gives an empty array, the same as an empty file. The comparisons with the
    // shipped layouts therefore also fail when a file was not made.
    static QByteArray lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Truncates first, so that a shorter text leaves no rest of the longer layout behind it.
    static void schreiben(const QString &datei, const QByteArray &inhalt)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    }

    test::TempDir installation;
    ui::ScriptedInteraction ui;
    projektumgebung env;
    // The working folder of the process before the test, for TearDown().
    QString m_vorher;
};

TEST_F(ListenUpdateTest, AMissingLayoutIsAddedAndOneThereIsKeptByteForByte)
{
    // an installation made before the layouts travelled with the programs
    const QString listen = installation.file(u"inst/listen"_s);
    // The folder "listen" does not exist yet. Since it lies within the installation, the call may
    // create it and puts in each shipped layout.
    ListenUpdateErgebnis erg = ListenUpdate();
    EXPECT_EQ(erg.ordner, listen) << "the default .\\listen\\ of the installation folder, made";
    EXPECT_EQ(erg.angelegt, vazidoListen());
    EXPECT_TRUE(erg.fehler.isEmpty()) << erg.fehler.toStdString();
    for (const QString &name : vazidoListen())
        EXPECT_EQ(lesen(listen + u'/' + name), vazidoListe(name)) << name.toStdString();
    // One log line per layout, in the order in which vazidoListen() names them.
    EXPECT_EQ(logbuch().value(0), u"Liste %1 angelegt"_s.arg(vazidoListen().value(0)));
    EXPECT_EQ(logbuch().size(), vazidoListen().size());

    // changed, renamed in another case, removed: only the removed one comes back
    const QByteArray geaendert = "layout 1\n# von der Installation geaendert\n";
    // The content is shorter than a real layout and not meant to be printed; it has to come
    // through the next call without a changed byte.
    schreiben(listen + u"/std_uepers.frx"_s, geaendert);
    // Stands for a file brought over from a system that ignores case. The name has to be
    // recognised in capitals, or a second file with the same layout would appear beside it.
    ASSERT_TRUE(QFile::rename(listen + u"/std_uefuma.frx"_s, listen + u"/STD_UEFUMA.FRX"_s));
    ASSERT_TRUE(QFile::remove(listen + u"/std_ueauftkopf.frx"_s));
    ui.clear();
    erg = ListenUpdate();
    EXPECT_EQ(erg.angelegt, QStringList{u"std_ueauftkopf.frx"_s});
    EXPECT_EQ(lesen(listen + u"/std_uepers.frx"_s), geaendert);
    // The name in small letters must not have been created next to the one in capitals.
    EXPECT_FALSE(QFileInfo::exists(listen + u"/std_uefuma.frx"_s));
    EXPECT_EQ(lesen(listen + u"/std_ueauftkopf.frx"_s), vazidoListe(u"std_ueauftkopf.frx"_s));
    // The count covers hidden files too. It is the number of shipped layouts again: one changed,
    // one renamed, one put back and none besides.
    EXPECT_EQ(QDir(listen).entryList(QDir::Files | QDir::Hidden).size(), vazidoListen().size())
        << "no temporary file left";
    EXPECT_EQ(logbuch().last(), u"Liste std_ueauftkopf.frx angelegt"_s);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(ListenUpdateTest, AListsFolderOutsideTheInstallationIsNeverMade)
{
    // A path in Windows notation that leads out of the installation; it has to be resolved against
    // the working folder, with the backslashes read as separators.
    env.set(u"listenpfad"_s, u"..\\listen\\"_s);
    const ListenUpdateErgebnis erg = ListenUpdate();
    // The folder is reported even though nothing was made, so the caller can name it.
    EXPECT_EQ(erg.ordner, installation.file(u"listen"_s));
    EXPECT_TRUE(erg.angelegt.isEmpty());
    EXPECT_EQ(erg.fehler, u"Der Ordner %1 ist nicht vorhanden."_s.arg(installation.file(u"listen"_s)));
    EXPECT_FALSE(QFileInfo::exists(installation.file(u"listen"_s)));
    // The reason goes to the log book, where it can be found later; the programs start as usual,
    // just without new layouts.
    EXPECT_EQ(logbuch(), QStringList{u"Die mitgelieferten Listen können nicht angelegt werden: "_s + erg.fehler});
    EXPECT_TRUE(ui.shown().isEmpty()) << "the programs run without them: no box";

    // there, it gets them
    ASSERT_TRUE(QDir().mkpath(installation.file(u"listen"_s)));
    // The location itself is no obstacle: once somebody has made the folder, the same setting gets
    // all layouts. What the call refuses is creating a folder outside the installation.
    EXPECT_EQ(ListenUpdate().angelegt, vazidoListen());
}
