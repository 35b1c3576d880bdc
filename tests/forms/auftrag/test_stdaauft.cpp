// The order cards stdaauft ("E", "D", "B") and stexauft on both engines over a
// small order table and number pool: the kind filters and captions, the modes,
// new orders and copies with their pool numbers and every way back into the
// pool, typed numbers, the vehicle hand-over, the checks in their order, the
// save in one transaction (refused inside it: nothing written, nothing sent)
// with the request feedback, and the deletion in one transaction with its
// refusals and its cascade; the new-order menu.

#include "forms/auftrag/auftragsdruck.h"
#include "forms/auftrag/auftragskarte.h"
#include "forms/planung/beauftaart.h"
#include "platform/report/paint.h"
#include "programs/glutil/globerflaeche.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "programs/bhutil46/bhaussenprogramme.h"
#include "programs/bhutil46/bhfahrzeugauftrag.h"
#include "tests/programs/hooktest.h"
#include "tests/support/formdatentest.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/pgserver.h"
#include "programs/dictionary/angebotdictionary.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <QLabel>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

// Builds one auftkopf row from the few columns that decide kind and list (kz, typ, rgart, anzeige)
// plus fixed filler. The filler differs on purpose from what a fresh order gets: status 2 not 1,
// buchjahr 2020, user_nr "ALT", epersbg 12.5, angekopf_nr 7. The copy test reads those values back
// to tell what was carried over and what was reset, so changing one here changes what that test
// proves. The text goes into auft_text and into text alike.
vz::db::RowValues auftrag(const char *nr, const char *text, bool kz, bool typ, const char *rgart, const char *anzeige,
                          vz::db::RowValues mehr = {})
{
    vz::db::RowValues r{{u"auft_nr"_s, QString::fromLatin1(nr)},
                        {u"auft_text"_s, QString::fromUtf8(text)},
                        {u"text"_s, QString::fromUtf8(text)},
                        {u"kz"_s, kz},
                        {u"typ"_s, typ},
                        {u"rgart"_s, QString::fromLatin1(rgart)},
                        {u"anzeige"_s, QString::fromLatin1(anzeige)},
                        {u"status"_s, 2},
                        {u"wiesatz"_s, 1},
                        {u"buchjahr"_s, 2020},
                        {u"user_nr"_s, u"ALT"_s},
                        {u"firm_nr"_s, u"BH"_s},
                        {u"ehst_nr"_s, u"E1"_s},
                        {u"abam_nr"_s, u"66"_s},
                        {u"uhst_nr"_s, u"U1"_s},
                        {u"uhst_nrmat"_s, u"U1"_s},
                        {u"epersbg"_s, 12.5},
                        {u"angekopf_nr"_s, 7}};
    // The extra columns go in after the filler. The seeds use this for columns the filler lacks,
    // such as anfrage_nr 41, which ties E2 to the request row, and kund_nr on the external orders.
    for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// One row of the number pool. belegt 0 is a free number and 1 a drawn or used one; the tests also
// meet 2, which the card writes for a number typed by hand. The difference matters on the way
// back: a pool number returns to 0, while a typed one loses its row.
vz::db::RowValues pool(const char *typ, const char *nr, int belegt)
{
    return {{u"typ"_s, QString::fromLatin1(typ)},
            {u"auft_nr"_s, QString::fromLatin1(nr)},
            {u"belegt"_s, belegt},
            {u"jahr"_s, 2026},
            {u"katalog"_s, u"STANDARD"_s}};
}

// Fixture for both cards. Each test gets the seeded tables below, the settings in env and a set of
// fake forms that write their calls into geoeffnet instead of opening a window. Cards talk to
// those forms through env, above all through toawkey, stammdatenmodus and auft_nr, so a test
// prepares env first, then opens the card, then reads the database through programm.
class Stdaauft : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        // The caller receives a bare pointer into this array, so the bytes have to outlive the
        // call; static keeps them and builds the text once for the tests of both engines. The list
        // also holds tables that have no seed rows, since several tests insert into them with SQL:
        // ustc, teba, budg, pers, gluser, mob_unit, strasse, ortsteil, obje and fuma.
        static const QByteArray text = dictionaryTables(
            {"glprog", "auftkopf", "auft", "auftkonr", "auftdisp", "auftplan", "auftplar", "auftanla", "karb", "firm",
             "hhst", "abam", "kost", "kund", "lief", "aart", "obje", "fuma", "sako", "strasse", "ortsteil", "gluser",
             "ustc", "teba", "mob_unit", "budg", "info", "pers", "grup"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        // The rows are tied to each other by number, and the tests rely on those ties. E1 has
        // plans, an article and attachments and can be deleted; E2 has a request and a disposition
        // and cannot; D1 is the standing order whose plans outlive it. Adding an order to a kind
        // can change which one its card opens on.
        QList<vz::db::SeedRows> out;
        // The kind test depends on the highest number in each list: E2 for "E", D1 for "D" and B9
        // for "B". Both B9 and X9 carry anzeige 9, yet B9 is on the yard card while X9 is not on
        // the external one, whose last order is therefore X1. A new seed sorting behind these
        // would break the expected last orders.
        out.append({u"auftkopf"_s,
                    {auftrag("E1", "Einzel eins", false, false, "E", "1"),
                     auftrag("E2", "Einzel zwei", false, false, "S", "1", {{u"anfrage_nr"_s, 41}}),
                     auftrag("D1", "Dauer eins", true, false, "S", "2"),
                     auftrag("B1", "Bauhof eins", true, false, "B", "2"),
                     auftrag("B9", "Bauhof zu", false, false, "B", "9"),
                     auftrag("X1", "Extern eins", false, true, "E", "3", {{u"kund_nr"_s, u"K1"_s}}),
                     auftrag("X9", "Extern zu", false, true, "E", "9", {{u"kund_nr"_s, u"K1"_s}})}});
        // 25/0000002 stands before 25/0000001 so that a draw must pick the lowest free number and
        // not the first row it meets. "TAKEN" is occupied without any order behind it, which lets
        // the tests provoke a refusal by the pool alone. B1, B9 and X9 have orders but no pool
        // row.
        out.append({u"auftkonr"_s,
                    {pool("E", "25/0000002", 0), pool("E", "25/0000001", 0), pool("D", "25/0000100", 0),
                     pool("B", "25/0000200", 0), pool("X", "25/0000300", 0), pool("E", "E1", 1), pool("D", "D1", 1),
                     pool("E", "E2", 1), pool("X", "X1", 1), pool("E", "TAKEN", 1)}});
        // The two income posts differ, E1 for own orders and X1 for external ones, so the defaults
        // test can see which column a card took its ehst_nr from.
        out.append({u"firm"_s,
                    {{{u"firm_nr"_s, u"BH"_s}, {u"bez"_s, u"Bauhof"_s}, {u"ehhst_nr"_s, u"E1"_s},
                      {u"xhhst_nr"_s, u"X1"_s}}}});
        out.append({u"abam"_s, {{{u"abam_nr"_s, u"66"_s}, {u"bez"_s, u"Tiefbau"_s}}}});
        // U1 belongs to office 66 and U2 to office 77, which is what makes U2 a wrong post for an
        // order of office 66. U7, U8 and U9 are left out here; tests use them as posts that cannot
        // be found.
        out.append({u"hhst"_s,
                    {{{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U1"_s}, {u"abam_nr"_s, u"66"_s}},
                     {{u"typ"_s, u"U"_s}, {u"hhst_nr"_s, u"U2"_s}, {u"abam_nr"_s, u"77"_s}}}});
        // Each cost centre names one expense post: K1 names U9 and K2 names U8. With U8 on the
        // order K2 fits and K1 does not, and the cost-centre rules and the lookup filter are both
        // tested with that pair.
        out.append({u"kost"_s,
                    {{{u"kost_nr"_s, u"K1"_s}, {u"bez"_s, u"Strassen"_s}, {u"uhst_nr"_s, u"U9"_s}},
                     {{u"kost_nr"_s, u"K2"_s}, {u"bez"_s, u"Wege"_s}, {u"uhst_nr"_s, u"U8"_s}}}});
        out.append({u"kund"_s, {{{u"kund_nr"_s, u"K1"_s}, {u"name1"_s, u"Kunde"_s}}}});
        out.append({u"auft"_s, {{{u"anfrage_nr"_s, 41}, {u"status"_s, 1}, {u"auft_text"_s, u"Anfrage"_s}}}});
        // plans of a single and a standing order, with articles and attachments, and object rows
        out.append({u"auftplan"_s,
                    {{{u"auft_nr"_s, u"E1"_s}, {u"plan_nr"_s, 1}},
                     {{u"auft_nr"_s, u"E1"_s}, {u"plan_nr"_s, 2}},
                     {{u"auft_nr"_s, u"D1"_s}, {u"plan_nr"_s, 1}}}});
        out.append({u"auftplar"_s,
                    {{{u"auft_nr"_s, u"E1"_s}, {u"plan_nr"_s, 1}, {u"posnr"_s, 1}},
                     {{u"auft_nr"_s, u"D1"_s}, {u"plan_nr"_s, 1}, {u"posnr"_s, 1}}}});
        // plan_nr 0 marks an attachment of the order itself, a higher number one of that plan. D1
        // has one of each, so deleting it can be seen to remove the first and leave the second.
        out.append({u"auftanla"_s,
                    {{{u"auft_nr"_s, u"E1"_s}, {u"plan_nr"_s, 0}},
                     {{u"auft_nr"_s, u"E1"_s}, {u"plan_nr"_s, 2}},
                     {{u"auft_nr"_s, u"D1"_s}, {u"plan_nr"_s, 0}},
                     {{u"auft_nr"_s, u"D1"_s}, {u"plan_nr"_s, 1}}}});
        // Two object rows of the same order that differ in lv: deleting D1 takes the "V" row and
        // leaves the "F" row.
        out.append({u"karb"_s,
                    {{{u"karb_nr"_s, u"V1"_s}, {u"lv"_s, u"V"_s}, {u"auft_nr"_s, u"D1"_s}},
                     {{u"karb_nr"_s, u"F1"_s}, {u"lv"_s, u"F"_s}, {u"auft_nr"_s, u"D1"_s}}}});
        // This single disposition is why E2 cannot be deleted: the card reports that work has
        // already been booked on the order.
        out.append({u"auftdisp"_s, {{{u"auft_nr"_s, u"E2"_s}, {u"disp_nr"_s, 1}}}});
        return out;
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function but not this one. Without
        // the check the lines below would run on a fixture that was never completed.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Settings that steer the card are put to a known value, so a test names just the ones it
        // changes. plz "0" stands for an installation without special rules, kost "0" switches the
        // cost-centre checks off, and the empty entries keep hooks, link program and vehicle
        // hand-over out of the way.
        env.set(u"mobil"_s, u"0"_s);
        env.set(u"plz"_s, u"0"_s);
        env.set(u"kost"_s, u"0"_s);
        env.set(u"auft_nr"_s, QString());
        env.set(u"mobil_exporteinzeln"_s, QString());
        env.set(u"FahrzeugGleichAuftragFelder"_s, QString());
        env.set(u"exportdbkvbbau"_s, QString());
        env.set(u"auftragss"_s, QString());
        // Fakes for the forms the card opens by itself around numbering and saving. The loop
        // variable is captured by value; it points to a string literal, which lives as long as the
        // program, so the stored callback may use it after the loop.
        for (const char *f : {"syaunare", "stdauftzusf", "synakeMolvaren"})
            vz::kl::formAnmelden(QString::fromLatin1(f), [this, f](const QVariantList &args) {
                QStringList a;
                for (const QVariant &v : args)
                    a << v.toString();
                // The part after "@" is toawkey at the moment of the call. It shows whether the
                // card handed something over in that slot or had emptied it, for instance
                // "stdauftzusf(25/0000002)@25/0000002" against "synakeMolvaren(E,)@". The picker
                // then writes its answer into the same slot, after the call has been recorded.
                geoeffnet << QString::fromLatin1(f) + u'(' + a.join(u',') + u")@"_s + env.text(u"toawkey"_s);
                if (QString::fromLatin1(f) == u"synakeMolvaren"_s)
                    env.set(u"toawkey"_s, pickerAntwort);
            });
    }
    void TearDown() override
    {
        // The checkpoint is static and the table of forms is shared, so both outlive the fixture.
        // Their callbacks hold this or locals of a test; leaving one entered would let the next
        // test call into an object that is gone. They are emptied before the base class takes its
        // own parts down.
        auftragskarte::setPruefpunkt({});
        for (const char *f : {"syaunare", "stdauftzusf", "synakeMolvaren", "stdaauft", "stexauft", "auftrag"})
            vz::kl::formAnmelden(QString::fromLatin1(f), {});
        for (const QString &f : angemeldet)
            vz::kl::formAnmelden(f, {});
        FormDatenTest::TearDown();
    }

    bool oeffnenMit(auftragskarte &k, const QString &modus, const QString &nr = {})
    {
        // The card takes its mode and its order from env while it opens, so both entries must be
        // written before oeffnen. An empty number is written too and thereby clears one left by an
        // earlier card.
        env.set(u"stammdatenmodus"_s, modus);
        env.set(u"auft_nr"_s, nr);
        return oeffnen(k);
    }
    static QString gezeigt(const auftragskarte &k) { return k.txtAuft_nr->text().trimmed(); }
    static void schliessen(auftragskarte &k)
    {
        // Unsaved work is discarded first, because Verlassen asks a question when something is
        // pending and no answer is queued here. On a card in request or planning mode the discard
        // deletes the stored order and closes the card, so the tests in those modes do not use
        // this helper to tidy up. Closing is finished by the event loop, hence processEvents.
        if (k.neuerAuftrag() || k.geaendert())
            k.Verwerfen();
        k.Verlassen();
        QApplication::processEvents();
    }
    int belegt(const char *nr)
    {
        // The result has three meanings besides 2: 0 for a free number, 1 for a used one and -1
        // when the pool has no such row. A typed number that was given back must read -1, not 0,
        // because its row is removed and not freed.
        auto r = programm->query(
            vz::db::Query(u"SELECT \"belegt\" FROM {auftkonr} WHERE \"auft_nr\" = ?"_s, {QString::fromLatin1(nr)}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty() ? r->rows.front().front().toInt() : -1;
    }
    int anzahl(const QString &sql, const QList<QVariant> &werte = {})
    {
        // Reads the first cell of the first row, so the statement has to yield at least one row,
        // as a count does. A plain column select works as long as a row is left, and then returns
        // that column's value and not a number of rows.
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        return r.ok() ? r->rows.front().front().toInt() : -1;
    }
    QVariant gespeichert(const char *nr, const char *feld)
    {
        // The column name cannot be bound as a parameter and is put into the quoted identifier;
        // the order number is bound. An invalid QVariant comes back when no row was read, which
        // the tests use to prove that an order is gone.
        auto r = programm->query(vz::db::Query(u"SELECT \"%1\" FROM {auftkopf} WHERE \"auft_nr\" = ?"_s.arg(
                                                   QString::fromLatin1(feld)),
                                               {QString::fromLatin1(nr)}));
        if (!r || r->rows.isEmpty())
            return {};
        return r->rows.front().front();
    }
    // Every row of the tables a save or a deletion touches, as text.
    QString alleZeilen()
    {
        // Serves as a snapshot: taken before and after a refused save or deletion, two equal
        // strings mean that none of these seven tables changed. auftdisp is not among them, so a
        // test that inserts a disposition does not see it in the comparison.
        QString out;
        for (const char *t : {"auftkopf", "auft", "auftkonr", "auftplan", "auftplar", "auftanla", "karb"}) {
            auto r = programm->query(vz::db::Query(u"SELECT * FROM {%1}"_s.arg(QString::fromLatin1(t))));
            EXPECT_TRUE(r.ok());
            if (!r)
                continue;
            QStringList zeilen;
            for (const auto &z : r->rows) {
                QString zeile;
                for (const QVariant &v : z)
                    zeile += v.toString() + u'|';
                zeilen << zeile;
            }
            // The select has no ORDER BY, and a database may return unchanged rows in another
            // order after an update was rolled back. Sorting the row texts makes the snapshot
            // depend on content alone.
            zeilen.sort();
            out += zeilen.join(u'\n') + u'\n';
        }
        return out;
    }
    // A complete new single order on the card, ready to save.
    void ausfuellen(auftragskarte &k)
    {
        // These values pass the checks together: U1 belongs to office 66 and is used for both
        // expense posts, and the customer satisfies the external card's rule. The income post is
        // missing because a new order already brings its own default. ASSERT leaves this helper
        // only, not the test that called it.
        ASSERT_TRUE(k.hauptTabelle()->replace({{u"abam_nr"_s, u"66"_s},
                                               {u"uhst_nr"_s, u"U1"_s},
                                               {u"uhst_nrmat"_s, u"U1"_s},
                                               {u"kund_nr"_s, u"K1"_s},
                                               {u"auft_text"_s, u"Neuer Auftrag"_s}})
                        .ok());
    }

    // The offer database beside the shared one, with these offer heads; the
    // data layer opens it for the card.
    std::shared_ptr<vz::db::Database> angebotsdatenbank(const QList<vz::db::RowValues> &koepfe)
    {
        vz::db::DatabaseConfig c = config();
        c.name = angebotDatenbank();
        // On PostgreSQL the offers get a schema of their own. The guard object is kept in the
        // fixture because the schema must still exist while the card works with it after this
        // function has returned.
        if (engine() == vz::db::Engine::Postgres) {
            angebotSchema = std::make_unique<vz::test::PgSchema>(u"angebot"_s);
            c.schema = angebotSchema->name();
        }
        auto db = vz::db::Database::open(c, vz::db::OpenMode::Create);
        EXPECT_TRUE(db.ok()) << vz::test::text(db.error());
        EXPECT_TRUE(angebotDictionary().ok());
        if (!db || !angebotDictionary())
            return nullptr;
        // Builds the tables of the offer dictionary and stores the given heads in the same step,
        // so the database is complete before the opener below can hand it to a card.
        const vz::db::Status st = vz::db::createDatabase(**db, *angebotDictionary(), {{u"angekopf"_s, koepfe}});
        EXPECT_TRUE(st.ok()) << (st.ok() ? std::string() : vz::test::text(st.error()));
        std::shared_ptr<vz::db::Database> angebote = *db;
        // From here on the data layer asks this function for its databases: the shared name yields
        // the fixture's database, any other name yields the offers. The lambda holds a shared
        // pointer, so the offers stay open even when the caller drops the return value, as one
        // test does.
        vz::db::setDatabaseOpener(
            [this, angebote](const QString &, const QString &name) -> vz::db::Result<std::shared_ptr<vz::db::Database>> {
                if (name == vz::db::databaseName())
                    return databasePtr();
                return angebote;
            });
        return angebote;
    }
    // Runs a statement on the shared database; false (with the error) when it fails.
    bool sql(const QString &text, const QList<QVariant> &werte = {})
    {
        // Reports the failing statement and returns the outcome as well, so that callers can wrap
        // it in ASSERT_TRUE and stop before a card is opened on half-prepared data.
        const auto r = programm->execute(vz::db::Query(text, werte));
        EXPECT_TRUE(r.ok()) << text.toStdString();
        return r.ok();
    }
    // Chooses a record in a lookup as a person types it: the text, then Return.
    static void waehlen(auftragskarte &k, vz::kl::suchenfeld *s, const QString &text)
    {
        // The field has to be on the visible page before it can take the focus, hence the page
        // change first. Select-all and Delete remove the text of an earlier choice; otherwise the
        // new text would be typed into the old one. Return starts the lookup, and processEvents
        // lets the work it posted finish before the test reads the table.
        k.Pageframe1->setCurrentIndex(k.Seite2->isAncestorOf(s) ? 1 : 0);
        s->textfeld()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(s->textfeld(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(s->textfeld(), Qt::Key_Delete);
        tippen(s->textfeld(), text);
        QTest::keyClick(s->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Enters a fake under `name` in the table of forms that records its
    // arguments (the card itself as "karte") in `geoeffnet`, and leaves
    // `antwort` in ToAwKey.
    void fakeAnmelden(const QString &name, const QObject *karte = nullptr, const QString &antwort = {})
    {
        // Some forms receive the calling card itself as an argument. A pointer has no stable text,
        // so it is written as "karte" when it is the expected card and as "?" for another object.
        // That allows comparisons such as "beauftaart(karte,E1)".
        vz::kl::formAnmelden(name, [this, name, karte, antwort](const QVariantList &args) {
            QStringList a;
            for (const QVariant &v : args)
                a << (v.metaType() == QMetaType::fromType<QObject *>()
                          ? (v.value<QObject *>() == karte ? u"karte"_s : u"?"_s)
                          : v.toString());
            geoeffnet << name + u'(' + a.join(u',') + u')';
            // A null answer leaves toawkey as it is, which plays a selection list closed without a
            // choice. Because the name is noted in angemeldet, TearDown removes the entry;
            // entering a name twice replaces the callback and does no harm there.
            if (!antwort.isNull())
                env.set(u"toawkey"_s, antwort);
        });
        angemeldet << name;
    }

    // Calls of the fake forms in the order they happened. Tests empty the list themselves before a
    // step whose calls they want to compare.
    QStringList geoeffnet;
    QStringList angemeldet;
    // What the number picker writes into toawkey; set it before the card opens, since mode N asks
    // the picker during opening.
    QString pickerAntwort;
    std::unique_ptr<vz::test::PgSchema> angebotSchema;
};

Auftragskartenart art(const char *a)
{
    return Auftragskartenart::nachArt(QString::fromLatin1(a));
}

// ---- kinds and modes

TEST_P(Stdaauft, EachKindShowsItsOwnOrdersWithItsCaptions)
{
    // One row per kind. letzter is the order a card opened without mode or number must show; fremd
    // is one it must not accept.
    const struct {
        const char *art;
        const char *titel;
        const char *kopf;
        const char *letzter;   // the last order of the list
        const char *fremd;     // an order of another kind: not on this card
    } faelle[] = {
        {"E", "Einzelaufträge", "Einzelauftrag", "E2", "D1"},
        {"D", "Daueraufträge", "Dauerauftrag", "D1", "E1"},
        {"B", "Vazidoaufträge", "Vazidoauftrag", "B9", "X1"},
        {"X", "Externaufträge", "Extern", "X1", "X9"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        // A pointer is used because the external card is a class of its own with its own
        // constructor, while the other three kinds are the same class given a different kind
        // value.
        std::unique_ptr<auftragskarte> k;
        if (QString::fromLatin1(f.art) == u"X"_s)
            k = std::make_unique<stexauft>();
        else
            k = std::make_unique<auftragskarte>(u"stdaauft"_s, art(f.art), false, false);
        ASSERT_TRUE(oeffnenMit(*k, QString()));
        EXPECT_EQ(k->windowTitle(), QString::fromUtf8(f.titel));
        EXPECT_EQ(k->labAuftrag->text(), QString::fromUtf8(f.kopf));
        EXPECT_EQ(gezeigt(*k), QString::fromLatin1(f.letzter));
        EXPECT_EQ(k->Pageframe1->tabText(0), u"Auftrag"_s);
        EXPECT_EQ(k->Pageframe1->tabText(1), u"Sonstiges"_s);
        // An order of another kind is refused by the return value, and the card must stay on its
        // current order; the next line checks that it was not emptied or moved.
        EXPECT_FALSE(k->auftragZeigen(QString::fromLatin1(f.fremd)));
        EXPECT_EQ(gezeigt(*k), QString::fromLatin1(f.letzter)) << "the card stays";
        schliessen(*k);
    }
}

// Mode "L" deletes while the card is opening, so the answer to its question must be waiting before
// oeffnenMit. Opening still reports success, although the card is closed again when it returns;
// isClosed is what tells the two modes apart.
TEST_P(Stdaauft, ModeBShowsTheOrderAndModeLDeletesItAndCloses)
{
    {
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
        EXPECT_EQ(gezeigt(k), u"E1"_s);
        EXPECT_TRUE(env.text(u"auft_nr"_s).isEmpty()) << "the card clears Auft_Nr";
        EXPECT_EQ(k.edtAuft_text->toPlainText(), u"Einzel eins"_s);
        schliessen(k);
    }
    // an order with bookings: the refusal, nothing deleted, the card closed
    {
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"L"_s, u"E2"_s));
        EXPECT_EQ(boxen().join(u" | "_s),
                  u"Auf diesen Auftrag sind bereits Leistungen erfasst worden!\rDas Löschen ist daher nicht möglich!"_s);
        EXPECT_TRUE(k.isClosed());
        EXPECT_EQ(gespeichert("E2", "auft_nr").toString().trimmed(), u"E2"_s);
    }
    // Drops the refusal recorded for E2 and queues the consent for E1. In the other order the
    // clear would come after the answer was queued.
    interaction().clear();
    interaction().answer(Answer::Yes);
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"L"_s, u"E1"_s));
    EXPECT_TRUE(k.isClosed());
    EXPECT_FALSE(gespeichert("E1", "auft_nr").isValid());
    EXPECT_EQ(belegt("E1"), 0) << "the number went back";
}

// ---- numbers

TEST_P(Stdaauft, ANewOrderDrawsThePoolAndEveryWayOutGivesTheNumberBack)
{
    // discard: back, and the next new order gets the same number
    {
        // Each block leaves its number free again, which the next block needs in order to draw the
        // same one. The sequence ends with the saved order, the one case in which the number must
        // not come back.
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        EXPECT_EQ(gezeigt(k), u"25/0000001"_s);
        EXPECT_EQ(k.gehalteneNummer(), u"25/0000001"_s);
        EXPECT_EQ(belegt("25/0000001"), 1);
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
        k.Verwerfen();
        EXPECT_EQ(belegt("25/0000001"), 0);
        // Drawing again after the discard must give 25/0000001 and not 25/0000002. A number that
        // was not given back would show up here as a gap.
        ASSERT_TRUE(k.Neu());
        EXPECT_EQ(gezeigt(k), u"25/0000001"_s);
        // "Nein" on closing
        interaction().answer(Answer::No);
        // Closing with a new order pending asks whether to save. "Nein" closes the card and frees
        // the number, so the answer has to be queued first.
        k.Verlassen();
        QApplication::processEvents();
        EXPECT_TRUE(k.isClosed());
        EXPECT_EQ(belegt("25/0000001"), 0);
    }
    // Esc, and a card destroyed while it holds the number
    {
        auftragskarte k(u"stdaauft"_s, art("D"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        EXPECT_EQ(gezeigt(k), u"25/0000100"_s);
        interaction().answer(Answer::No);
        k.escape();
        QApplication::processEvents();
        EXPECT_EQ(belegt("25/0000100"), 0);
    }
    {
        auto k = std::make_unique<auftragskarte>(u"stdaauft"_s, art("B"), false, false);
        ASSERT_TRUE(oeffnenMit(*k, u"N"_s));
        EXPECT_EQ(gezeigt(*k), u"25/0000200"_s);
        // Unload ends the card without Verlassen and without a question. The number must be
        // released on this path too, or it would remain occupied with no order behind it.
        k->Unload();
        EXPECT_EQ(belegt("25/0000200"), 0);
    }
    // a failed save keeps it, a successful one makes it the order's
    {
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        interaction().clear();
        // The order is still empty, so the checks refuse it. The card keeps showing the number and
        // must therefore keep holding it: the pool stays at 1 and the later save uses the same
        // number.
        EXPECT_FALSE(k.Speichern());
        EXPECT_EQ(belegt("25/0000001"), 1);
        ausfuellen(k);
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(env.text(u"toawkey"_s).trimmed(), u"25/0000001"_s) << "mode N hands the number back";
        // After the save the number belongs to the order and is no longer held by the card. That
        // is why closing the card below leaves belegt at 1 instead of giving it back.
        EXPECT_TRUE(k.gehalteneNummer().isEmpty());
        schliessen(k);
        EXPECT_EQ(belegt("25/0000001"), 1) << "a saved order keeps its number";
    }
}

// The two settings are chosen to show where they apply. einzelauftrag "S" becomes the rgart of the
// single and the standing order, while the yard order stays "B" and the external one "E".
// defaultwiesatzextern "3" reaches just the external card; the other three start with wiesatz 1.
TEST_P(Stdaauft, NewOrderDefaultsPerKind)
{
    env.set(u"einzelauftrag"_s, u"S"_s);
    env.set(u"defaultwiesatzextern"_s, u"3"_s);
    const struct {
        const char *art;
        bool kz, typ;
        const char *anzeige, *rgart, *ehst;
        int wiesatz;
    } faelle[] = {
        {"E", false, false, "1", "S", "E1", 1},
        {"D", true, false, "2", "S", "E1", 1},
        {"B", true, false, "2", "B", "E1", 1},
        {"X", false, true, "3", "E", "X1", 3},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        std::unique_ptr<auftragskarte> k;
        if (QString::fromLatin1(f.art) == u"X"_s)
            k = std::make_unique<stexauft>();
        else
            k = std::make_unique<auftragskarte>(u"stdaauft"_s, art(f.art), false, false);
        ASSERT_TRUE(oeffnenMit(*k, u"N"_s));
        const vz::db::Cursor *c = k->hauptTabelle();
        EXPECT_EQ(c->value(u"kz"_s).toBool(), f.kz);
        EXPECT_EQ(c->value(u"typ"_s).toBool(), f.typ);
        EXPECT_EQ(c->value(u"anzeige"_s).toString(), QString::fromLatin1(f.anzeige));
        EXPECT_EQ(c->value(u"rgart"_s).toString(), QString::fromLatin1(f.rgart));
        EXPECT_EQ(c->value(u"ehst_nr"_s).toString().trimmed(), QString::fromLatin1(f.ehst));
        EXPECT_EQ(c->value(u"wiesatz"_s).toInt(), f.wiesatz);
        EXPECT_EQ(c->value(u"status"_s).toInt(), 1);
        EXPECT_EQ(c->value(u"user_nr"_s).toString().trimmed(), u"U1"_s);
        EXPECT_EQ(c->value(u"firm_nr"_s).toString().trimmed(), u"BH"_s);
        // The year and the date come from the program's clock, so the expectation uses the same
        // source and does not depend on the day the tests run.
        EXPECT_EQ(c->value(u"buchjahr"_s).toInt(), vz::Clock::today().year());
        EXPECT_EQ(c->value(u"datum"_s).toDate(), vz::Clock::today());
        EXPECT_TRUE(k->txtAuft_nr->isEnabled());
        schliessen(*k);
    }
}

// D1 is copied on the card for single orders. What marks the kind must follow the card and not the
// source: kz goes from true to false, anzeige from "2" to "1", and rgart from "S" to the setting's
// "E". Creator, year and offer come from the source, the total 12.5 becomes 0 and status 2 becomes
// 1.
TEST_P(Stdaauft, ACopyClearsTotalsAndRequestAndKeepsTheRest)
{
    env.set(u"einzelauftrag"_s, u"E"_s);
    // a standing order copied as a single order (K1 opens the single card)
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"K1"_s, u"D1"_s));
    ASSERT_TRUE(k.neuerAuftrag());
    const vz::db::Cursor *c = k.hauptTabelle();
    EXPECT_EQ(gezeigt(k), u"25/0000001"_s);
    EXPECT_FALSE(c->value(u"kz"_s).toBool());
    EXPECT_EQ(c->value(u"anzeige"_s).toString(), u"1"_s);
    EXPECT_EQ(c->value(u"rgart"_s).toString(), u"E"_s);
    EXPECT_EQ(c->value(u"epersbg"_s).toDouble(), 0.0);
    EXPECT_EQ(c->value(u"status"_s).toInt(), 1);
    EXPECT_EQ(c->value(u"user_nr"_s).toString().trimmed(), u"ALT"_s) << "the source's creator";
    EXPECT_EQ(c->value(u"buchjahr"_s).toInt(), 2020) << "the source's year";
    EXPECT_EQ(c->value(u"angekopf_nr"_s).toInt(), 7) << "the offer stays";
    EXPECT_EQ(k.edtAuft_text->toPlainText(), u"Dauer eins"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert("25/0000001", "anzeige").toString(), u"1"_s);
    schliessen(k);
    // a copy of an order that is gone starts nothing
    auftragskarte weg(u"stdaauft"_s, art("D"), false, false);
    // The order to copy does not exist, so no new order may begin. The pool is checked as well,
    // because a number drawn before the source was looked up would stay occupied.
    ASSERT_TRUE(oeffnenMit(weg, u"K"_s, u"NIX"_s));
    EXPECT_FALSE(weg.neuerAuftrag());
    EXPECT_EQ(belegt("25/0000100"), 0);
    schliessen(weg);
    // the external card only shows in K1/K2
    stexauft x;
    ASSERT_TRUE(oeffnenMit(x, u"K2"_s, u"X1"_s));
    EXPECT_FALSE(x.neuerAuftrag());
    schliessen(x);
}

TEST_P(Stdaauft, TypedNumbersAreReservedRefusedOrLeftToTheSaveCheck)
{
    // Makes D1 an order the pool knows nothing of. Reserving "D1" can then no longer be refused by
    // the pool, and the duplicate has to be caught by the save.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {auftkonr} WHERE \"auft_nr\" = 'D1'"_s)).ok());
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    ASSERT_EQ(gezeigt(k), u"25/0000001"_s);
    // a number not in the pool: typed by hand, in upper case; the drawn one goes back
    eintippen(k.txtAuft_nr, u"neu7"_s);
    EXPECT_EQ(gezeigt(k), u"NEU7"_s);
    // Typing a number the pool lacks adds a row with belegt 2, the mark of a hand-typed number,
    // and frees the drawn one. At this point the card holds NEU7 and no longer 25/0000001.
    EXPECT_EQ(belegt("NEU7"), 2);
    EXPECT_EQ(belegt("25/0000001"), 0);
    EXPECT_EQ(env.text(u"auft_nr"_s), u"NEU7"_s);
    // a taken one is refused: the field goes back, NEU7 stays reserved
    interaction().clear();
    eintippen(k.txtAuft_nr, u"TAKEN"_s);
    EXPECT_EQ(boxen().join(u" | "_s), u"Diese Auftragsnummer ist bereits vorhanden !"_s);
    EXPECT_EQ(gezeigt(k), u"NEU7"_s);
    EXPECT_EQ(belegt("NEU7"), 2);
    // cut at the template (10 characters)
    eintippen(k.txtAuft_nr, u"abcdefghijkl"_s);
    // Twelve characters are typed and ten remain: "abcdefghijkl" becomes "ABCDEFGHIJ". This second
    // valid number replaces NEU7, whose row disappears from the pool instead of going to 0, since
    // it never was a pool number.
    EXPECT_EQ(gezeigt(k), u"ABCDEFGHIJ"_s);
    EXPECT_FALSE(programm->query(vz::db::Query(u"SELECT 1 FROM {auftkonr} WHERE \"auft_nr\" = 'NEU7'"_s))->rows.size());
    // a number whose order exists but the pool does not know: the save refuses it
    eintippen(k.txtAuft_nr, u"D1"_s);
    // Here the shown and the held number part: the field says D1 while the reservation is still
    // ABCDEFGHIJ. The save has to check the shown number, and the discard has to release the held
    // one; the lines below test both.
    EXPECT_EQ(gezeigt(k), u"D1"_s);
    EXPECT_EQ(k.gehalteneNummer(), u"ABCDEFGHIJ"_s) << "the reserved number is kept";
    ausfuellen(k);
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(boxen().join(u" | "_s), u"Ein Auftrag mit dieser Nummer ist bereits angelegt !"_s);
    k.Verwerfen();
    EXPECT_FALSE(programm->query(vz::db::Query(u"SELECT 1 FROM {auftkonr} WHERE \"auft_nr\" = 'ABCDEFGHIJ'"_s))
                     ->rows.size())
        << "the typed number left the pool";
    schliessen(k);
}

// The vehicle form passes its fields as one text in env, and the new order is filled from it with
// the vehicle number as order number. The first case has 15 characters, more than the ten a person
// can type, and is taken whole. In the second the pool refuses "TAKEN": the order still gets the
// vehicle, but its number stays empty.
TEST_P(Stdaauft, TheVehicleHandOverReservesTheVehicleNumberAsTyped)
{
    bhFahrzeugAuftrag a;
    a.satzart = u"F"_s;
    a.firm_nr = u"BH"_s;
    a.ehst_nr = u"E1"_s;
    a.abam_nr = u"66"_s;
    a.ahst_nr = u"U1"_s;
    a.bez = u"Lkw"_s;
    const struct {
        const char *fuma;
        const char *nummer; // "" refused
        int belegt;
    } faelle[] = {{"LKW-12345678901", "LKW-12345678901", 2}, {"TAKEN", "", 1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fuma);
        a.fuma_nr = QString::fromLatin1(f.fuma);
        env.set(u"FahrzeugGleichAuftragFelder"_s, a.text());
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        interaction().clear();
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        EXPECT_EQ(gezeigt(k), QString::fromLatin1(f.nummer)) << "longer than the template, taken whole";
        // The drawn number returns to the pool in both cases, even when the vehicle number was
        // refused and the card is left without any number.
        EXPECT_EQ(belegt("25/0000001"), 0) << "the drawn number went back";
        EXPECT_EQ(belegt(f.fuma), f.belegt);
        EXPECT_EQ(k.hauptTabelle()->value(u"fuma_nr"_s).toString().trimmed(), QString::fromLatin1(f.fuma));
        EXPECT_EQ(k.hauptTabelle()->value(u"uhst_nrmat"_s).toString().trimmed(), u"U1"_s);
        EXPECT_TRUE(env.text(u"FahrzeugGleichAuftragFelder"_s).isEmpty()) << "read once";
        // Without a number there is nothing to save, so the refused case ends with the discard in
        // schliessen. In the first case the vehicle's description has become the order text.
        if (*f.nummer) {
            ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
            EXPECT_EQ(gespeichert(f.fuma, "auft_text").toString(), u"Lkw"_s);
        }
        schliessen(k);
    }
}

// Under these two settings the number can come from a picker form instead of the pool. The table
// shows that the kind decides too: single orders get the picker under 108 and 109, a yard order
// under 108 and a standing order under 109 do not.
TEST_P(Stdaauft, TheNumberPickersOfInstallations108And109)
{
    const struct {
        const char *plz;
        const char *art;
        bool picker;
    } faelle[] = {{"108", "E", true}, {"108", "B", false}, {"109", "E", true}, {"109", "D", false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.plz) + f.art);
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        geoeffnet.clear();
        pickerAntwort = u"25/1234567"_s;
        auftragskarte k(u"stdaauft"_s, art(f.art), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        if (f.picker) {
            // The recorded call ends in "@" with nothing behind it, so toawkey was empty when the
            // picker opened and an old answer cannot be mistaken for a new one.
            EXPECT_EQ(geoeffnet, QStringList{u"synakeMolvaren("_s + QString::fromLatin1(f.art) + u",)@"_s});
            EXPECT_EQ(gezeigt(k), u"25/1234567"_s);
            if (QString::fromLatin1(f.plz) == u"108"_s) {
                // Under 108 the chosen number also fills two fields. From "25/1234567" the five
                // digits after the slash give the expense post 12345, and the first two of them
                // the district 12.
                EXPECT_EQ(k.hauptTabelle()->value(u"uhst_nr"_s).toString().trimmed(), u"12345"_s);
                EXPECT_EQ(k.hauptTabelle()->value(u"orts_nr"_s).toInt(), 12);
            }
        } else {
            EXPECT_TRUE(geoeffnet.isEmpty());
            // Without a picker the two cases differ: the yard order under 108 is left without a
            // number, while the standing order under 109 has one from the pool as usual.
            EXPECT_EQ(gezeigt(k).isEmpty(), QString::fromLatin1(f.plz) == u"108"_s) << "108 gives yard orders none";
        }
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
        schliessen(k);
    }
}

// ---- checks

TEST_P(Stdaauft, TheChecksComeInTheirOrder)
{
    // The checks are run through testen, without saving. With this setting at "0" the posts are
    // compared with the order's office, which the steps below need.
    env.set(u"alleunterabschnitte"_s, u"0"_s);
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    vz::db::Cursor *c = k.hauptTabelle();
    const struct {
        const char *feld;
        QVariant wert;   // written before the save
        const char *meldung; // the next refusal; "" saves
    } schritte[] = {
        {"ehst_nr", QString(), "Einnahme-Hhst. : --> Daten eingeben oder auswählen!"},
        {"ehst_nr", u"E1"_s, "Amt/Abteilung : --> Daten eingeben oder auswählen!"},
        {"abam_nr", u"66"_s, "Ausgabe-Hhst. 1 : --> Daten eingeben oder auswählen!"},
        {"uhst_nr", u"U2"_s, "Ausgabe-Hhst. 2 : --> Daten eingeben oder auswählen!"},
        {"uhst_nrmat", u"U1"_s, "Ausgabe-Hhst. 1 : --> Daten eingeben oder auswählen!"},
        {"uhst_nr", u"U8"_s, ""}, // a post that is not found passes the office check
        {"uhst_nrmat", u"U2"_s, "Ausgabe-Hhst. 2 : --> Daten eingeben oder auswählen!"},
        {"uhst_nrmat", u"U1"_s, ""},
        {"mwst", true, "Mehrwertsteuer : --> MWST-Prozentsatz auswählen!"},
        {"ustc_nr", u"1"_s, ""},
    };
    // The steps build on each other: each writes one field and leaves the earlier ones, so their
    // order is part of the test. U2 as post 1 is wrong for office 66, but the missing post 2 is
    // reported first; once that holds U1, the message turns to post 1. An empty meldung means that
    // the order passes.
    for (const auto &s : schritte) {
        SCOPED_TRACE(std::string(s.feld) + " " + s.meldung);
        ASSERT_TRUE(c->replace(QString::fromLatin1(s.feld), s.wert).ok());
        interaction().clear();
        if (*s.meldung) {
            EXPECT_FALSE(k.testen());
            EXPECT_EQ(boxen().join(u" | "_s), QString::fromUtf8(s.meldung));
        } else {
            EXPECT_TRUE(k.testen()) << boxen().join(u" | "_s).toStdString();
        }
    }
    // the cost-centre rule of setting Kost
    const struct {
        const char *kost;
        const char *kost_nr;
        const char *meldung;
    } kosten[] = {
        {"0", "", ""},
        {"1", "", "Kostenstelle : --> Daten eingeben oder auswählen!"},
        {"3", "", "Kostenstelle : --> Daten eingeben oder auswählen!"},
        {"3", "K1", "Kostenstelle ist Ausgabe-Hhst.\r\rU9\r\r zugeordnet!"},
        {"3", "K2", ""},
        {"4", "", ""},
        {"4", "K1", "Kostenstelle ist Ausgabe-Hhst.\r\rU9\r\r zugeordnet!"},
        {"2", "K1", ""},
    };
    // Expense post 1 is U8 at this point, from the steps above. K2 names U8 and fits; K1 names U9
    // and is reported with that post. Under "1" and "3" a cost centre must be given, under "4" it
    // may be missing but must fit if present, and under "2" even K1 passes.
    for (const auto &f : kosten) {
        SCOPED_TRACE(std::string(f.kost) + " " + f.kost_nr);
        env.set(u"kost"_s, QString::fromLatin1(f.kost));
        ASSERT_TRUE(c->replace(u"kost_nr"_s, QString::fromLatin1(f.kost_nr)).ok());
        interaction().clear();
        EXPECT_EQ(k.testen(), !*f.meldung);
        EXPECT_EQ(boxen().join(u" | "_s), QString::fromUtf8(f.meldung));
    }
    schliessen(k);
    // the external card: the customer in place of office and posts
    env.set(u"kost"_s, u"0"_s);
    // A new external order is refused for the missing customer straight away, and with K1 it
    // passes although neither office nor expense posts have been filled in.
    stexauft x;
    ASSERT_TRUE(oeffnenMit(x, u"N"_s));
    interaction().clear();
    EXPECT_FALSE(x.testen());
    EXPECT_EQ(boxen().join(u" | "_s), u"Kunde : --> Daten eingeben oder auswählen!"_s);
    ASSERT_TRUE(x.hauptTabelle()->replace(u"kund_nr"_s, u"K1"_s).ok());
    EXPECT_TRUE(x.testen());
    schliessen(x);
}

// ---- saving

TEST_P(Stdaauft, ASaveRefusedInsideTheTransactionWritesNothingAndSendsNothing)
{
    const QString vorher = alleZeilen();
    // A checkpoint that returns false makes the step of that name fail. This one stops the save
    // inside its transaction, when the checks have passed and rows may already have been written,
    // so the unchanged snapshot shows the rollback.
    auftragskarte::setPruefpunkt([](const char *p) { return qstrcmp(p, "speichern.transaktion") != 0; });
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E2"_s));
    ASSERT_TRUE(k.hauptTabelle()->replace(u"auft_text"_s, u"anders"_s).ok());
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(alleZeilen(), vorher);
    // mobil_exporteinzeln is the mark by which the card asks for an export. It must stay empty
    // with the geoeffnet list, because anything announced before the commit could not be taken
    // back.
    EXPECT_TRUE(env.text(u"mobil_exporteinzeln"_s).isEmpty());
    EXPECT_TRUE(geoeffnet.isEmpty());
    // the retry writes the order and the request's feedback together
    auftragskarte::setPruefpunkt({});
    // The same card is saved again without entering the text a second time, so the refused save
    // must have left the change pending on the card. The request row was at status 1 and now holds
    // 5 and the order's number.
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert("E2", "auft_text").toString(), u"anders"_s);
    EXPECT_EQ(gespeichert("E2", "text").toString().trimmed(), u"anders"_s);
    auto r = programm->query(vz::db::Query(u"SELECT \"status\", \"auft_nr\" FROM {auft} WHERE \"anfrage_nr\" = 41"_s));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->rows.front().value(0).toInt(), 5);
    EXPECT_EQ(r->rows.front().value(1).toString().trimmed(), u"E2"_s);
    EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Auftkopf"_s);
    schliessen(k);
}

TEST_P(Stdaauft, ANumberStoredMeanwhileIsRefusedInsideTheSave)
{
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    ausfuellen(k);
    // another workstation stores an order with the same number after the checks
    auftragskarte::setPruefpunkt([this](const char *p) {
        if (qstrcmp(p, "speichern.geprueft") == 0) {
            EXPECT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftkopf} (\"auft_nr\", \"anzeige\") VALUES (?, '1')"_s,
                                                        {u"25/0000001"_s}))
                            .ok());
        }
        return true;
    });
    interaction().clear();
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(boxen().join(u" | "_s), u"Ein Auftrag mit dieser Nummer ist bereits angelegt !"_s);
    // One row is left, the rival's. Two would mean a duplicate, none that the rival's order was
    // overwritten or lost.
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM {auftkopf} WHERE \"auft_nr\" = '25/0000001'"_s), 1);
    EXPECT_TRUE(k.neuerAuftrag()) << "the card keeps what was typed";
    auftragskarte::setPruefpunkt({});
    schliessen(k);
}

TEST_P(Stdaauft, AfterTheCommitTheRecalculationAndTheExtraFieldsFollow)
{
    // Under 110 the form for extra fields opens after a new order was saved, depending on the
    // income post. The default post E1 begins with "E", so the first save must open nothing.
    env.set(u"plz"_s, u"110"_s);
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    ausfuellen(k);
    // an income post beginning with "E" (own work) or "Z" opens no extra fields
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_TRUE(k.Neu());
    ausfuellen(k);
    // H1 begins with neither "E" nor "Z", so the form opens. It gets the number twice, as its
    // argument and in toawkey. The number is 25/0000002 because the first order kept 25/0000001.
    ASSERT_TRUE(k.hauptTabelle()->replace(u"ehst_nr"_s, u"H1"_s).ok());
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(geoeffnet, QStringList{u"stdauftzusf(25/0000002)@25/0000002"_s});
    geoeffnet.clear();
    // nachberechnen asks for a recalculation after the next save. The order goes to that form
    // through toawkey, as "DIREKT" followed by the number padded with blanks, and not as an
    // argument. Afterwards the flag and the slot are cleared, so a later save does not recalculate
    // again.
    k.nachberechnen = true;
    ASSERT_TRUE(k.hauptTabelle()->replace(u"wiesatz"_s, 2).ok());
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(geoeffnet, QStringList{u"syaunare()@DIREKT25/0000002          "_s});
    EXPECT_FALSE(k.nachberechnen);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    schliessen(k);
}

// The second card opens while the first still holds its number unsaved. The draw must therefore
// mark the number as taken in the database at once; if it were only remembered on the card, both
// would show 25/0000001.
TEST_P(Stdaauft, TwoCardsDrawingAtOnceGetDifferentNumbers)
{
    auftragskarte a(u"stdaauft"_s, art("E"), false, false);
    auftragskarte b(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(a, u"N"_s));
    ASSERT_TRUE(oeffnenMit(b, u"N"_s));
    EXPECT_EQ(gezeigt(a), u"25/0000001"_s);
    EXPECT_EQ(gezeigt(b), u"25/0000002"_s);
    schliessen(b);
    schliessen(a);
    EXPECT_EQ(belegt("25/0000001"), 0);
    EXPECT_EQ(belegt("25/0000002"), 0);
}

TEST_P(Stdaauft, HookAndLinkProgramFollowTheCommitOfSaveAndDeletion)
{
    vz::test::TempDir hooks;
    const QString hookAus = hooks.file(u"hook.txt"_s);
    const QString linkAus = hooks.file(u"link.txt"_s);
    vz::test::argumentSkript(hooks.path(), u"auftrag.fxp"_s, hookAus);
    env.set(u"fxppfad"_s, hooks.path() + u'/');
    env.set(u"auftragss"_s, u"auftrag.fxp"_s);
    env.set(u"exportdbprgpfad"_s, u"C:\\KVB\\"_s);
    env.set(u"exportDbKvbBau"_s, u"BAUHOF"_s);
    env.set(u"kvbfoxlinkprogramm"_s, vz::test::argumentSkript(hooks.path(), u"foxlink"_s, linkAus));
    bhAuftragSSVergessen();
    // The programs run as separate processes, so the result is waited for. The file is removed
    // after reading; the next wait then cannot succeed on the output of the previous run.
    auto laeufe = [&](const QString &datei) {
        EXPECT_TRUE(vz::test::aufDateiWarten(datei));
        const QStringList out = vz::test::hookAusgabe(datei);
        QFile::remove(datei);
        return out.join(u' ');
    };
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    ausfuellen(k);
    // a refused save starts nothing
    auftragskarte::setPruefpunkt([](const char *p) { return qstrcmp(p, "speichern.transaktion") != 0; });
    // The save fails inside its transaction. The hook's file must not exist, since a program
    // started too early would tell others of an order that was never stored.
    EXPECT_FALSE(k.Speichern());
    auftragskarte::setPruefpunkt({});
    EXPECT_FALSE(QFileInfo::exists(hookAus));
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    // The first argument names the event: 1 for a new order, 2 for a change, 3 for a deletion. The
    // link program is told the same as INS, UPD and DEL at the end of its argument line. Both are
    // checked after each of the three commits.
    EXPECT_EQ(laeufe(hookAus), u"1 25/0000001"_s);
    EXPECT_EQ(laeufe(linkAus), u"C:\\KVB\\{T}BAUHOF{T}AUFT{T}25/0000001{T}INS"_s);
    ASSERT_TRUE(k.hauptTabelle()->replace(u"akz"_s, u"AZ 1"_s).ok());
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(laeufe(hookAus), u"2 25/0000001"_s);
    EXPECT_EQ(laeufe(linkAus), u"C:\\KVB\\{T}BAUHOF{T}AUFT{T}25/0000001{T}UPD"_s);
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k.Loeschen()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(laeufe(hookAus), u"3 25/0000001"_s);
    EXPECT_EQ(laeufe(linkAus), u"C:\\KVB\\{T}BAUHOF{T}AUFT{T}25/0000001{T}DEL"_s);
    schliessen(k);
    bhAuftragSSVergessen();
}

TEST_P(Stdaauft, TheExtraFieldsProgramRunsFromTheHookFolderAndANameWithAFolderIsRefused)
{
    vz::test::TempDir hooks;
    const QString aus = hooks.file(u"zf.txt"_s);
    vz::test::argumentSkript(hooks.path(), u"zusatz.fxp"_s, aus);
    env.set(u"fxppfad"_s, hooks.path() + u'/');
    // Naming a program in this setting makes the button visible. Outside installation 110 it stays
    // disabled, so the test calls zusatzfelder directly instead of clicking.
    env.set(u"fxp_ZusatzfelderImAuftrag"_s, u"zusatz.fxp"_s);
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    EXPECT_FALSE(k.CmdZusatzfelder->isHidden());
    EXPECT_FALSE(k.CmdZusatzfelder->isEnabled()) << "shown disabled outside installation 110";
    k.zusatzfelder();
    ASSERT_TRUE(vz::test::aufDateiWarten(aus));
    EXPECT_EQ(vz::test::hookAusgabe(aus), QStringList{u"E1"_s});
    // The program is looked up below fxppfad. A name containing a folder could lead out of that
    // directory, and it is refused with a message before anything starts.
    env.set(u"fxp_ZusatzfelderImAuftrag"_s, u"../anderswo/zusatz.fxp"_s);
    interaction().clear();
    k.zusatzfelder();
    EXPECT_EQ(boxen().join(u" | "_s), u"Das Zusatzprogramm „../anderswo/zusatz.fxp“ darf keinen Ordner nennen."_s);
    schliessen(k);
}

TEST_P(Stdaauft, RequestModeSavesAsNewAndClosesAndItsDiscardRemovesTheOrder)
{
    // the request take-over stored E3 with a number from the pool and opens the card on it
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {auftkonr} SET \"belegt\" = 1 WHERE \"auft_nr\" = '25/0000001'"_s))
                    .ok());
    ASSERT_TRUE(programm->execute(vz::db::Query(
                                      u"INSERT INTO {auftkopf} (\"auft_nr\", \"anzeige\", \"rgart\", \"kz\", \"typ\", "
                                      "\"wiesatz\", \"firm_nr\", \"ehst_nr\", \"abam_nr\", \"uhst_nr\", "
                                      "\"uhst_nrmat\", \"anfrage_nr\") VALUES ('25/0000001', '1', 'E', ?, ?, 1, 'BH', 'E1', "
                                      "'66', 'U1', 'U1', 41)"_s,
                                      {false, false}))
                    .ok());
    {
        // The third constructor argument switches on request mode, the fourth, used further down,
        // the mode of the planning form. In both the order exists before the card opens, so
        // leaving it unsaved means deleting a stored row and not just dropping a new one.
        auftragskarte k(u"stdaauft"_s, art("E"), true, false);
        ASSERT_TRUE(oeffnenMit(k, QString(), u"25/0000001"_s));
        EXPECT_EQ(gezeigt(k), u"25/0000001"_s);
        EXPECT_TRUE(k.txtAuft_nr->isEnabled()) << "request mode keeps the number editable";
        EXPECT_EQ(env.text(u"auft_nr"_s), u"25/0000001"_s) << "Auft_Nr stays in request mode";
        // a typed free number moves the stored order there; its old number goes back
        eintippen(k.txtAuft_nr, u"NEU9"_s);
        EXPECT_EQ(belegt("NEU9"), 2);
        EXPECT_EQ(belegt("25/0000001"), 0);
        EXPECT_EQ(env.text(u"auft_nr"_s), u"NEU9"_s);
        // In request mode a successful save also closes the card. The caller gets the final number
        // in auft_nr and in toawkey, and no order may remain under the old number.
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_TRUE(k.isClosed());
        EXPECT_EQ(env.text(u"auft_nr"_s).trimmed(), u"NEU9"_s);
        EXPECT_EQ(env.text(u"toawkey"_s).trimmed(), u"NEU9"_s);
        EXPECT_FALSE(gespeichert("25/0000001", "auft_nr").isValid());
        EXPECT_EQ(belegt("NEU9"), 2) << "the saved order keeps its number";
    }
    auto r = programm->query(vz::db::Query(u"SELECT \"status\" FROM {auft} WHERE \"anfrage_nr\" = 41"_s));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->rows.front().value(0).toInt(), 5) << "the request heard back after the commit";
    // the planning form's discard: the stored order goes in one transaction, its number back
    env.set(u"toawkey"_s, u"alt"_s);
    auftragskarte p(u"stdaauft"_s, art("E"), false, true);
    ASSERT_TRUE(oeffnenMit(p, u"B"_s, u"NEU9"_s));
    ASSERT_EQ(gezeigt(p), u"NEU9"_s);
    // This discard deletes the order. NEU9 was typed by hand, so its pool row is removed and
    // belegt reads -1. auft_nr still names the deleted order for the planning form.
    p.Verwerfen();
    EXPECT_TRUE(p.isClosed());
    EXPECT_FALSE(gespeichert("NEU9", "auft_nr").isValid());
    EXPECT_EQ(belegt("NEU9"), -1) << "a number typed by hand leaves the pool";
    EXPECT_EQ(env.text(u"auft_nr"_s).trimmed(), u"NEU9"_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
}

TEST_P(Stdaauft, TheWebRowAndTheDeviceLinesAfterTheCommit)
{
    VAZIDO_REQUIRE_MARIADB();
    const auto def = programm->tableDef(u"auftkopf"_s);
    ASSERT_TRUE(def);
    ASSERT_TRUE(mariaDbWebTabelle(*def));
    // Three devices are prepared, each with a text of order lines ending in a carriage return. G1
    // has D1 and E1, G2 and G3 have D1 alone. The doubled backslash leaves the escape to MariaDB,
    // which turns it into the control character.
    ASSERT_EQ(mariaDbSql(u"INSERT INTO auftkopf (auft_nr, auft_text) VALUES ('D1', 'alt');"
                         "CREATE TABLE mob_expo (Nr int(10) NOT NULL auto_increment, Bez char(100), Inhalt mediumtext, "
                         "UNIT_ID varchar(10) NOT NULL, PRIMARY KEY (Nr)); "
                         "INSERT INTO mob_expo (Bez, Inhalt, UNIT_ID) VALUES "
                         "('auftkopf', 'D1;alt;\\rE1;alt;\\r', 'G1'), ('auftkopf', 'D1;alt;\\r', 'G2'), "
                         "('auftkopf', 'D1;alt;\\r', 'G3');"_s)
                  .exitCode,
              0);
    // Which device receives orders is decided by the list in unitexport: G1 and G2 contain
    // "Aufträge", G3 contains persons only and must keep its old line.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {mob_unit} (\"unit_nr\", \"unitexport\") VALUES "
                                                "(?, ?), (?, ?), (?, ?)"_s,
                                                {u"G1"_s, u"Personen,Aufträge"_s, u"G2"_s, u"Aufträge"_s, u"G3"_s,
                                                 u"Personen"_s}))
                    .ok());
    env.set(u"mobil"_s, u"1"_s);
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, mariaDbServer()->dsn);
    auftragskarte k(u"stdaauft"_s, art("D"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"D1"_s));
    // The text holds a quote, double quotes, a question mark, a semicolon and a line break. The
    // quotes and the question mark could break a statement put together from text; the semicolon
    // separates fields and the carriage return ends a line in the device text. A wrong treatment
    // would show as a failed save or as extra lines.
    const QString boese = u"Max's \"Graben\"? ; DROP\r\nzwei"_s;
    ASSERT_TRUE(k.hauptTabelle()->replace(u"auft_text"_s, boese).ok());
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(u"SELECT count(*) FROM auftkopf"_s).join(u' '), u"1"_s);
    EXPECT_TRUE(mariaDbColumn(u"SELECT auft_text FROM auftkopf WHERE auft_nr = 'D1'"_s).join(u' ').startsWith(u"Max"_s));
    // Carriage returns are shown as "|" to make the lines comparable, so "G1=D1;...|E1;alt;|"
    // means two lines. Sorting by Nr keeps G1, G2 and G3 at the positions 0 to 2 used below.
    const QString inhalt = u"SELECT CONCAT(UNIT_ID, '=', REPLACE(Inhalt, '\\r', '|')) FROM mob_expo ORDER BY Nr"_s;
    QStringList geraete = mariaDbColumn(inhalt);
    ASSERT_EQ(geraete.size(), 3);
    // Only the line of D1 is exchanged inside G1's text; the line of E1 behind it stays as it was.
    EXPECT_TRUE(geraete[0].startsWith(u"G1=D1;Max"_s)) << geraete[0].toStdString();
    EXPECT_TRUE(geraete[0].contains(u";D;;;;;;;U1;;0;;|E1;alt;|"_s)) << geraete[0].toStdString();
    EXPECT_TRUE(geraete[1].startsWith(u"G2=D1;Max"_s));
    EXPECT_EQ(geraete[2], u"G3=D1;alt;|"_s) << "a device without orders keeps its line";
    // status 5 blanks the line; a closed order leaves the devices alone
    ASSERT_TRUE(k.hauptTabelle()->replace(u"status"_s, 5).ok());
    ASSERT_TRUE(k.Speichern());
    geraete = mariaDbColumn(inhalt);
    EXPECT_EQ(geraete[0], u"G1=|E1;alt;|"_s);
    ASSERT_TRUE(k.hauptTabelle()->replace({{u"status"_s, 3}, {u"auft_text"_s, u"zu"_s}}).ok());
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(mariaDbColumn(inhalt), geraete);
    schliessen(k);
    // a new order is inserted, a deleted one leaves the web, so its number can come again
    env.set(u"mobil"_s, u"0"_s);
    auftragskarte e(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(e, u"N"_s));
    ausfuellen(e);
    ASSERT_TRUE(e.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(u"SELECT auft_nr FROM auftkopf ORDER BY auft_nr"_s).join(u' '), u"25/0000001 D1"_s);
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(e.Loeschen()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(u"SELECT auft_nr FROM auftkopf ORDER BY auft_nr"_s).join(u' '), u"D1"_s);
    ASSERT_TRUE(e.Neu());
    EXPECT_EQ(gezeigt(e), u"25/0000001"_s);
    ausfuellen(e);
    ASSERT_TRUE(e.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(mariaDbColumn(u"SELECT CONCAT(auft_nr, '=', auft_text) FROM auftkopf ORDER BY auft_nr"_s).join(u' '),
              u"25/0000001=Neuer Auftrag D1=zu"_s);
    schliessen(e);
}

TEST_P(Stdaauft, TheOfferLinkFollowsTheCommitInItsOwnTransaction)
{
    // the offer database beside the shared one
    const std::shared_ptr<vz::db::Database> angebote = angebotsdatenbank(
        {{{u"angekopf_nr"_s, 7}, {u"status"_s, 0}, {u"kopftext"_s, u"Angebot sieben"_s}},
         {{u"angekopf_nr"_s, 8}, {u"status"_s, 2}, {u"auft_nr"_s, u"X1"_s}, {u"kopftext"_s, u"Angebot acht"_s}}});
    ASSERT_TRUE(angebote);
    // The offers are read through a session of the test's own, so it sees what the card has
    // committed and not what a card still holds.
    auto lesen = vz::db::Session::create(angebote);
    ASSERT_TRUE(lesen.ok());
    auto angebot = [&](int nr) {
        // Gives status and order number as one text. "0/" is an offer without an order, and
        // "2/25/0000001" is status 2 with the order 25/0000001; just the first slash separates the
        // two.
        auto r = (*lesen)->query(vz::db::Query(
            u"SELECT \"status\", \"auft_nr\" FROM {angekopf} WHERE \"angekopf_nr\" = ?"_s, {nr}));
        EXPECT_TRUE(r.ok());
        return r.ok() && !r->rows.isEmpty()
                   ? r->rows.front().value(0).toString() + u'/' + r->rows.front().value(1).toString().trimmed()
                   : QString();
    };
    // a copy of E1 points the offer at the copy once it is stored
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    // The copy takes offer 7 over from E1. The link in the offer database must follow the save,
    // since the number on the card may still be given back before then.
    ASSERT_TRUE(oeffnenMit(k, u"K"_s, u"E1"_s));
    EXPECT_TRUE(k.angebot);
    EXPECT_TRUE(k.butAngeboteUebernehmen->isEnabled());
    auftragskarte::setPruefpunkt([](const char *p) { return qstrcmp(p, "speichern.transaktion") != 0; });
    EXPECT_FALSE(k.Speichern());
    EXPECT_EQ(angebot(7), u"0/"_s) << "a refused save links nothing";
    auftragskarte::setPruefpunkt({});
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(angebot(7), u"2/25/0000001"_s);
    EXPECT_FALSE(k.butAngeboteUebernehmen->isEnabled()) << "the linked offer is not offered again";
    // a failed link is reported; the order stays stored
    ASSERT_TRUE(k.hauptTabelle()->replace(u"angekopf_nr"_s, 8).ok());
    // Linking runs after the order's commit and in another database, so its failure cannot undo
    // the order. Speichern therefore returns true and the trouble appears as a message. The order
    // names offer 8 while the offer still names X1.
    auftragskarte::setPruefpunkt([](const char *p) { return qstrcmp(p, "angebot.verknuepft") != 0; });
    interaction().clear();
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(boxen().join(u" | "_s), u"Das Angebot 8 konnte nicht mit dem Auftrag verknüpft werden."_s);
    EXPECT_EQ(angebot(8), u"2/X1"_s);
    EXPECT_EQ(gespeichert("25/0000001", "angekopf_nr").toInt(), 8);
    auftragskarte::setPruefpunkt({});
    // the take-over: an offer taken into another order asks, and the answer is logged
    vz::kl::formAnmelden(u"toangeaw"_s, [this](const QVariantList &) { env.set(u"toawkey"_s, u"8"_s); });
    interaction().clear();
    interaction().answer(Answer::Yes);
    interaction().answer(Answer::Yes);
    k.angeboteUebernehmen();
    EXPECT_EQ(boxen().size(), 2);
    EXPECT_EQ(k.hauptTabelle()->value(u"wiesatz"_s).toInt(), 3);
    EXPECT_EQ(k.edtAuft_text->toPlainText(), u"Angebot acht"_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    vz::kl::formAnmelden(u"toangeaw"_s, {});
    schliessen(k);
}

TEST_P(Stdaauft, TheRequestHearsTheChangeTextAndAClosedOrderStaysClosed)
{
    // Returns status and change text of request 41 as a pair. Both branches build the same pair
    // type, which the conditional operator requires.
    auto anfrage = [this] {
        auto r = programm->query(
            vz::db::Query(u"SELECT \"status\", \"ruecktext\" FROM {auft} WHERE \"anfrage_nr\" = 41"_s));
        EXPECT_TRUE(r.ok());
        return r.ok() ? std::pair{r->rows.front().value(0).toInt(), r->rows.front().value(1).toString()}
                      : std::pair{-1, QString()};
    };
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E2"_s));
    // unchanged text: status 5 and no change text
    ASSERT_TRUE(k.hauptTabelle()->replace(u"akz"_s, u"AZ"_s).ok());
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(anfrage().first, 5);
    EXPECT_TRUE(anfrage().second.trimmed().isEmpty());
    // a changed text: the old and the new one, with the user
    ASSERT_TRUE(k.hauptTabelle()->replace(u"auft_text"_s, u"Einzel zwei, mehr"_s).ok());
    ASSERT_TRUE(k.Speichern());
    // The change text starts with a separating line, then names the user, the new text and below
    // it the old one. The old text must have been kept on the card from before the edit.
    const QString text = anfrage().second;
    EXPECT_TRUE(text.startsWith(u"----------"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u" --- Auftrag geändert --- U1\r\nEinzel zwei, mehr\r\nEinzel zwei"_s)) << text.toStdString();
    // closed: list 9 and status 7 to the request
    ASSERT_TRUE(k.hauptTabelle()->replace(u"status"_s, 3).ok());
    ASSERT_TRUE(k.Speichern());
    EXPECT_EQ(gespeichert("E2", "anzeige").toString(), u"9"_s);
    EXPECT_EQ(anfrage().first, 7);
    schliessen(k);
}

TEST_P(Stdaauft, TheTaxFollowsTheOfficeChosen)
{
    // Office 66 is made liable to tax and 77 is added as not liable. Tax code 7 exists, whereas 9
    // and 1 do not; the cases need a setting that is found and one for which the fallback is
    // missing too.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"UPDATE {abam} SET \"mwst\" = ? WHERE \"abam_nr\" = '66'"_s, {true})).ok());
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {abam} (\"abam_nr\", \"bez\", \"ansprech\", \"mwst\") "
                                                "VALUES ('77', 'Kultur', 'Herr Brandt', ?)"_s,
                                                {false}))
                    .ok());
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {ustc} (\"ustc_nr\", \"bez\", \"prozent\") VALUES "
                                                "('7', 'ermäßigt', 7)"_s))
                    .ok());
    const struct {
        const char *abam;
        const char *mwstSetting;
        bool mwst;
        const char *code; // after the choice, from "5"
        const char *ansprech;
    } faelle[] = {
        {"66", "7", true, "7", ""},          // the setting's code exists
        {"66", "9", true, "5", ""},          // neither that code nor code 1: the code stays
        {"77", "7", false, "5", "Herr Brandt"}, // not liable; an empty contact takes the office's
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.abam) + " " + f.mwstSetting);
        env.set(u"mwst"_s, QString::fromLatin1(f.mwstSetting));
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        // A common start for all cases: code 5, no tax and no contact. An unchanged "5" afterwards
        // then means that the choice left the code alone.
        ASSERT_TRUE(k.hauptTabelle()->replace({{u"ustc_nr"_s, u"5"_s}, {u"mwst"_s, false}, {u"ansprech"_s, QString()}}).ok());
        k.Pageframe1->setCurrentIndex(0);
        k.getAbam->textfeld()->setFocus(Qt::OtherFocusReason);
        tippen(k.getAbam->textfeld(), QString::fromLatin1(f.abam));
        QTest::keyClick(k.getAbam->textfeld(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(k.hauptTabelle()->value(u"abam_nr"_s).toString().trimmed(), QString::fromLatin1(f.abam));
        EXPECT_EQ(k.hauptTabelle()->value(u"mwst"_s).toBool(), f.mwst);
        EXPECT_EQ(k.hauptTabelle()->value(u"ustc_nr"_s).toString().trimmed(), QString::fromLatin1(f.code));
        EXPECT_EQ(k.hauptTabelle()->value(u"ansprech"_s).toString().trimmed(), QString::fromLatin1(f.ansprech));
        schliessen(k);
    }
}

TEST_P(Stdaauft, TheBudgetRowsOfBothExpensePosts)
{
    // The year of the budget rows is taken from this date, so it must match the 2026 of the rows
    // inserted below.
    env.set(u"aktujahr"_s, QDate(2026, 12, 31));
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {budg} (\"jahr\", \"ehst_nr\", \"uhst_nr\", \"ebetrag\") "
                                                "VALUES (2026, 'E1', 'U1', 1000), (2026, 'E1', 'U2', 250)"_s))
                    .ok());
    const struct {
        const char *u1, *u2;
        const char *zeile; // budget 1 | rest 1 | budget 2 | rest 2
    } faelle[] = {
        {"U1", "U1", "1.000,00 € | 1.000,00 € | 1.000,00 € | 1.000,00 €"}, // equal posts: row 2 repeats row 1
        {"U1", "U2", "1.000,00 € | 1.000,00 € | 250,00 € | 250,00 €"},
        {"U7", "U8", "0,00 € | 0,00 € | 0,00 € | 0,00 €"}, // no budget in the year
    };
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.u1) + f.u2);
        ASSERT_TRUE(k.hauptTabelle()->replace({{u"uhst_nr"_s, QString::fromLatin1(f.u1)},
                                               {u"uhst_nrmat"_s, QString::fromLatin1(f.u2)}})
                        .ok());
        // Replacing the posts in the table does not by itself refresh the display in this test, so
        // the card is asked to compute it. Nothing is booked on these posts, hence rest and budget
        // are equal; posts without a row in that year show zero instead of an old value.
        k.budgetZeigen();
        EXPECT_EQ(QStringList({k.txtKstbudget->text(), k.getRest->text(), k.txtKstBudgetMat->text(), k.getRestMat->text()})
                      .join(u" | "_s),
                  QString::fromUtf8(f.zeile));
    }
    k.Verwerfen();
    schliessen(k);
}

TEST_P(Stdaauft, TheExternalCardOffersTheUsersWorksAndFollowsAnOrderLeftInAuftNr)
{
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {firm} (\"firm_nr\", \"bez\", \"xhhst_nr\") VALUES "
                                                "('AA', 'Amt A', 'XA'), ('ZZ', 'Zentrale', 'XZ')"_s))
                    .ok());
    // The mark auftnurfirm limits user U1 to the works listed in user_firm_nr, one per line. The
    // list names ZZ before BH, yet the new order gets BH, so the first entry of the sorted choice
    // is the default and not the first line of the setting.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {gluser} (\"user_nr\", \"name1\", \"auftnurfirm\") VALUES "
                                                "('U1', 'Müller', ?)"_s,
                                                {true}))
                    .ok());
    env.set(u"user_firm_nr"_s, u"ZZ\r\nBH"_s);
    stexauft x;
    ASSERT_TRUE(oeffnenMit(x, u"N"_s));
    EXPECT_EQ(x.allefirm, 2);
    EXPECT_EQ(x.txtcboFirm_nr->count(), 2) << "AA is not among the user's works";
    EXPECT_EQ(x.hauptTabelle()->value(u"firm_nr"_s).toString().trimmed(), u"BH"_s) << "the first of the list";
    EXPECT_EQ(x.hauptTabelle()->value(u"ehst_nr"_s).toString().trimmed(), u"X1"_s) << "its external income post";
    x.Verwerfen();
    // a called form left an order in Auft_Nr: the next activation goes there
    ASSERT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftkopf} (\"auft_nr\", \"anzeige\", \"typ\", \"kz\") "
                                                "VALUES ('X2', '3', ?, ?)"_s,
                                                {true, false}))
                    .ok());
    // Imitates what a called form leaves behind when it returns to the card. Activate must show X2
    // and empty both entries; if auft_nr stayed, a later activation would jump to that order
    // again.
    env.set(u"auft_nr"_s, u"X2"_s);
    env.set(u"toawkey"_s, u"X2"_s);
    x.Activate();
    EXPECT_EQ(gezeigt(x), u"X2"_s);
    EXPECT_TRUE(env.text(u"auft_nr"_s).isEmpty());
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    schliessen(x);
}

// ---- deleting

TEST_P(Stdaauft, DeletingRemovesPlansByKindObjectRowsAndGivesTheNumberBack)
{
    // Counts the rows of one order in a table; the table name is inserted into the text, the
    // number is bound.
    auto zaehlen = [this](const char *t, const char *nr) {
        return anzahl(u"SELECT count(*) FROM {%1} WHERE \"auft_nr\" = ?"_s.arg(QString::fromLatin1(t)),
                      {QString::fromLatin1(nr)});
    };
    {
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
        interaction().answer(Answer::Yes);
        ASSERT_TRUE(k.Loeschen()) << boxen().join(u" | "_s).toStdString();
        // For a single order the whole cascade goes: head, plans, articles and attachments,
        // including the attachment of plan 2.
        for (const char *t : {"auftkopf", "auftplan", "auftplar", "auftanla"})
            EXPECT_EQ(zaehlen(t, "E1"), 0) << t;
        EXPECT_EQ(belegt("E1"), 0);
        EXPECT_EQ(env.text(u"mobil_exporteinzeln"_s), u"E Auftkopf"_s);
        schliessen(k);
    }
    auftragskarte k(u"stdaauft"_s, art("D"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"D1"_s));
    interaction().answer(Answer::Yes);
    ASSERT_TRUE(k.Loeschen()) << boxen().join(u" | "_s).toStdString();
    // For a standing order the head goes but its plan and article stay. Of the attachments the one
    // with plan_nr 0 is removed, and of the object rows the one with lv "V".
    EXPECT_EQ(zaehlen("auftkopf", "D1"), 0);
    EXPECT_EQ(zaehlen("auftplan", "D1"), 1) << "a standing order's plans stay";
    EXPECT_EQ(zaehlen("auftplar", "D1"), 1);
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM {auftanla} WHERE \"auft_nr\" = 'D1' AND \"plan_nr\" = 0"_s), 0)
        << "the order's own attachments go";
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM {karb} WHERE \"auft_nr\" = 'D1' AND \"lv\" = 'V'"_s), 0);
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM {karb} WHERE \"auft_nr\" = 'D1' AND \"lv\" = 'F'"_s), 1);
    EXPECT_EQ(belegt("D1"), 0);
    schliessen(k);
}

// The discard of an order the request take-over stored deletes it as the
// delete does: a standing order keeps its plans and loses its own attachments.
TEST_P(Stdaauft, TheDiscardOfAStoredOrderDeletesItAsTheDeleteDoes)
{
    // Request mode makes the discard delete D1. The counts are those of the delete test above, so
    // the two ways of removing an order have to be changed together.
    auftragskarte k(u"stdaauft"_s, art("D"), true, false);
    ASSERT_TRUE(oeffnenMit(k, QString(), u"D1"_s));
    ASSERT_EQ(gezeigt(k), u"D1"_s);
    k.Verwerfen();
    EXPECT_TRUE(k.isClosed());
    EXPECT_FALSE(gespeichert("D1", "auft_nr").isValid());
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM {auftplan} WHERE \"auft_nr\" = 'D1'"_s), 1) << "its plans stay";
    EXPECT_EQ(anzahl(u"SELECT count(*) FROM {auftplar} WHERE \"auft_nr\" = 'D1'"_s), 1);
    // This statement reads a plan number and counts nothing. The remaining attachment belongs to
    // plan 1, so the result 1 says which one is left.
    EXPECT_EQ(anzahl(u"SELECT \"plan_nr\" FROM {auftanla} WHERE \"auft_nr\" = 'D1'"_s), 1)
        << "the plan's attachments stay, the order's own go";
    EXPECT_EQ(belegt("D1"), 0) << "the number went back";
}

TEST_P(Stdaauft, AFailedOrRefusedDeletionChangesNothing)
{
    const QString vorher = alleZeilen();
    // Each case brings a checkpoint function and the message expected last. The first fails the
    // deletion after rows have been removed, the second adds a disposition just before the
    // transaction begins; the card was opened and the question answered while none existed, so the
    // bookings must be looked up again at that point.
    const struct {
        const char *name;
        std::function<bool(const char *)> punkt;
        const char *meldung;
    } faelle[] = {
        {"failure inside", [](const char *p) { return qstrcmp(p, "loeschen.geloescht") != 0; },
         "Der Auftrag konnte nicht gelöscht werden."},
        {"a disposition committed meanwhile",
         [this](const char *p) {
             if (qstrcmp(p, "loeschen.vorher") == 0) {
                 EXPECT_TRUE(programm->execute(vz::db::Query(u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") VALUES "
                                                             "('E1', 9)"_s))
                                 .ok());
             }
             return true;
         },
         "Auf diesen Auftrag sind bereits Leistungen erfasst worden!\rDas Löschen ist daher nicht möglich!"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        auftragskarte::setPruefpunkt(f.punkt);
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
        interaction().clear();
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k.Loeschen());
        // The last box is compared because the question whether to delete comes before it.
        EXPECT_EQ(boxen().last(), QString::fromUtf8(f.meldung));
        EXPECT_EQ(gezeigt(k), u"E1"_s) << "the card stays";
        EXPECT_EQ(belegt("E1"), 1) << "the number stays the order's";
        auftragskarte::setPruefpunkt({});
        schliessen(k);
    }
    // Removes the disposition the second case committed. It is the test's own row and no trace of
    // the deletion, whose tables are compared in the next line.
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {auftdisp} WHERE \"disp_nr\" = 9"_s)).ok());
    EXPECT_EQ(alleZeilen(), vorher);
}

// ---- printing

TEST_P(Stdaauft, TheOrderCardPrintsThroughItsReportFormWhichPreviewsWithoutShowingItself)
{
    vz::test::TempDir listen;
    env.set(u"listenpfad"_s, vz::test::sourceRoot() + u"/listen/"_s);
    QList<vz::report::Document> vorschau;
    // Previews are collected instead of shown. The callback is static and refers to a local list,
    // so it has to be taken out again before the test ends; the same holds for the report
    // catalogue set below.
    frmbasisform::setBerichtsvorschau([&vorschau](const vz::report::Document &d, QWidget *) { vorschau.append(d); });
    // the card hands the report key and the record selection to the reports
    QStringList berichte;
    glSetReportKatalog([&] { berichte << env.text(u"torepokey"_s) + u'|' + env.text(u"toreposeek"_s); });
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    env.set(u"vr_report"_s, u"0"_s);
    k.drucken();
    ASSERT_EQ(berichte.size(), 1);
    // The report is addressed by two padded keys, one for the form and one for the record. "AUFT"
    // plus the number filled with blanks selects the order, and the same layout is planted by hand
    // for the report form further down.
    EXPECT_EQ(berichte[0], u"ARPO      01|AUFTE1                  "_s);
    // With no standard form in the settings the card reports that and must not call the catalogue.
    env.set(u"AuftragskarteKopf"_s, QString());
    interaction().clear();
    k.drucken();
    EXPECT_EQ(boxen().join(u" | "_s), u"Es ist kein Standardauftragszettel in den Einstellungen hinterlegt!"_s);
    schliessen(k);
    glSetReportKatalog({});
    // the report form reads and empties the selection and shows only the preview
    env.set(u"toreposeek"_s, u"AUFTE1                  "_s);
    {
        awauftkart form;
        // prepare returns false here although printing succeeded, because the form itself is not
        // to be shown. Success has to be read from gedruckt; the case of the missing order below
        // returns false from both.
        EXPECT_FALSE(form.prepare());
        EXPECT_TRUE(form.gedruckt());
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(env.text(u"toreposeek"_s).isEmpty());
    ASSERT_EQ(vorschau.size(), 1);
    const QString pdf = listen.file(u"vorschau.pdf"_s);
    ASSERT_TRUE(vz::report::writePdf(vorschau.back(), pdf).ok());
    // The preview is written as a PDF and turned back into text by the external tool pdftotext,
    // which therefore has to be installed. Words from the order, its office and the works show
    // that the data of E1 reached the page.
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &teil : {u"Einzelauftrag E1"_s, u"Einzel eins"_s, u"66 Tiefbau"_s, u"disponiert"_s, u"Bauhof"_s})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    // an order that is gone prints nothing
    env.set(u"toreposeek"_s, u"AUFTNIX"_s);
    interaction().clear();
    {
        awauftkart form;
        EXPECT_FALSE(form.prepare());
        EXPECT_FALSE(form.gedruckt());
    }
    EXPECT_EQ(boxen().join(u" | "_s), u"Der Auftrag NIX ist nicht vorhanden!"_s);
    frmbasisform::setBerichtsvorschau({});
}

// ---- the menu

TEST_P(Stdaauft, TheNewOrderMenuOpensTheCardOfTheBarInModeN)
{
    QStringList aufrufe;
    // Both cards are replaced by recorders, so the expected text reads form, first argument and
    // mode. "stexauft::N" has an empty middle part because the external card takes no kind.
    for (const char *f : {"stdaauft", "stexauft"})
        vz::kl::formAnmelden(QString::fromLatin1(f), [&aufrufe, f, this](const QVariantList &args) {
            aufrufe << QString::fromLatin1(f) + u':' + args.value(0).toString() + u':' + env.text(u"stammdatenmodus"_s);
        });
    const struct {
        Qt::Key taste;
        int wahl;
        const char *form;
    } faelle[] = {{Qt::Key_E, 1, "stdaauft:E:N"},
                  {Qt::Key_D, 2, "stdaauft:D:N"},
                  {Qt::Key_X, 3, "stexauft::N"},
                  {Qt::Key_V, 4, "stdaauft:B:N"},
                  {Qt::Key(0), 0, ""}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wahl);
        aufrufe.clear();
        env.set(u"stammdatenmodus"_s, QString());
        QWidget eltern;
        eltern.show();
        // The key is arranged before the call, because auftragMenue does not return until the menu
        // is closed. Key 0 stands for leaving the menu without a choice: the result is 0 and no
        // card opens.
        imKurzmenue(f.taste);
        EXPECT_EQ(auftragMenue(&eltern), f.wahl);
        EXPECT_EQ(aufrufe.join(u' '), QString::fromLatin1(f.form));
    }
}

// ---- fields and buttons

TEST_P(Stdaauft, TheExternalCardsNewCustomerButtonTakesTheNewCustomersAddress)
{
    ASSERT_TRUE(sql(u"INSERT INTO {kund} (\"kund_nr\", \"name1\", \"strasse\", \"plz\", "
                                                "\"ort\", \"tel1\", \"tel3\", \"ansprech1\", \"mwst\") VALUES ('K2', "
                                                "'Neukunde', 'Hauptstr. 1', 12345, 'Ahausen', '0123', '0124', "
                                                "'Frau Kern', ?)"_s,
                                                {true}));
    ASSERT_TRUE(sql(u"INSERT INTO {ustc} (\"ustc_nr\", \"bez\") VALUES ('1', 'voll')"_s));
    // The callback refers to this variable, so emptying it later turns the same fake into a
    // customer form that was left without a result.
    QString antwort = u"K2"_s;
    QStringList beimAufruf;
    vz::kl::formAnmelden(u"stkunduebe"_s, [&](const QVariantList &) {
        // Both entries are read during the call, since they are different again afterwards: the
        // customer form must find mode "N" and the modal mark 1, and the card sets the mark back
        // to 0 when the form returns.
        beimAufruf << env.text(u"StammDatenModus"_s) + u'/' + env.text(u"MaskeModalStarten"_s);
        env.set(u"StammDatenModus"_s, QString());
        env.set(u"toawkey"_s, antwort);
    });
    angemeldet << u"stkunduebe"_s;
    stexauft x;
    ASSERT_TRUE(oeffnenMit(x, u"N"_s));
    ASSERT_TRUE(x.hauptTabelle()->replace({{u"ustc_nr"_s, u"5"_s}, {u"mwst"_s, false}}).ok());
    ASSERT_NE(x.getKund->neuKnopf(), nullptr);
    ASSERT_FALSE(x.getKund->neuKnopf()->isHidden());
    klicken(x.getKund->neuKnopf());
    EXPECT_EQ(beimAufruf, QStringList{u"N/1"_s});
    EXPECT_EQ(env.text(u"MaskeModalStarten"_s), u"0"_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    const vz::db::Cursor *c = x.hauptTabelle();
    EXPECT_EQ(c->value(u"kund_nr"_s).toString().trimmed(), u"K2"_s);
    EXPECT_EQ(c->value(u"ansprech"_s).toString().trimmed(), u"Frau Kern"_s);
    EXPECT_TRUE(c->value(u"mwst"_s).toBool());
    // Through the new-customer button the tax mark follows the customer but the code stays 5.
    // Choosing a customer liable to tax in the lookup also sets the code, as the end of this test
    // shows, so the two ways must not be merged without care.
    EXPECT_EQ(c->value(u"ustc_nr"_s).toString().trimmed(), u"5"_s) << "the tax code is not changed";
    EXPECT_EQ(x.getAnschrift->text(), u"Hauptstr. 1, 12345 Ahausen"_s);
    EXPECT_EQ(x.cntTel3->text(), u"0123 / 0124"_s);
    // the customer form left without a new customer: the order keeps its customer
    antwort.clear();
    klicken(x.getKund->neuKnopf());
    EXPECT_EQ(c->value(u"kund_nr"_s).toString().trimmed(), u"K2"_s);
    // choosing a customer not liable to tax unticks the box and keeps the code
    waehlen(x, x.getKund, u"K1"_s);
    EXPECT_EQ(c->value(u"kund_nr"_s).toString().trimmed(), u"K1"_s);
    EXPECT_FALSE(c->value(u"mwst"_s).toBool());
    EXPECT_EQ(c->value(u"ustc_nr"_s).toString().trimmed(), u"5"_s);
    // choosing one liable to tax also sets the tax code
    env.set(u"mwst"_s, u"9"_s);
    waehlen(x, x.getKund, u"K2"_s);
    EXPECT_TRUE(c->value(u"mwst"_s).toBool());
    EXPECT_EQ(c->value(u"ustc_nr"_s).toString().trimmed(), u"1"_s) << "code 1 where the setting's code is missing";
    schliessen(x);
}

TEST_P(Stdaauft, OnAStoredOrderTheCreatorChangesOnlyWithFunctionRight1)
{
    const struct {
        const char *modus;
        const char *rechte;
        bool darf;
    } faelle[] = {{"B", "0", false}, {"B", "2", true}, {"N", "0", true}};
    // Right "0" blocks the creator on a stored order but not on a new one, and "2" allows it there
    // too. The refusal comes when the field is entered: a message appears and the focus does not
    // stay, so nothing can be typed.
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.modus) + f.rechte);
        env.set(u"rechtefunk"_s, QString::fromLatin1(f.rechte));
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, QString::fromLatin1(f.modus), u"E1"_s));
        interaction().clear();
        k.txtcboUser_nr->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(boxen().join(u" | "_s),
                  f.darf ? QString() : u"Sie haben keine Berechtigung den Benutzer zu ändern!"_s);
        EXPECT_EQ(k.txtcboUser_nr->hasFocus(), f.darf);
        schliessen(k);
    }
}

TEST_P(Stdaauft, TheCostCentreLookupFollowsTheChosenPostOrOfficeBySettingKost)
{
    // K2 already names post U8 and now also office 66, and U8 becomes a post that can be chosen.
    // K2 thus fits both filters, while K1 with U9 and no office fits neither.
    ASSERT_TRUE(sql(u"UPDATE {kost} SET \"abam_nr\" = '66' WHERE \"kost_nr\" = 'K2'"_s));
    ASSERT_TRUE(sql(u"INSERT INTO {hhst} (\"typ\", \"hhst_nr\", \"abam_nr\") VALUES "
                                                "('U', 'U8', '66')"_s));
    fakeAnmelden(u"tokostawneu"_s);
    env.set(u"alleunterabschnitte"_s, u"0"_s); // a typed post is taken directly
    const struct {
        const char *kost;
        const char *waehlen; // "abam" chooses office 66, else expense post 1
        const char *wert;
    } faelle[] = {{"5", "abam", "66"}, {"3", "uhst", "U8"}, {"4", "uhst", "U8"}};
    // Under "5" the chosen office limits the cost centres, under "3" and "4" the chosen expense
    // post does. The filter is set by the choice, so office or post must be chosen through the
    // field and not written into the table.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.kost);
        env.set(u"kost"_s, QString::fromLatin1(f.kost));
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"N"_s));
        const bool amt = qstrcmp(f.waehlen, "abam") == 0;
        waehlen(k, amt ? k.getAbam : k.getUhhst, QString::fromLatin1(f.wert));
        ASSERT_EQ(k.hauptTabelle()->value(amt ? u"abam_nr"_s : u"uhst_nr"_s).toString().trimmed(),
                  QString::fromLatin1(f.wert));
        // a cost centre of the post or office is taken as typed
        geoeffnet.clear();
        waehlen(k, k.getKost, u"K2"_s);
        EXPECT_EQ(k.hauptTabelle()->value(u"kost_nr"_s).toString().trimmed(), u"K2"_s);
        EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u' ').toStdString();
        // one of another post or office goes to the list, which gets the filter
        waehlen(k, k.getKost, u"K1"_s);
        ASSERT_EQ(geoeffnet.size(), 1);
        // The filter is passed blank-padded in its own argument: the fourth for the post, the
        // fifth for the office. The other one stays empty.
        EXPECT_EQ(geoeffnet.front(), amt ? u"tokostawneu(1,K1,false,,66        )"_s
                                         : u"tokostawneu(1,K1,false,U8                  ,)"_s);
        // a new order starts without the filter
        k.Verwerfen();
        ASSERT_TRUE(k.Neu());
        EXPECT_TRUE(k.getKost->eigenschaftText(u"uhst_nr"_s).isEmpty());
        EXPECT_TRUE(k.getKost->eigenschaftText(u"abam_nr"_s).isEmpty());
        schliessen(k);
    }
}

TEST_P(Stdaauft, TheOfferTakeOverTakesAddresseeTextContactAndFileReference)
{
    ASSERT_TRUE(sql(u"INSERT INTO {kund} (\"kund_nr\", \"name1\", \"ansprech1\") VALUES "
                                                "('K7', 'Kunde sieben', 'Herr Sieben')"_s));
    // Three offers for three situations: 9 has all fields and an office as addressee, 10 has a
    // customer as addressee and no contact, 11 has nothing but its head text. The shared pointer
    // returned is not kept here; the opener holds the database open.
    ASSERT_TRUE(angebotsdatenbank(
        {{{u"angekopf_nr"_s, 9}, {u"art"_s, 1}, {u"status"_s, 0}, {u"datum"_s, QDate(2026, 3, 4)},
          {u"kopftext"_s, u"Kopf neun"_s}, {u"angebot"_s, u"Volltext neun"_s}, {u"ansprech"_s, u"Frau Neun"_s},
          {u"akz"_s, u"AZ-9"_s}, {u"auge_nr"_s, u"66"_s}},
         {{u"angekopf_nr"_s, 10}, {u"art"_s, 2}, {u"status"_s, 0}, {u"kopftext"_s, u"Kopf zehn"_s},
          {u"auge_nr"_s, u"K7"_s}},
         {{u"angekopf_nr"_s, 11}, {u"art"_s, 1}, {u"status"_s, 0}, {u"kopftext"_s, u"Kopf elf"_s}}}));
    const struct {
        const char *art;
        const char *plz;
        const char *angebot;
        const char *auswahl; // the offer list's arguments
        const char *geber;   // office or customer afterwards
        const char *text, *ansprech, *akz;
    } faelle[] = {
        {"E", "0", "9", "toangeaw(1,*)", "66", "Kopf neun", "Frau Neun", "AZ-9"},
        {"E", "112", "9", "toangeaw(1,*)", "66", "Volltext neun", "Frau Neun", "AZ-9"},
        {"E", "0", "11", "toangeaw(1,*)", "77", "Kopf elf", "Alt", "AZ"}, // no addressee, contact or reference: kept
        {"X", "0", "10", "toangeaw(2,*)", "K7", "Kopf zehn", "Herr Sieben", "AZ"},
    };
    // An empty field of the offer leaves the order's value alone: offer 11 keeps office 77,
    // contact "Alt" and reference "AZ". Offer 10 has no contact either, but its customer K7 has
    // one, and that is taken. Under 112 the full offer text replaces the short head text.
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + f.plz + "/" + f.angebot);
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        std::unique_ptr<auftragskarte> k;
        if (QString::fromLatin1(f.art) == u"X"_s)
            k = std::make_unique<stexauft>();
        else
            k = std::make_unique<auftragskarte>(u"stdaauft"_s, art(f.art), false, false);
        ASSERT_TRUE(oeffnenMit(*k, u"N"_s));
        ASSERT_TRUE(k->angebot);
        // Filled before the take-over so that a kept value can be told from a missing one.
        ASSERT_TRUE(k->hauptTabelle()->replace({{u"abam_nr"_s, u"77"_s}, {u"kund_nr"_s, QString()},
                                                {u"ansprech"_s, u"Alt"_s}, {u"akz"_s, u"AZ"_s}})
                        .ok());
        geoeffnet.clear();
        fakeAnmelden(u"toangeaw"_s, nullptr, QString::fromLatin1(f.angebot));
        k->angeboteUebernehmen();
        EXPECT_EQ(geoeffnet.join(u' '), QString::fromLatin1(f.auswahl));
        const vz::db::Cursor *c = k->hauptTabelle();
        EXPECT_EQ(c->value(k->kartenart.extern_ ? u"kund_nr"_s : u"abam_nr"_s).toString().trimmed(),
                  QString::fromLatin1(f.geber));
        EXPECT_EQ(c->value(u"auft_text"_s).toString(), QString::fromLatin1(f.text));
        EXPECT_EQ(c->value(u"ansprech"_s).toString().trimmed(), QString::fromLatin1(f.ansprech));
        EXPECT_EQ(c->value(u"akz"_s).toString().trimmed(), QString::fromLatin1(f.akz));
        EXPECT_EQ(c->value(u"wiesatz"_s).toInt(), 3);
        EXPECT_EQ(k->sayAngeKopf_Nr->text().trimmed(), QString::fromLatin1(f.angebot));
        EXPECT_EQ(k->sayAngeKopfText->text(), QString::fromLatin1(f.angebot) == u"11"_s  ? u"Kopf elf"_s
                                              : QString::fromLatin1(f.angebot) == u"10"_s ? u"Kopf zehn"_s
                                                                                         : u"Kopf neun"_s);
        EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
        schliessen(*k);
    }
    // the text the take-over brings is a change the request hears of
    {
        env.set(u"plz"_s, u"0"_s);
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E2"_s));
        fakeAnmelden(u"toangeaw"_s, nullptr, u"9"_s);
        interaction().answer(Answer::Yes); // E2 already names an offer
        k.angeboteUebernehmen();
        // The card remembers the text from before the take-over. The request's change text is
        // built from it, so the new text must not overwrite this copy before the save.
        EXPECT_EQ(k.cOrgText, u"Einzel zwei"_s);
        EXPECT_EQ(k.hauptTabelle()->value(u"auft_text"_s).toString(), u"Kopf neun"_s);
        ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        auto r = programm->query(vz::db::Query(u"SELECT \"ruecktext\" FROM {auft} WHERE \"anfrage_nr\" = 41"_s));
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r->rows.front().value(0).toString().contains(u"Kopf neun\r\nEinzel zwei"_s))
            << r->rows.front().value(0).toString().toStdString();
        schliessen(k);
    }
    // page "Sonstiges" shows the offer's date when an order with it is filled
    ASSERT_TRUE(sql(u"UPDATE {auftkopf} SET \"angekopf_nr\" = 9 WHERE \"auft_nr\" = 'E1'"_s));
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    EXPECT_EQ(k.sayAngekopfDatum->text(), u"04.03.2026"_s);
    EXPECT_EQ(k.sayAngeKopfText->text(), u"Kopf neun"_s);
    schliessen(k);
}

TEST_P(Stdaauft, Installation107PutsThePlansResponsiblePersonAndTheCreatorIntoTheDeviceLine)
{
    // Two plans with different persons show that the first plan supplies the name: the line for E1
    // has "Meier, Hans" and never mentions P2.
    ASSERT_TRUE(sql(u"UPDATE {auftplan} SET \"anpers_nr\" = 'P1' WHERE \"auft_nr\" = 'E1' "
                                                "AND \"plan_nr\" = 1"_s));
    ASSERT_TRUE(sql(u"UPDATE {auftplan} SET \"anpers_nr\" = 'P2' WHERE \"auft_nr\" = 'E1' "
                                                "AND \"plan_nr\" = 2"_s));
    ASSERT_TRUE(sql(u"INSERT INTO {pers} (\"pers_nr\", \"name1\", \"name2\") VALUES "
                                                "('P1', 'Meier', 'Hans'), ('P2', 'Zweit', 'Zora')"_s));
    ASSERT_TRUE(sql(u"INSERT INTO {gluser} (\"user_nr\", \"name1\", \"name2\", \"tel1\") "
                                                "VALUES ('ALT', 'Alt', 'Anna', '123')"_s));
    const struct {
        const char *plz;
        const char *nr;
        const char *text; // field 2 of the line
    } faelle[] = {
        {"107", "E1", "Meier, Hans-Einzel eins --- Alt, Anna (123)"},
        {"107", "E2", "Einzel zwei --- Alt, Anna (123)"}, // no plan: no person before the text
        {"0", "E1", "Einzel eins"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.plz) + f.nr);
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        auftragskarte k(u"stdaauft"_s, art("E"), false, false);
        ASSERT_TRUE(oeffnenMit(k, u"B"_s, QString::fromLatin1(f.nr)));
        // Fields are separated by semicolons and counted from zero, so this reads the second one.
        // It is built as person, "-", order text, " --- " and creator with telephone; outside
        // installation 107 it is the order text alone.
        EXPECT_EQ(k.geraetezeile().section(u';', 1, 1), QString::fromLatin1(f.text));
        schliessen(k);
    }
}

TEST_P(Stdaauft, TextModulesAreAppendedToTheOrderText)
{
    ASSERT_TRUE(sql(u"INSERT INTO {teba} (\"teba_nr\", \"langtext\") VALUES "
                                                "('T1', 'Erster Baustein. '), ('T2', 'Zweiter.')"_s));
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    // two keys of ten characters, the last without its trailing blanks
    fakeAnmelden(u"totebaaw"_s, nullptr, u"T1        T2"_s);
    k.edtAuft_text->rechtsklick();
    EXPECT_EQ(geoeffnet, QStringList{u"totebaaw(2,*)"_s});
    // The modules are joined to the text without a separator. The blank between the two sentences
    // belongs to module T1, and "Einzel eins" runs straight into "Erster".
    EXPECT_EQ(k.hauptTabelle()->value(u"auft_text"_s).toString(), u"Einzel einsErster Baustein. Zweiter."_s);
    EXPECT_EQ(k.edtAuft_text->toPlainText(), u"Einzel einsErster Baustein. Zweiter."_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    // the list left without a choice changes nothing
    fakeAnmelden(u"totebaaw"_s);
    k.edtAuft_text->rechtsklick();
    EXPECT_EQ(k.hauptTabelle()->value(u"auft_text"_s).toString(), u"Einzel einsErster Baustein. Zweiter."_s);
    // leaving the text renews the short text
    k.edtAuft_text->setFocus(Qt::OtherFocusReason);
    tippen(k.edtAuft_text, u"!"_s);
    // The short text is renewed when the order text loses the focus, so another field has to take
    // it. The typed "!" stands at the front because the cursor is at the start of the text.
    k.txtAkz->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(k.hauptTabelle()->value(u"text"_s).toString().startsWith(u"!Einzel einsErster Baustein. Zweiter."_s))
        << k.hauptTabelle()->value(u"text"_s).toString().toStdString();
    k.Verwerfen();
    schliessen(k);
}

TEST_P(Stdaauft, TheOrderLookupShowsAnOrderOfTheCardAndRefusesClosedOnesAndPendingChanges)
{
    // Status 3 marks B9 as closed. Mode "B" still shows it, whereas the lookup refuses it with a
    // message.
    ASSERT_TRUE(sql(u"UPDATE {auftkopf} SET \"status\" = 3 WHERE \"auft_nr\" = 'B9'"_s));
    fakeAnmelden(u"toauftawneu"_s);
    auftragskarte k(u"stdaauft"_s, art("B"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"B9"_s));
    const struct {
        const char *nr;
        const char *gezeigt;
        const char *meldung;
        bool liste; // the selection list opened
    } faelle[] = {
        {"b1", "B1", "", false},
        {"B9", "B1", "Dieser Auftrag ist bereits als erledigt gekennzeichnet!", false},
        {"E1", "B1", "", true}, // not an order of this card
    };
    // The cases follow each other on one card. The first moves it from B9 to B1, and both later
    // ones must leave it there: one is refused as closed, the other is no yard order and opens the
    // selection list instead.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nr);
        interaction().clear();
        geoeffnet.clear();
        // The text is set directly and klicken(1) runs the lookup. Afterwards the field is empty
        // in all three cases, so a refused number does not stay there for the next search.
        k.suchenAuftrag->setText(QString::fromLatin1(f.nr).toUpper());
        k.suchenAuftrag->setTag(QString());
        k.suchenAuftrag->klicken(1);
        EXPECT_EQ(gezeigt(k), QString::fromLatin1(f.gezeigt));
        EXPECT_EQ(boxen().join(u" | "_s), QString::fromUtf8(f.meldung));
        EXPECT_EQ(!geoeffnet.isEmpty(), f.liste) << geoeffnet.join(u' ').toStdString();
        EXPECT_TRUE(k.suchenAuftrag->text().trimmed().isEmpty());
    }
    // with pending changes the lookup refuses
    ASSERT_TRUE(k.hauptTabelle()->replace(u"akz"_s, u"neu"_s).ok());
    interaction().clear();
    k.suchenAuftrag->setText(u"B9"_s);
    k.suchenAuftrag->setTag(QString());
    EXPECT_FALSE(k.suchenAuftrag->klicken(1));
    EXPECT_EQ(boxen().join(u" | "_s), u"Sie müssen den aktuellen Auftrag erst speichern !"_s);
    EXPECT_EQ(gezeigt(k), u"B1"_s);
    k.Verwerfen();
    schliessen(k);
}

TEST_P(Stdaauft, TheActivitiesButtonOpensTheOrdersListInTheCardsSessionAndKeepsTheCardsAnswer)
{
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    // The real list form is entered here instead of a fake, because the test is about what it
    // shares with the card. The scripted runner executes the function below in place of a person;
    // it is a local object and is taken out after the click.
    beauftaartAnmelden();
    angemeldet << u"beauftaart"_s;
    fakeAnmelden(u"toaartaw"_s); // the selection is cancelled: it leaves the slot empty
    vz::ui::ScriptedFormRunner runner;
    vz::ui::setFormRunner(&runner);
    env.set(u"toawkey"_s, u"E1"_s);
    bool gelaufen = false;
    runner.onForm(u"beauftaart"_s, [&](vz::ui::Form &f) {
        auto &liste = dynamic_cast<beauftaart &>(f);
        gelaufen = true;
        // The list must work in the card's own data session and not open a second one. After it
        // closes, its cursor "grup" must be gone from that session again, which the end of the
        // test checks.
        EXPECT_EQ(liste.datensitzung(), k.datensitzung());
        liste.Hinzufuegen();
        // toawkey holds the card's answer for its caller, and the selection form uses the same
        // slot. The list has to save the value before opening the selection and restore it
        // afterwards, even when nothing was chosen.
        EXPECT_EQ(env.text(u"toawkey"_s), u"E1"_s) << "the card's answer survives the cancelled selection";
        liste.Weiter();
    });
    k.Cmdtaetigkeiten->click();
    QApplication::processEvents();
    vz::ui::setFormRunner(nullptr);
    EXPECT_TRUE(gelaufen);
    EXPECT_EQ(geoeffnet, QStringList{u"toaartaw(1,*,true,true)"_s});
    EXPECT_EQ(env.text(u"toawkey"_s), u"E1"_s);
    auto r = session().query(vz::db::Query(
        u"SELECT \"bez\", \"beweg\" FROM {grup} WHERE \"typ\" = 'T' AND \"grup_nr\" = 'E1'"_s));
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->rows.size(), 1);
    EXPECT_EQ(r->rows.front().value(0).toString().trimmed(), u"Auftrag"_s);
    EXPECT_EQ(r->rows.front().value(1).toString(), QString());
    EXPECT_EQ(k.datensitzung()->cursor(u"grup"_s), nullptr);
    k.Verwerfen();
    schliessen(k);
}

TEST_P(Stdaauft, TheButtonsOpenTheirFormsByName)
{
    ASSERT_TRUE(sql(u"UPDATE {auftkopf} SET \"obje_nr\" = 'OB1' WHERE \"auft_nr\" = 'E1'"_s));
    env.set(u"fxp_ZusatzfelderImAuftrag"_s, u"zusatz.fxp"_s);
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    // These fakes know the card, so their records show "karte" where the card passes itself.
    // stdauftzusf is entered anew without the "@" part that SetUp's version adds.
    for (const char *f : {"beauftaart", "veanlagen", "syreruke", "bePlanKost", "veleve"})
        fakeAnmelden(QString::fromLatin1(f), &k);
    vz::kl::formAnmelden(u"stdauftzusf"_s, [this](const QVariantList &args) {
        geoeffnet << u"stdauftzusf("_s + args.value(0).toString() + u')';
    });
    const struct {
        QPushButton *knopf;
        const char *plz, *lv;
        const char *aufruf;
    } faelle[] = {
        {k.Cmdtaetigkeiten, "0", "", "beauftaart(karte,E1)"},
        {k.Cmdanfragen2, "0", "", "veanlagen(AUFTANFR,true,E1,0)"},
        {k.butKennzahlenAendern, "0", "", "syreruke(true,E1,0)"},
        {k.CmdBudget, "0", "", "bePlanKost(karte,E1)"},
        {k.butAartGrup, "0", "A", "veleve(E1)"},
        {k.butAartGrup, "0", "O", "veleve(OB1)"},
        {k.CmdZusatzfelder, "110", "", "stdauftzusf(E1)"},
    };
    // One button can have two targets: butAartGrup passes the order number when lv is "A" and the
    // object number when it is "O". Under 110 the extra-fields button opens the form, although a
    // program is named in the setting.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.aufruf);
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        env.set(u"lv"_s, QString::fromLatin1(f.lv));
        geoeffnet.clear();
        interaction().clear();
        // The card was opened under plz "0", where some of these buttons are disabled. They are
        // enabled by hand because the test is about the call and not about the enabling.
        f.knopf->setEnabled(true);
        f.knopf->click();
        QApplication::processEvents();
        EXPECT_EQ(geoeffnet.join(u' '), QString::fromLatin1(f.aufruf)) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(gezeigt(k), u"E1"_s);
    }
    // help: the document's message names it without its extension
    interaction().clear();
    k.Cmdhelp1->click();
    EXPECT_EQ(boxen().join(u" | "_s), u"Das Dokument '04_auftrag' ist nicht im 'Docs'-Verzeichnis hinterlegt."_s);
    // "Planung Auftrag" asks about pending changes first; Abbrechen opens nothing
    ASSERT_TRUE(k.hauptTabelle()->replace(u"akz"_s, u"geändert"_s).ok());
    geoeffnet.clear();
    interaction().clear();
    // The question must come before the planning form opens, since that form reads the stored
    // order. "Abbrechen" opens nothing and keeps the change pending; with "Ja" the same click
    // first saves akz and then opens the form.
    interaction().answer(Answer::Cancel);
    k.CmdBudget->click();
    EXPECT_EQ(boxen().join(u" | "_s), u"Wollen Sie die geänderten Daten speichern ?"_s);
    EXPECT_TRUE(geoeffnet.isEmpty());
    interaction().answer(Answer::Yes);
    k.CmdBudget->click();
    EXPECT_EQ(geoeffnet.join(u' '), u"bePlanKost(karte,E1)"_s);
    EXPECT_EQ(gespeichert("E1", "akz").toString().trimmed(), u"geändert"_s);
    schliessen(k);
}

TEST_P(Stdaauft, TheObjectLookupFillsStreetDistrictCostCentreAndPlaceNotes)
{
    // OB1 has street, district, cost centre and place notes; OB2 has just place notes. Choosing
    // them in turn shows for each field whether an empty value of the object clears the order's or
    // is ignored.
    ASSERT_TRUE(sql(u"INSERT INTO {obje} (\"obje_nr\", \"bez\", \"stra_nr\", \"orts_nr\", "
                                                "\"kost_nr\", \"einsatzort\") VALUES ('OB1', 'Rathaus', 'S1', 3, 'K2', "
                                                "'Hof'), ('OB2', 'Neubau', '', 0, '', 'Baustelle')"_s));
    ASSERT_TRUE(sql(u"INSERT INTO {strasse} (\"stra_nr\", \"bez\") VALUES ('S1', 'Hauptstr')"_s));
    ASSERT_TRUE(sql(u"INSERT INTO {ortsteil} (\"orts_nr\", \"bez\") VALUES (3, 'Mitte')"_s));
    env.set(u"kost"_s, u"2"_s);
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"N"_s));
    const vz::db::Cursor *c = k.hauptTabelle();
    waehlen(k, k.getObje, u"OB1"_s);
    EXPECT_EQ(c->value(u"obje_nr"_s).toString().trimmed(), u"OB1"_s);
    EXPECT_EQ(c->value(u"stra_nr"_s).toString().trimmed(), u"S1"_s);
    EXPECT_EQ(c->value(u"orts_nr"_s).toInt(), 3);
    EXPECT_EQ(c->value(u"kost_nr"_s).toString().trimmed(), u"K2"_s);
    EXPECT_EQ(c->value(u"einsatzort"_s).toString(), u"Hof"_s) << "empty place notes take the object's";
    EXPECT_TRUE(k.getObje->eingebettet(u"getStra"_s)->text().contains(u"Hauptstr"_s));
    EXPECT_EQ(k.getKost, k.getObje->eingebettet(u"getKost"_s)) << "one cost-centre lookup, in the compound";
    // another object: its place notes do not replace the order's; a missing cost centre keeps the order's
    ASSERT_TRUE(k.hauptTabelle()->replace(u"einsatzort"_s, u"eigene"_s).ok());
    waehlen(k, k.getObje, u"OB2"_s);
    EXPECT_EQ(c->value(u"einsatzort"_s).toString(), u"eigene"_s);
    EXPECT_TRUE(c->value(u"stra_nr"_s).toString().trimmed().isEmpty());
    EXPECT_EQ(c->value(u"kost_nr"_s).toString().trimmed(), u"K2"_s);
    // an object created through the new button gives its place notes
    fakeAnmelden(u"stobje"_s, nullptr, u"OB2"_s);
    ASSERT_NE(k.getObje->neuKnopf(), nullptr);
    // The new button behaves differently from the lookup: the place notes of the new object
    // replace the "eigene" that the choice of the same object had left alone.
    klicken(k.getObje->neuKnopf());
    EXPECT_EQ(geoeffnet, QStringList{u"stobje()"_s});
    EXPECT_EQ(c->value(u"einsatzort"_s).toString(), u"Baustelle"_s);
    EXPECT_TRUE(env.text(u"toawkey"_s).isEmpty());
    schliessen(k);
}

TEST_P(Stdaauft, RequestModeFillsAnEmptyCreatorAndWorksAndTheCustomersTax)
{
    ASSERT_TRUE(sql(u"UPDATE {auftkopf} SET \"user_nr\" = '', \"firm_nr\" = '' WHERE "
                                                "\"auft_nr\" IN ('E2', 'X1')"_s));
    ASSERT_TRUE(sql(u"UPDATE {kund} SET \"mwst\" = ? WHERE \"kund_nr\" = 'K1'"_s, {true}));
    ASSERT_TRUE(sql(u"INSERT INTO {ustc} (\"ustc_nr\", \"bez\") VALUES ('1', 'voll')"_s));
    for (const char *kost : {"0", "2"}) {
        SCOPED_TRACE(kost);
        env.set(u"kost"_s, QString::fromLatin1(kost));
        // The card is left to its destructor without discard or save. A discard would delete E2 in
        // request mode, and the second pass needs the row with its creator and works still empty.
        auftragskarte k(u"stdaauft"_s, art("E"), true, false);
        ASSERT_TRUE(oeffnenMit(k, QString(), u"E2"_s));
        ASSERT_EQ(gezeigt(k), u"E2"_s);
        EXPECT_EQ(k.hauptTabelle()->value(u"user_nr"_s).toString().trimmed(), u"U1"_s);
        EXPECT_EQ(k.hauptTabelle()->value(u"firm_nr"_s).toString().trimmed(), u"BH"_s);
        EXPECT_EQ(k.getKost->isEnabled(), QString::fromLatin1(kost) != u"0"_s) << "the cost centre follows Kost";
    }
    env.set(u"kost"_s, u"0"_s);
    // On the external card the customer stored by the take-over supplies the tax mark, and code 1
    // follows with it, although nobody chose the customer on the card.
    stexauft x(true, false);
    ASSERT_TRUE(oeffnenMit(x, QString(), u"X1"_s));
    ASSERT_EQ(gezeigt(x), u"X1"_s);
    EXPECT_EQ(x.hauptTabelle()->value(u"user_nr"_s).toString().trimmed(), u"U1"_s);
    EXPECT_TRUE(x.hauptTabelle()->value(u"mwst"_s).toBool());
    EXPECT_EQ(x.hauptTabelle()->value(u"ustc_nr"_s).toString().trimmed(), u"1"_s);
}

TEST_P(Stdaauft, TheVehicleLookupShowsAndStoresTheVehicleWithItsKind)
{
    // Vehicles and machines share one table and differ in satzart. The order stores both columns,
    // so choosing BAG-2 must change satzart from "F" to "M" along with the number; the old kind
    // with the new number would name no record.
    ASSERT_TRUE(sql(u"INSERT INTO {fuma} (\"satzart\", \"fuma_nr\", \"bez1\") VALUES "
                                                "('F', 'HB-1', 'Kipper'), ('M', 'BAG-2', 'Bagger')"_s));
    ASSERT_TRUE(sql(u"UPDATE {auftkopf} SET \"satzart\" = 'F', \"fuma_nr\" = 'HB-1' WHERE "
                                                "\"auft_nr\" = 'E1'"_s));
    auftragskarte k(u"stdaauft"_s, art("E"), false, false);
    ASSERT_TRUE(oeffnenMit(k, u"B"_s, u"E1"_s));
    EXPECT_TRUE(k.Suchenfuma1->text().contains(u"Kipper"_s)) << k.Suchenfuma1->text().toStdString();
    waehlen(k, k.Suchenfuma1, u"BAG-2"_s);
    EXPECT_EQ(k.hauptTabelle()->value(u"fuma_nr"_s).toString().trimmed(), u"BAG-2"_s);
    EXPECT_EQ(k.hauptTabelle()->value(u"satzart"_s).toString(), u"M"_s);
    ASSERT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(gespeichert("E1", "satzart").toString(), u"M"_s);
    schliessen(k);
}

TEST_P(Stdaauft, TheExpensePostListsOfferThePostsOfTheOrdersOffice)
{
    fakeAnmelden(u"tohhstaw"_s);
    auftragskarte k(u"stdaauft"_s, art("E"), true, false); // request mode: the posts are editable
    ASSERT_TRUE(oeffnenMit(k, QString(), u"E1"_s));
    ASSERT_EQ(gezeigt(k), u"E1"_s);
    for (vz::kl::suchenfeld *u : {k.getUhhst, k.getUhst_NrMat}) {
        SCOPED_TRACE(u->objectName().toStdString());
        geoeffnet.clear();
        // "ZZ" matches no post, so the list opens. Its arguments carry the typed text, the type
        // "U" and the order's office 66; both expense post fields must pass the same.
        waehlen(k, u, u"ZZ"_s);
        EXPECT_EQ(geoeffnet, QStringList{u"tohhstaw(1,ZZ,U,66)"_s});
    }
}

TEST_P(Stdaauft, Installation110PutsTheSpecialIncomePostsIntoBothExpensePosts)
{
    // The two special posts are stored beside an ordinary one, E7. Under 110 they are copied into
    // both expense posts on the single and the standing card; E7, another installation and the
    // external card leave U1 in place.
    ASSERT_TRUE(sql(u"INSERT INTO {hhst} (\"typ\", \"hhst_nr\") VALUES ('E', 'EIGENBEDARF'), "
                                                "('E', 'ZUARBEIT'), ('E', 'E7')"_s));
    env.set(u"alleunterabschnitte"_s, u"0"_s); // a typed post is taken directly
    const struct {
        const char *plz;
        const char *art;
        const char *post;
        bool beide;
    } faelle[] = {
        {"110", "E", "EIGENBEDARF", true},
        {"110", "D", "ZUARBEIT", true},
        {"110", "E", "E7", false},
        {"0", "E", "ZUARBEIT", false},
        {"110", "X", "ZUARBEIT", false}, // not on the external card
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.plz) + f.art + f.post);
        env.set(u"plz"_s, QString::fromLatin1(f.plz));
        std::unique_ptr<auftragskarte> k;
        if (QString::fromLatin1(f.art) == u"X"_s)
            k = std::make_unique<stexauft>();
        else
            k = std::make_unique<auftragskarte>(u"stdaauft"_s, art(f.art), false, false);
        ASSERT_TRUE(oeffnenMit(*k, u"N"_s));
        // Both posts start at U1, so an unwanted copy shows as a changed value and a missing one
        // as U1.
        ASSERT_TRUE(k->hauptTabelle()->replace({{u"uhst_nr"_s, u"U1"_s}, {u"uhst_nrmat"_s, u"U1"_s}}).ok());
        waehlen(*k, k->getEHhst, QString::fromLatin1(f.post));
        const vz::db::Cursor *c = k->hauptTabelle();
        EXPECT_EQ(c->value(u"ehst_nr"_s).toString().trimmed(), QString::fromLatin1(f.post));
        const QString erwartet = f.beide ? QString::fromLatin1(f.post) : u"U1"_s;
        EXPECT_EQ(c->value(u"uhst_nr"_s).toString().trimmed(), erwartet);
        EXPECT_EQ(c->value(u"uhst_nrmat"_s).toString().trimmed(), erwartet);
        schliessen(*k);
    }
}

} // namespace

// Each test runs once per engine. Statements in the tests must therefore suit both: identifiers
// are quoted, table names stand in braces and boolean values are bound.
INSTANTIATE_TEST_SUITE_P(Engines, Stdaauft, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
