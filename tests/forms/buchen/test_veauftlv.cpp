// The fixed-price booking form offscreen on both engines, with the booking
// masks' real parts: the openings, the order refusals, the enabling rules of
// budget posts, office, customer and cost centre, positions added, changed and
// removed with their own texts across saves, formulas, and the save through
// the one writer with the fixed-price rules (only the fixed-price total, the
// kinds 4 and 5 replaced in list order, material lines kept, the ledger row
// moved by the difference, order and request states, the done box, the
// taken-back pass on either side of the business-year end, an invoiced
// booking refused, a failure between two tables leaving everything as it
// was); deleting, moving, invoicing and the measurement sheet by name.
#include "forms/buchen/veauftlv.h"
#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebuchteile.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/clock.h"
#include "platform/db/connection.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/dictionary/angebotdictionary.h"
#include "programs/glutil/glfenster.h"
#include "tests/forms/buchungsformtest.h"
#include "tests/klassen/suchentest.h"
#include "tests/support/mariadbserver.h"
#include "tests/support/pgserver.h"
#include "tests/support/environment.h"

#include <QComboBox>
#include <QFile>

using namespace Qt::StringLiterals;
using vz::test::zeile;

namespace {

// The date for new bookings lies after the start of the booking period (1 March) and before the
// fixed today (20 March), so a save accepts it. It is also one day after the business-year end of
// 11 March in the info row. The refusal test leaves this date alone and moves the period or the
// clock around it instead.
const QDate kTag(2026, 3, 12);

// Builds the expected key with the program's own key function, so that it compares directly with
// dispositionsschluessel() of the form. The fake selection forms also put such a key into ToAwKey
// as the booking picked.
QString schluessel(const char *auftrag, int nr) { return vz::buch::dispositionsschluessel(QString::fromLatin1(auftrag), nr); }

// Each test starts from the seeded tables and usually opens the form itself through oeffneForm().
// A test that needs several forms in turn closes the current one with done(0) and f.reset() before
// it changes tables or settings for the next. Messages and the names of opened forms pile up over
// the whole test, so a check has to count from a remembered position or clear the record first.
class Veauftlv : public vz::test::FormDatenTest {
protected:
    // The base tables for booking forms plus auftkarb, from which the lines of a request are taken
    // over.
    const char *dictionary() const override
    {
        // Static, because the caller gets only a pointer into the string. A local string would be
        // gone when the function returns.
        static const std::string text =
            std::string(vz::test::buchungsformDictionary()) + vz::test::dictionaryTables({"auftkarb"}).toStdString();
        return text.c_str();
    }

    // The rows fit together in numbers and the tests calculate with them. F1 1 has 2 x 10 + 1 x 10
    // = 30 as its fixed-price total and 3 x 11 = 33 as its material total. Its post E9 differs
    // from the order's E1, so a check can tell whether a post came from the disposition or from
    // the order. The highest number on F1 is 3, so a new booking on it becomes number 4.
    QList<vz::db::SeedRows> seeds() const override
    {
        return {
            {u"aart"_s,
             {zeile({{"aart_nr", u"A1"_s}, {"bez", u"Pflastern"_s}}),
              zeile({{"aart_nr", u"A2"_s}, {"bez", u"Kehren"_s}, {"fumabuch", u"F"_s}})}},
            {u"artieinh"_s,
             {zeile({{"artieinh_nr", 1}, {"bez", u"Stk"_s}}), zeile({{"artieinh_nr", 2}, {"bez", u"m²"_s}}),
              zeile({{"artieinh_nr", 6}, {"bez", u"Std"_s}})}},
            {u"karb"_s,
             {zeile({{"karb_nr", u"K1"_s}, {"lv", u"F"_s}, {"bez", u"Pflaster"_s}, {"text", u"Pflaster legen"_s},
                     {"einheit", 2}, {"epreis", 10.0}, {"dgerledigt", 4}, {"dgerlneu", 2}}),
              zeile({{"karb_nr", u"K2"_s}, {"lv", u"F"_s}, {"bez", u"Rinne"_s}, {"einheit", 1}, {"epreis", 5.5}}),
              zeile({{"karb_nr", u"L1"_s}, {"lv", u"L"_s}, {"auft_nr", u"F5"_s}, {"bez", u"Eigene Zeile"_s},
                     {"epreis", 3.0}})}},
            {u"auftkopf"_s,
             {zeile({{"auft_nr", u"F1"_s}, {"status", 1}, {"wiesatz", 3}, {"aart_nr", u"A1"_s}, {"auft_text", u" Platz "_s},
                     {"ehst_nr", u"E1"_s}, {"uhst_nr", u"U1"_s}, {"abam_nr", u"AB1"_s}}),
              zeile({{"auft_nr", u"F3"_s}, {"status", 3}, {"wiesatz", 3}, {"aart_nr", u"A1"_s}}),
              zeile({{"auft_nr", u"F5"_s}, {"status", 5}, {"wiesatz", 3}, {"aart_nr", u"A1"_s}}),
              zeile({{"auft_nr", u"FX"_s}, {"status", 1}, {"wiesatz", 3}, {"aart_nr", u"A1"_s}, {"typ", true},
                     {"kund_nr", u"K0001"_s}}),
              zeile({{"auft_nr", u"N1"_s}, {"status", 1}, {"wiesatz", 1}, {"aart_nr", u"A1"_s}})}},
            // F1 1 booked with two positions and a material line; F1 2 newer without a fixed-price total;
            // F1 3 invoiced
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"F1"_s}, {"disp_nr", 1}, {"dispdat", QDate(2026, 3, 10)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"efeskostbg", 30.0}, {"ematkostbg", 33.0}, {"text", u"Eins"_s},
                     {"ehst_nr", u"E9"_s}}),
              zeile({{"auft_nr", u"F1"_s}, {"disp_nr", 2}, {"dispdat", QDate(2026, 3, 11)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 5}, {"text", u"Zwei"_s}}),
              zeile({{"auft_nr", u"F1"_s}, {"disp_nr", 3}, {"dispdat", QDate(2026, 3, 9)}, {"aart_nr", u"A1"_s},
                     {"auftstatus", 6}, {"efeskostbg", 10.0}, {"text", u"Drei"_s}})}},
            {u"auftarti"_s,
             {zeile({{"auft_nr", u"F1"_s}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", QDate(2026, 3, 10)},
                     {"artiart", 4}, {"arti_nr", u"K1"_s}, {"bez", u"Pflaster"_s}, {"liefermenge", 2.0},
                     {"eeinzelpreis", 10.0}, {"einheit", 2}, {"text", u"Lang eins"_s}, {"aufmass", u"1+1"_s},
                     {"pos", u"K1"_s}}),
              zeile({{"auft_nr", u"F1"_s}, {"disp_nr", 1}, {"lfd_nr", 2}, {"dispdat", QDate(2026, 3, 10)},
                     {"artiart", 4}, {"bez", u"Sonder"_s}, {"liefermenge", 1.0}, {"eeinzelpreis", 10.0},
                     {"einheit", 1}, {"text", u"Lang zwei"_s}, {"pos", u"S"_s}}),
              zeile({{"auft_nr", u"F1"_s}, {"disp_nr", 1}, {"lfd_nr", 3}, {"dispdat", QDate(2026, 3, 10)},
                     {"artiart", 1}, {"bez", u"Sand"_s}, {"liefermenge", 3.0}, {"eeinzelpreis", 11.0}})}},
            {u"info"_s, {zeile({{"pvondat", QDate(2026, 3, 1)}, {"jaabdatum", QDate(2026, 3, 11)}})}},
        };
    }

    // Clock and settings have to stand before a test opens the form, since dates, enabling and
    // captions depend on them. Tests that need other values set them again before their own
    // oeffneForm().
    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Today is 20 March 2026 for the form. The done date written with the done box and the
        // check against bookings in the future both go by it.
        vz::Clock::setFixed(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        env.set(u"BuchungsPeriode"_s, QDate(2026, 3, 1));
        env.set(u"kost"_s, u"0"_s);
        env.set(u"rechtefunk"_s, u"*"_s);
        // Pairs of caption and number. Status 5 therefore shows as "Gebucht", which the first test
        // reads from labIntegriert.
        env.set(u"dispstati"_s, u"Offen,1,Disponiert,2,Drei,3,Vier,4,Gebucht,5,Fakturiert,6"_s);
        env.set(u"vondisp_nr"_s, 1);
        env.set(u"bisdisp_nr"_s, 999999);
    }

    // The hook and the fake forms go first, so that closing the form cannot run into them any
    // more. The form itself has to be gone before the base class takes the database down. f is
    // empty when the test has already reset it or was skipped before opening one.
    void TearDown() override
    {
        vz::db::setTestHook({});
        vz::test::restoreTestClock();
        fakes.abmelden();
        if (f) {
            f->done(0);
            f.reset();
        }
        FormDatenTest::TearDown();
    }

    // Registers a fake for a form that is opened by name. Its opening is recorded in geoeffnet
    // with the arguments, and tun, when given, runs with those arguments, mostly to leave a picked
    // key in ToAwKey as the real selection form would.
    void fake(const QString &name, std::function<void(const QVariantList &)> tun = {}) { fakes.fake(name, std::move(tun)); }

    bool oeffneForm(const QVariantList &argumente = {})
    {
        // The new form is constructed before the assignment destroys the old one, so a test that
        // must not have two forms at once resets f first. f keeps the form even when opening is
        // refused and false comes back.
        f = std::make_unique<veauftlv>(argumente);
        return oeffnen(*f);
    }
    vz::kl::vebuchmaske &m() { return *f->oBuchen; }
    QString gezeigt() const { return f->dispositionsschluessel(); }

    // Typing the order sets off the whole order choice, with its refusals and the questions about
    // offer and request. Answers to such questions must therefore be queued before this call.
    void auftragEingeben(const QString &nr) { eintippen(m().oAuftrag->getAuft_Nr->textfeld(), nr); }
    void datumEingeben(const QDate &tag) { eintippen(m().oDatum->getDispDat->getDatum, tag.toString(u"dd.MM.yyyy"_s)); }
    // A catalogue position with a quantity, taken into the list.
    void katalogposition(const QString &nr, double menge)
    {
        // The order counts here. The kind comes first, then the key is set and its row read by
        // Refresh(), then festpreisGewaehlt() takes the row into the entry fields.
        // mengeVerlassen() turns the typed quantity into the formula. A failing ASSERT leaves only
        // this helper, and the calling test goes on with the failure recorded.
        f->setArt(u"LV"_s);
        f->getFestpreis->setSchluessel(nr);
        f->getFestpreis->Refresh();
        f->festpreisGewaehlt();
        f->getMenge->setWert(menge);
        f->mengeVerlassen();
        ASSERT_TRUE(f->uebernehmen()) << boxen().join(u" | "_s).toStdString();
    }
    // Another service typed in.
    void sonstige(const QString &bez, double menge, double preis, const QString &langtext = {})
    {
        // Leaves out mengeVerlassen(), so unlike a catalogue position this one gets no formula
        // from its quantity. Without a long text of its own the description is used for it.
        f->setArt(u"SP"_s);
        f->getPos->setWert(u"S"_s);
        f->getBez->setWert(bez);
        f->getMenge->setWert(menge);
        f->getPreis->setWert(preis);
        f->getLangtext->setPlainText(langtext.isEmpty() ? bez : langtext);
        ASSERT_TRUE(f->uebernehmen()) << boxen().join(u" | "_s).toStdString();
    }

    // One string per row with the columns joined by "|". An empty or null column gives an empty
    // part and numbers come without trailing zeros: 10.0 is "10" and 5.5 stays "5.5".
    QStringList zeilenText(const char *sql) { return vz::test::zeilenTexte(session(), sql); }
    void ausfuehren(const char *sql)
    {
        ASSERT_TRUE(session().execute(vz::db::Query(QString::fromLatin1(sql))).ok()) << sql;
    }
    // A snapshot of dispositions, positions, order states and ledger rows, taken before and after
    // an action that must change nothing. The ORDER BY clauses make two snapshots comparable.
    // Requests, plans and catalogue rows are not in it, so a test that cares about them has to
    // query them separately.
    QStringList stand()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT auft_nr, disp_nr, auftstatus, dispdat, efeskostbg, ematkostbg FROM {auftdisp} ORDER BY auft_nr, disp_nr",
              "SELECT auft_nr, disp_nr, lfd_nr, artiart, arti_nr, liefermenge, eeinzelpreis, text FROM {auftarti} "
              "ORDER BY auft_nr, disp_nr, lfd_nr",
              "SELECT auft_nr, status FROM {auftkopf} ORDER BY auft_nr",
              "SELECT auft_nr, disp_nr, fuma_nr, ebrutto FROM {fumakost} ORDER BY auft_nr, disp_nr"})
            out += zeilenText(sql);
        return out;
    }
    // The messages since the count n. The list grows through the whole test, so the caller takes
    // boxen().size() just before the action it wants to look at.
    QStringList boxenSeit(qsizetype n) const { return boxen().mid(n); }

    // Rows count from 0 and columns from 1. The columns are kind, running number, position,
    // catalogue number, description, quantity, unit, price, total, VAT code, unit number and offer
    // reference, as "LV|01|K1|K1|Pflaster|2,00|m²|10,0000|20,00||2|" shows for the first seeded
    // line.
    QStringList zeilenDerListe() const
    {
        QStringList out;
        for (int i = 0; i < f->lbArtikel->ListCount(); ++i) {
            QStringList z;
            for (int s = 1; s <= 12; ++s)
                z << f->lbArtikel->CellText(i, s).trimmed();
            out << z.join(u'|');
        }
        return out;
    }

    // The offer database beside the shared one with offer 500 of order F1: item 1 refers to a staff line,
    // a vehicle line by distance and a material line that is gone, and holds two material lines it does
    // not refer to; item 2 refers to an outside invoice and has the quantity 2.
    void angebotsdatenbank(bool opos)
    {
        using vz::db::RowValues;
        // Has to run before the form is opened, because the form finds out while opening whether
        // there is an offer database. Only F1 gets the offer number, so the other orders raise no
        // question about an offer.
        ausfuehren("UPDATE {auftkopf} SET angekopf_nr = 500 WHERE auft_nr = 'F1'");
        vz::db::DatabaseConfig c = config();
        c.name = angebotDatenbank();
        // Postgres keeps the offer tables in a schema of their own, SQLite in a second file beside
        // the shared one. Either way the offer tables stay apart from the tables of the fixture.
        if (engine() == vz::db::Engine::Postgres) {
            angebotSchema = std::make_unique<vz::test::PgSchema>(u"angebot"_s);
            c.schema = angebotSchema->name();
        } else {
            angebotsdatenbankEntfernen(); // a fresh file for each variant
        }
        auto db = vz::db::Database::open(c, vz::db::OpenMode::Create);
        ASSERT_TRUE(db.ok()) << vz::test::text(db.error());
        ASSERT_TRUE(angebotDictionary().ok());
        // Builds one line of an offer item with the columns common to the four line tables, and
        // mehr adds those of the particular table. The total is given separately and need not be
        // quantity times price: the staff line has 3 x 40 = 120 but a stored total of 121, which
        // shows later whether the stored total or a product was used.
        const auto linie = [](const char *tabelle, int posten, const char *key, int lfd, const char *pos, const char *bez,
                              double gesamt, RowValues mehr) {
            RowValues z{{u"angekopf_nr"_s, 500}, {u"angedisp_nr"_s, posten}, {u"poskey"_s, QString::fromLatin1(key)},
                        {u"lfd_nr"_s, lfd},      {u"pos"_s, QString::fromLatin1(pos)}, {u"bez"_s, QString::fromUtf8(bez)},
                        {u"egesamt"_s, gesamt},  {u"text"_s, QString::fromUtf8(bez) + u" lang"_s}};
            z.insert(mehr);
            return vz::db::SeedRows{QString::fromLatin1(tabelle), {z}};
        };
        // The first figure in a line of posi chooses the table (1 staff, 2 vehicle, 3 material, 4
        // outside invoice) and the second is the poskey in it. Thus "3  0009" points to a material
        // line that does not exist, and "x" is no reference at all. The item totals add up to 121
        // + 9.6 + 12 = 142.6 for item 1 and 10 + 5 = 15 for item 2.
        QList<vz::db::SeedRows> zeilen{
            {u"angekopf"_s,
             {{{u"angekopf_nr"_s, 500}, {u"kopftext"_s, u"  Kanal am Markt  "_s}, {u"opos"_s, opos}, {u"ustc_nr"_s, u"19"_s}}}},
            {u"angedisp"_s,
             {{{u"angekopf_nr"_s, 500}, {u"angedisp_nr"_s, 1}, {u"pos"_s, u"1"_s},
               {u"posi"_s, u"1  0001\r\n2  0002\r\n3  0009\r\nx"_s}, {u"disp_text"_s, u"Erdarbeiten;\r\nTeil 2"_s},
               {u"ebgpers"_s, 121.0}, {u"ebgfuma"_s, 9.6}, {u"ebgarti"_s, 12.0}},
              {{u"angekopf_nr"_s, 500}, {u"angedisp_nr"_s, 2}, {u"pos"_s, u"2"_s}, {u"posi"_s, u"4  0003"_s},
               {u"disp_text"_s, u"Gutachten"_s}, {u"ebgpers"_s, 10.0}, {u"ebgrech"_s, 5.0}, {u"menge"_s, 2.0},
               {u"einheit"_s, 1}}}},
            linie("angepers", 1, "0001", 1, "a", "Arbeiter", 121, {{u"anzstd"_s, 3.0}, {u"estdsatz"_s, 40.0}}),
            linie("angefuma", 1, "0002", 1, "b", "LKW", 9.6, {{u"km"_s, 12.0}, {u"ekmsatz"_s, 0.8}}),
            linie("angearti", 1, "0005", 1, "c", "Kies", 6, {{u"menge"_s, 2.0}, {u"einheit"_s, 1}, {u"eeinzelpreis"_s, 3.0}}),
            linie("angerech", 2, "0003", 1, "d", "Gutachten Statik", 5, {{u"ustc_nr"_s, u"7"_s}}),
        };
        // a second material line of item 1, after the first
        zeilen.append(linie("angearti", 1, "0006", 2, "e", "Sand", 6, {{u"menge"_s, 1.0}, {u"einheit"_s, 1}, {u"eeinzelpreis"_s, 6.0}}));
        // linie() gives one block per row, so a table can turn up more than once, as angearti does
        // with 0005 and 0006. The blocks are joined here so that createDatabase() gets each table
        // once with its rows in the order given.
        QList<vz::db::SeedRows> gesammelt;
        for (const auto &z : zeilen) {
            auto it = std::find_if(gesammelt.begin(), gesammelt.end(), [&z](const vz::db::SeedRows &g) { return g.table == z.table; });
            if (it == gesammelt.end())
                gesammelt.append(z);
            else
                it->rows.append(z.rows);
        }
        const vz::db::Status st = vz::db::createDatabase(**db, *angebotDictionary(), gesammelt);
        ASSERT_TRUE(st.ok()) << (st.ok() ? std::string() : vz::test::text(st.error()));
        std::shared_ptr<vz::db::Database> angebote = *db;
        // The opener holds a share in the offer database and so keeps it open after this function
        // has returned. Asked for the shared database it gives the fixture's own, and for any
        // other name the offer database.
        vz::db::setDatabaseOpener(
            [this, angebote](const QString &, const QString &name) -> vz::db::Result<std::shared_ptr<vz::db::Database>> {
                if (name == vz::db::databaseName())
                    return databasePtr();
                return angebote;
            });
    }
    void angebotsdatenbankEntfernen()
    {
        // The opener goes first because it holds the last share kept by this fixture. Only then
        // are the schema and the files removed. The two endings are the files SQLite keeps beside
        // a database in WAL mode. On Postgres there is nothing to delete and QFile::remove just
        // returns false.
        vz::db::setDatabaseOpener({});
        angebotSchema.reset();
        for (const char *endung : {"", "-wal", "-shm"})
            QFile::remove(config().dataFolder + u'/' + angebotDatenbank() + u".db"_s + QString::fromLatin1(endung));
    }
    // The list's columns 1, 2, 3, 6, 7, 8, 9, 10 and 12 of each row.
    QStringList uebernommen() const
    {
        // Leaves out catalogue number, description and unit number, so the expected rows of the
        // take-over tests stay short. The last part is the offer reference.
        QStringList out;
        for (int i = 0; i < f->lbArtikel->ListCount(); ++i) {
            QStringList z;
            for (int s : {1, 2, 3, 6, 7, 8, 9, 10, 12})
                z << f->lbArtikel->CellText(i, s).trimmed();
            out << z.join(u'|');
        }
        return out;
    }

    // Empty until oeffneForm() has been called, so m() and gezeigt() must not be used before that.
    std::unique_ptr<veauftlv> f;
    vz::test::Formfakes fakes;
    // A reference into fakes, which is why it is declared after it. Clearing it clears the record
    // itself, and what follows is counted from there.
    QStringList &geoeffnet = fakes.geoeffnet;
    // Set only on Postgres. Resetting it gives up the schema with the offer tables.
    std::unique_ptr<vz::test::PgSchema> angebotSchema;
};

TEST_P(Veauftlv, OpensOnTheNewestBookedFixedPriceDispositionWithItsPositionsAndRefusesWithoutFixedPriceOrders)
{
    // Without arguments the form looks for a booking in status 5 with a fixed-price total. F1 3
    // does have a total of 10 but is in status 6, and it is older as well, so F1 1 of 10 March is
    // left.
    ASSERT_TRUE(oeffneForm());
    EXPECT_EQ(f->windowTitle(), u"Festpreise buchen "_s);
    // Was tells how the form was opened: 0 without arguments, 1 on a stored disposition, 2 for a
    // new booking on an order given with a number that does not exist. The next test shows the
    // other two.
    EXPECT_EQ(f->Was, 0);
    // F1 2 is newer but has no fixed-price total
    EXPECT_EQ(gezeigt(), schluessel("F1", 1));
    EXPECT_EQ(f->labIntegriert->caption(), u"Gebucht"_s);
    // the material line is not shown; cells formatted from the rows, formulas under their row
    EXPECT_EQ(zeilenDerListe().join(u'\n').toStdString(), "LV|01|K1|K1|Pflaster|2,00|m²|10,0000|20,00||2|\n"
                                                          "SP|02|S||Sonder|1,00|Stk|10,0000|10,00||1|");
    // The line under a row shows its formula with the result. The second position has no formula
    // stored, so there is none for it.
    EXPECT_EQ(f->lbArtikel->ListSubText(0), u"1+1 = 2,00"_s);
    EXPECT_EQ(f->lbArtikel->ListSubText(1), QString());
    EXPECT_DOUBLE_EQ(f->getSumme->wert().toDouble(), 30.0);
    EXPECT_EQ(m().oAuftrag->getEHhst->schluesselText().trimmed(), u"E9"_s) << "the disposition's post";
    EXPECT_EQ(m().oAuftrag->getAuft_Nr->text().trimmed(), u"F1"_s);
    EXPECT_FALSE(m().oAuftrag->getAuft_Nr->isEnabled());
    EXPECT_TRUE(f->lNavButton);
    f->done(0);
    f.reset();

    // none in status 5 with a fixed-price total: nothing shown, only "Neu"
    ausfuehren("UPDATE {auftdisp} SET efeskostbg = 0");
    ASSERT_TRUE(oeffneForm());
    EXPECT_EQ(gezeigt(), QString());
    EXPECT_FALSE(f->lNavButton);
    EXPECT_FALSE(f->lSpeichernButton);
    EXPECT_FALSE(f->lLoeschenButton);
    EXPECT_TRUE(f->lNeuButton);
    f->done(0);
    f.reset();

    // no fixed-price order at all: the form does not open
    ausfuehren("UPDATE {auftkopf} SET wiesatz = 1");
    // Remembered before opening, because the refusal comes while the form opens.
    const auto n = boxen().size();
    EXPECT_FALSE(oeffneForm());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Es sind keine Festpreis-Aufträge angelegt!"_s});
}

TEST_P(Veauftlv, AnOrderAndNumberOpenThatDispositionOrANewBookingOnTheOrder)
{
    // A disposition named by its number is opened even though F1 2 has no fixed-price total. The
    // condition on the total holds only for the form's own search at an opening without arguments.
    ASSERT_TRUE(oeffneForm({u"F1"_s, 2}));
    EXPECT_EQ(f->Was, 1);
    EXPECT_EQ(gezeigt(), schluessel("F1", 2));
    for (QWidget *w : std::initializer_list<QWidget *>{m().oAuftrag->getEHhst, m().oAuftrag->getUHhst, m().oAuftrag->getKund, m().oAuftrag->getAbam})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->getFestpreis->textfeld()) << "the catalogue lookup has the focus";
    f->done(0);
    f.reset();

    // F1 has no number 9, so the form starts a new booking and fills it from the order: activity
    // A1, post E1 and the text " Platz " without its blanks.
    ASSERT_TRUE(oeffneForm({u"F1"_s, 9}));
    EXPECT_EQ(f->Was, 2);
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(m().werte().cAuft_Nr.trimmed(), u"F1"_s);
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Platz"_s);
    EXPECT_EQ(m().oTaetigkeit->taetigkeit().trimmed(), u"A1"_s);
    EXPECT_EQ(m().oAuftrag->getEHhst->schluesselText().trimmed(), u"E1"_s) << "the order's posts";
    EXPECT_TRUE(f->positionen().isEmpty());
}

TEST_P(Veauftlv, TheOrderChoiceRefusesClosedAndOtherOrdersAndNotesWorkDone)
{
    // the lookup's selection form (which lists fixed-price orders only) gives back what was typed
    fake(u"toauftawneu"_s, [](const QVariantList &a) {
        // The typed text is the second argument of the lookup's selection form. It goes back
        // padded to 20 characters, the width of an order key, as a pick in the real form would.
        ProjektUmgebung().set(u"ToAwKey"_s, a.value(1).toString().trimmed().leftJustified(20, u' '));
    });
    ASSERT_TRUE(oeffneForm());
    // A message alone does not mean a refusal. F5 in status 5 is pointed out and still accepted,
    // while F3 in status 3 and N1 with another way of charging are turned down and the field is
    // emptied.
    const struct {
        const char *auftrag;
        const char *meldung;
        bool angenommen;
    } faelle[] = {
        {"F3", "Dieser Auftrag ist bereits als erledigt gekennzeichnet!", false},
        {"N1", "Dieser Auftrag wird nicht nach Festpreis/LV  abgerechnet!", false},
        {"F5", "Dieser Auftrag ist bereits als <Arbeit erledigt> gekennzeichnet!", true},
        {"F1", nullptr, true},
    };
    for (const auto &fall : faelle) {
        ASSERT_TRUE(f->Neu());
        const auto n = boxen().size();
        auftragEingeben(QString::fromLatin1(fall.auftrag));
        const QStringList gezeigtSeit = boxenSeit(n);
        EXPECT_EQ(gezeigtSeit, fall.meldung ? QStringList{QString::fromUtf8(fall.meldung)} : QStringList{})
            << fall.auftrag;
        // Both sides are truth values, so this fails when a refused order is kept just as when an
        // accepted one is missing.
        EXPECT_EQ(m().werte().cAuft_Nr.trimmed() == QString::fromLatin1(fall.auftrag), fall.angenommen)
            << fall.auftrag;
        if (!fall.angenommen) {
            EXPECT_EQ(m().oAuftrag->getAuft_Nr->text().trimmed(), QString()) << fall.auftrag;
        }
        // Back out of the new booking, so that the next case can start with Neu() again.
        ASSERT_TRUE(f->Verwerfen());
    }
}

TEST_P(Veauftlv, BudgetPostsOfficeCustomerAndCostCentreFollowTheSettingsAndTheOrderKind)
{
    // With the setting "0" the kind of the order decides. The customer order FX opens only the
    // customer, while F1 opens the expense post and the office. With "1" the three fields stay
    // locked for both orders.
    const struct {
        const char *keine;
        const char *auftrag;
        bool kunde, ausgabe, dienststelle;
    } faelle[] = {
        {"0", "F1", false, true, true},
        {"0", "FX", true, false, false},
        {"1", "F1", false, false, false},
        {"1", "FX", false, false, false},
    };
    for (const auto &fall : faelle) {
        env.set(u"KeineZusatzFelderImAuftrag"_s, QString::fromLatin1(fall.keine));
        ASSERT_TRUE(oeffneForm());
        ASSERT_TRUE(f->Neu());
        auftragEingeben(QString::fromLatin1(fall.auftrag));
        EXPECT_EQ(m().oAuftrag->getKund->isEnabled(), fall.kunde) << fall.keine << fall.auftrag;
        EXPECT_EQ(m().oAuftrag->getUHhst->isEnabled(), fall.ausgabe) << fall.keine << fall.auftrag;
        EXPECT_EQ(m().oAuftrag->getAbam->isEnabled(), fall.dienststelle) << fall.keine << fall.auftrag;
        f->done(0);
        f.reset();
    }
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"0"_s);
    // The cost centre can be entered with 2, 4 and 7, and stays locked with 0, 1 and 3.
    for (const auto &[kost, frei] : {std::pair{"0", false}, {"1", false}, {"2", true}, {"3", false}, {"4", true}, {"7", true}}) {
        env.set(u"kost"_s, QString::fromLatin1(kost));
        ASSERT_TRUE(oeffneForm());
        EXPECT_EQ(m().oAuftrag->getKost_Nr->isEnabled(), frei) << kost;
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftlv, PositionsAreAddedChangedAndRemovedWithTheirOwnTextsAcrossSaves)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    datumEingeben(kTag);
    // Not const, because the same counter is set again before the save further down.
    auto n = boxen().size();
    // the refusals of the entry
    f->setArt(u"LV"_s);
    // The entry is checked step by step and stops at the first thing missing. Here both fixed
    // price and quantity are missing, but only the fixed price is reported. The second try needs
    // no fixed price and so gets as far as the quantity.
    f->getMenge->setWert(0.0);
    EXPECT_FALSE(f->uebernehmen());
    f->setArt(u"SP"_s);
    f->getBez->setWert(u"X"_s);
    EXPECT_FALSE(f->uebernehmen());
    EXPECT_EQ(boxenSeit(n), (QStringList{u"Sie müssen einen Festpreis auswählen!"_s, u"Sie müssen die Menge eintragen!"_s}));
    // Drops the half-filled entry, so that the first real position does not start with its
    // leftovers.
    f->verwerfenPosition();
    katalogposition(u"K1"_s, 2);
    sonstige(u"Mitte"_s, 1, 4, u"Text Mitte"_s);
    katalogposition(u"K2"_s, 3);
    EXPECT_EQ(f->positionen().size(), 3);
    // K1 gives 2 x 10, the typed service 1 x 4 and K2 3 x 5.50, together 40.50.
    EXPECT_DOUBLE_EQ(f->getSumme->wert().toDouble(), 20 + 4 + 16.5);
    // K1 also has a text of its own, "Pflaster legen". It is the description that becomes the long
    // text of the position.
    EXPECT_EQ(f->positionen().at(0).text, u"Pflaster"_s) << "the catalogue's description as long text";
    EXPECT_EQ(f->positionen().at(0).aufmass, u"2"_s) << "the typed quantity becomes the formula";

    // a change from quantity 2 to 3 at 10 moves the sum by 10
    f->zeileOeffnen(0);
    EXPECT_FALSE(f->butUebVerLoe->istNeumodus());
    f->getAufmass->setPlainText(u"3"_s);
    ASSERT_TRUE(f->aufmassVerlassen());
    ASSERT_TRUE(f->uebernehmen());
    EXPECT_DOUBLE_EQ(f->getSumme->wert().toDouble(), 50.5);

    // the middle row goes; the others keep their own texts
    f->zeileOeffnen(1);
    f->loeschenPosition();
    ASSERT_EQ(f->positionen().size(), 2);
    EXPECT_EQ(f->positionen().at(0).karbNr, u"K1"_s);
    EXPECT_EQ(f->positionen().at(1).karbNr, u"K2"_s);
    n = boxen().size();
    ASSERT_TRUE(f->Speichern()) << boxenSeit(n).join(u" | "_s).toStdString();
    // lfd_nr is numbered anew without a gap after the middle row has gone, but poskey keeps the
    // number from the time of adding, so K2 has lfd_nr 2 and poskey 3. The total is 50.50 - 4 =
    // 46.50.
    EXPECT_EQ(zeilenText("SELECT lfd_nr, artiart, arti_nr, liefermenge, eeinzelpreis, text, aufmass, poskey FROM "
                         "{auftarti} WHERE auft_nr = 'F1' AND disp_nr = 4 ORDER BY lfd_nr"),
              (QStringList{u"1|4|K1|3|10|Pflaster|3|1"_s, u"2|4|K2|3|5.5|Rinne|3|3"_s}));
    EXPECT_EQ(zeilenText("SELECT efeskostbg, auftstatus FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 4"),
              QStringList{u"46.5|5"_s});
    EXPECT_EQ(gezeigt(), schluessel("F1", 4));

    // removing the first row and saving again: the second keeps its texts, numbered 1
    f->zeileOeffnen(0);
    f->loeschenPosition();
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(zeilenText("SELECT lfd_nr, arti_nr, text FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 4"),
              QStringList{u"1|K2|Rinne"_s});
    EXPECT_EQ(zeilenDerListe().size(), 1);
}

TEST_P(Veauftlv, KindsAfterSavingFollowTheStoredFields)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    datumEingeben(kTag);
    // an "AN" typed by hand comes back as "SP"; an "SP" given a catalogue number as "LV"
    f->setArt(u"AN"_s);
    f->getBez->setWert(u"Hand"_s);
    f->getMenge->setWert(1.0);
    f->getPreis->setWert(2.0);
    ASSERT_TRUE(f->uebernehmen());
    f->setArt(u"SP"_s);
    // Refresh() reads the catalogue row but festpreisGewaehlt() is left out, so description and
    // price stay as typed and only the catalogue number is added to the "SP" position.
    f->getFestpreis->setSchluessel(u"K2"_s);
    f->getFestpreis->Refresh();
    f->getBez->setWert(u"Mit Nummer"_s);
    f->getMenge->setWert(1.0);
    f->getPreis->setWert(3.0);
    ASSERT_TRUE(f->uebernehmen());
    ASSERT_TRUE(f->Speichern());
    // Both lines are stored with artiart 4, so the kind shown cannot come from that column alone.
    // A line with a catalogue number is shown as "LV" and one without as "SP". "AN" stays only for
    // lines stored with artiart 5, as in the offer test.
    EXPECT_EQ(vz::test::FormDatenTest::spalte(f->lbArtikel, 1), (QStringList{u"SP"_s, u"LV"_s}));
    EXPECT_EQ(zeilenText("SELECT artiart FROM {auftarti} WHERE disp_nr = 4 ORDER BY lfd_nr"),
              (QStringList{u"4"_s, u"4"_s}));
}

TEST_P(Veauftlv, FormulasGiveTheQuantityAndALineThatIsNoExpressionKeepsIt)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    // The formula works on the entry fields alone, so no order has to be chosen for it.
    f->setArt(u"SP"_s);
    f->getPreis->setWert(2.0);
    // Each line of the formula is an expression of its own and the results are added, with the
    // comma as decimal sign: 2,5*1,5 = 3.75 and 3 make 6.75. Multiplication goes before addition
    // and blanks do not matter: 12,25*10 = 122.5 plus 10.5 gives 133.
    const struct {
        const char *formel;
        double menge;
    } gut[] = {{"2,5*1,5\n3", 6.75}, {"12,25 *10 + 10,5", 133.0}};
    for (const auto &g : gut) {
        f->getAufmass->setPlainText(QString::fromLatin1(g.formel));
        ASSERT_TRUE(f->aufmassVerlassen()) << g.formel;
        EXPECT_DOUBLE_EQ(f->getMenge->wert().toDouble(), g.menge) << g.formel;
        EXPECT_DOUBLE_EQ(f->getGesamt->wert().toDouble(), g.menge * 2) << g.formel;
        // While a formula gives the quantity, the quantity cannot be typed. The end of this test
        // shows the opposite case, where a typed quantity locks the formula.
        EXPECT_FALSE(f->getMenge->isEnabled());
    }
    // A letter, an operator without a second operand, an open bracket and a division by zero. Each
    // brings a single message, and the quantity stays at 133 from the last good formula.
    for (const char *schlecht : {"2a+1", "3++", "(2+1", "4/0"}) {
        const auto n = boxen().size();
        f->getAufmass->setPlainText(QString::fromLatin1(schlecht));
        EXPECT_FALSE(f->aufmassVerlassen()) << schlecht;
        const QStringList b = boxenSeit(n);
        ASSERT_EQ(b.size(), 1) << schlecht;
        EXPECT_TRUE(b.front().startsWith(u"Es ist ein Fehler bei der Zusammenstellung der Formel aufgetreten."_s))
            << b.front().toStdString();
        EXPECT_DOUBLE_EQ(f->getMenge->wert().toDouble(), 133.0) << schlecht;
    }
    // an empty formula frees the quantity at 0; a typed quantity becomes the formula
    f->getAufmass->setPlainText(QString());
    ASSERT_TRUE(f->aufmassVerlassen());
    EXPECT_TRUE(f->getMenge->isEnabled());
    EXPECT_DOUBLE_EQ(f->getMenge->wert().toDouble(), 0.0);
    f->getMenge->setWert(4.0);
    f->mengeVerlassen();
    EXPECT_EQ(f->getAufmass->toPlainText(), u"4"_s);
    EXPECT_FALSE(f->getAufmass->isEnabled());
}

TEST_P(Veauftlv, SavingAStoredBookingReplacesOnlyItsFixedPriceLinesAndKeepsTheMaterial)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_EQ(gezeigt(), schluessel("F1", 1));
    // twice without changes: the same lines, numbered 1 to n in list order
    for (int i = 0; i < 2; ++i) {
        // Marks the booking as changed without changing anything, so that the save really writes.
        f->lGeaendert = true;
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        // Sorted by kind first, so the material line with artiart 1 comes out on top. It keeps its
        // number 3, while the two fixed-price lines are written again as 1 and 2.
        EXPECT_EQ(zeilenText("SELECT lfd_nr, artiart, arti_nr, liefermenge, text, aufmass FROM {auftarti} "
                             "WHERE disp_nr = 1 AND auft_nr = 'F1' ORDER BY artiart, lfd_nr"),
                  (QStringList{u"3|1||3||"_s, u"1|4|K1|2|Lang eins|1+1"_s, u"2|4||1|Lang zwei|"_s}));
        // Still 30 after the second save, so the total is worked out from the list and not added
        // to the stored one.
        EXPECT_EQ(zeilenText("SELECT efeskostbg, ematkostbg FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 1"),
                  QStringList{u"30|33"_s});
    }
    // an empty list: total 0, the fixed-price lines gone, the material line kept
    for (int i = 0; i < 2; ++i) {
        // Row 0 both times, because the second position moves up when the first has gone.
        f->zeileOeffnen(0);
        f->loeschenPosition();
    }
    ASSERT_TRUE(f->Speichern());
    EXPECT_EQ(zeilenText("SELECT lfd_nr, artiart FROM {auftarti} WHERE disp_nr = 1 AND auft_nr = 'F1'"),
              QStringList{u"3|1"_s});
    EXPECT_EQ(zeilenText("SELECT efeskostbg, ematkostbg FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 1"),
              QStringList{u"0|33"_s});
}

TEST_P(Veauftlv, TheLedgerRowMovesByTheDifferenceOfTheFixedPriceTotal)
{
    ausfuehren("UPDATE {auftdisp} SET aart_nr = 'A2', fuma_nr = 'LKW1', satzart = 'F' WHERE auft_nr = 'F1' AND disp_nr = 1");
    // The row holds 130 although the booking's fixed prices come to 30. The other 100 must survive
    // a save, so an amount simply replaced by the new total would show up as 50.
    ausfuehren("INSERT INTO {fumakost} (satzart, fuma_nr, datum, kz, ebrutto, auft_nr, disp_nr) "
               "VALUES ('F', 'LKW1', '2026-03-10', 'E', 130, 'F1', 1)");
    ASSERT_TRUE(oeffneForm());
    ASSERT_EQ(gezeigt(), schluessel("F1", 1));
    // 30 to 50: the row's amount by +20
    f->zeileOeffnen(0);
    // 4 x 10 for the first position and the 10 of the second give 50, which is 20 more than
    // before, so 130 becomes 150.
    f->getAufmass->setPlainText(u"4"_s);
    ASSERT_TRUE(f->aufmassVerlassen());
    ASSERT_TRUE(f->uebernehmen());
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT fuma_nr, ebrutto FROM {fumakost} WHERE auft_nr = 'F1' AND disp_nr = 1"),
              QStringList{u"LKW1|150"_s});
    // without the vehicle the row goes
    m().oTaetigkeit->uebernehmen(u"A1"_s, QString(), QString());
    f->lGeaendert = true;
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {fumakost} WHERE auft_nr = 'F1'"), QStringList{u"0"_s});
}

TEST_P(Veauftlv, OrderAndRequestStatesWithAndWithoutTheDoneBox)
{
    ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 77 WHERE auft_nr = 'F1'");
    ausfuehren("INSERT INTO {auft} (anfrage_nr, status) VALUES (77, 1)");
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus) VALUES ('F1', 1, 1)");
    // Without the box the order goes from 1 to 4, the request from 1 to 6 and the plan stays at 1.
    // With the box the order gets status 3, the mark 9 and the fixed today as its done date, the
    // request goes to 7 and the plan to 9.
    const struct {
        bool erledigt;
        const char *kopf;
        const char *anfrage;
        const char *plan;
    } faelle[] = {{false, "4", "6", "1"}, {true, "3|9|2026-03-20", "7", "9"}};
    for (const auto &fall : faelle) {
        // The first case has already moved order and request on. Both cases have to start from
        // status 1, or the second would only show a step from the state left behind.
        ausfuehren("UPDATE {auftkopf} SET status = 1, anzeige = '', erldat = NULL WHERE auft_nr = 'F1'");
        ausfuehren("UPDATE {auft} SET status = 1");
        ausfuehren("UPDATE {auftplan} SET planstatus = 1");
        ASSERT_TRUE(oeffneForm());
        ASSERT_TRUE(f->Neu());
        auftragEingeben(u"F1"_s);
        datumEingeben(kTag);
        sonstige(u"Arbeit"_s, 1, 10);
        m().oAuftrag->getctrlErledigt->setChecked(fall.erledigt);
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText(fall.erledigt ? "SELECT status, anzeige, erldat FROM {auftkopf} WHERE auft_nr = 'F1'"
                                           : "SELECT status FROM {auftkopf} WHERE auft_nr = 'F1'"),
                  QStringList{QString::fromLatin1(fall.kopf)})
            << fall.erledigt;
        EXPECT_EQ(zeilenText("SELECT status FROM {auft} WHERE anfrage_nr = 77"), QStringList{QString::fromLatin1(fall.anfrage)})
            << fall.erledigt;
        EXPECT_EQ(zeilenText("SELECT planstatus FROM {auftplan} WHERE auft_nr = 'F1'"),
                  QStringList{QString::fromLatin1(fall.plan)})
            << fall.erledigt;
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftlv, ARemovedPositionCarryingThePassCountsItBackOnEitherSideOfTheYearEnd)
{
    // the business year ends on 11 March: 10 March counts in dgerledigt, 12 March in dgerlneu
    const struct {
        const char *tag;
        const char *zaehler;
    } faelle[] = {{"2026-03-10", "3|2"}, {"2026-03-12", "4|1"}};
    for (const auto &fall : faelle) {
        // Only the counter on the date's side of the year end goes down, and by one: 4 becomes 3
        // for 10 March, 2 becomes 1 for 12 March.
        ausfuehren("UPDATE {karb} SET dgerledigt = 4, dgerlneu = 2 WHERE karb_nr = 'K1'");
        // The disposition itself names the catalogue number whose pass it carries. The date goes
        // in as a bound value, which ausfuehren() has no room for.
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"UPDATE {auftdisp} SET karb_nr = 'K1', dispdat = ? WHERE auft_nr = 'F1' "
                                               "AND disp_nr = 1"_s,
                                               {QDate::fromString(QString::fromLatin1(fall.tag), Qt::ISODate)}))
                        .ok());
        ausfuehren("DELETE FROM {auftarti} WHERE artiart = 4 AND arti_nr = 'K1'");
        // Number 0 puts the K1 line first in the list, so row 0 is the one removed below. It is
        // also free in both rounds: the save in the first round leaves the other fixed-price line
        // renumbered to 1.
        ausfuehren("INSERT INTO {auftarti} (auft_nr, disp_nr, lfd_nr, artiart, arti_nr, bez, liefermenge, eeinzelpreis) "
                   "VALUES ('F1', 1, 0, 4, 'K1', 'Pflaster', 2, 10)");
        ASSERT_TRUE(oeffneForm({u"F1"_s, 1}));
        f->zeileOeffnen(0);
        f->loeschenPosition();
        // The catalogue number is only remembered when the position is removed. The counters are
        // changed by the save, which also clears the number in the disposition.
        EXPECT_EQ(f->Karb_NrLoeschen, u"K1"_s);
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText("SELECT dgerledigt, dgerlneu FROM {karb} WHERE karb_nr = 'K1'"),
                  QStringList{QString::fromLatin1(fall.zaehler)})
            << fall.tag;
        EXPECT_EQ(zeilenText("SELECT karb_nr FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 1"), QStringList{QString()});
        // No done(0) here, because a form opened for one booking has closed itself with the
        // successful save.
        f.reset();
    }
}

TEST_P(Veauftlv, AnInvoicedBookingIsNeitherSavedNorDeleted)
{
    ASSERT_TRUE(oeffneForm({u"F1"_s, 3}));
    ASSERT_EQ(gezeigt(), schluessel("F1", 3));
    const QStringList vorher = stand();
    // Taking a position into the list of an invoiced booking still works. The refusal comes at the
    // save, before anything is written.
    sonstige(u"Mehr"_s, 1, 1);
    const auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n),
              QStringList{u"Diese Disposition ist bereits fakturiert und kann nur noch storniert werden !"_s});
    EXPECT_FALSE(f->Loeschen());
    EXPECT_EQ(stand(), vorher);
}

TEST_P(Veauftlv, AFailureBetweenTwoTablesLeavesEverythingAndTheRetryWritesOnce)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    datumEingeben(kTag);
    katalogposition(u"K1"_s, 2);
    sonstige(u"Zwei"_s, 1, 5);
    const QStringList vorher = stand();
    // another workstation takes the new disposition's number after the first table was written
    vz::db::setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
            *einmal = false;
            (void)session().execute(vz::db::Query(
                u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") SELECT 'F1', COALESCE(MAX(\"disp_nr\"), 0) + 1 "
                "FROM {auftdisp} WHERE \"auft_nr\" = 'F1'"_s));
        }
    });
    auto n = boxen().size();
    EXPECT_FALSE(f->Speichern());
    EXPECT_EQ(boxenSeit(n), QStringList{u"Ein Datensatz mit diesem Schlüssel ist bereits angelegt !"_s});
    vz::db::setTestHook({});
    // This also shows that the row inserted by the hook is gone again, since the dispositions are
    // part of the snapshot.
    EXPECT_EQ(stand(), vorher) << "every table as it was";
    EXPECT_TRUE(f->ModusNeu);
    EXPECT_EQ(f->positionen().size(), 2) << "the list kept";

    n = boxen().size();
    ASSERT_TRUE(f->Speichern()) << boxenSeit(n).join(u" | "_s).toStdString();
    // The failed try has used up no number, so the retry becomes number 4, with a single set of
    // lines and the total 2 x 10 + 5 = 25.
    EXPECT_EQ(zeilenText("SELECT disp_nr, lfd_nr, arti_nr FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr > 3 "
                         "ORDER BY disp_nr, lfd_nr"),
              (QStringList{u"4|1|K1"_s, u"4|2|"_s}));
    EXPECT_EQ(zeilenText("SELECT disp_nr, efeskostbg, auftstatus FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr > 3"),
              QStringList{u"4|25|5"_s});
}

TEST_P(Veauftlv, ANewBookingDatedIntoAClosedPeriodOrTheFutureIsRefusedAtTheSave)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    datumEingeben(kTag);
    sonstige(u"Eins"_s, 1, 5);
    const QStringList vorher = stand();
    // Each case breaks exactly one rule for 12 March. In the first the period begins on 15 March
    // while today is still the 20th. In the second the period is open again from 1 March but today
    // is only the 11th.
    for (const auto &[periode, heute, meldung] :
         {std::tuple{QDate(2026, 3, 15), QDate(2026, 3, 20), "Sie können nicht in abgeschlossene Perioden buchen !"},
          std::tuple{QDate(2026, 3, 1), QDate(2026, 3, 11), "Sie können nicht in die Zukunft buchen !"}}) {
        env.set(u"BuchungsPeriode"_s, periode);
        vz::Clock::setFixed(QDateTime(heute, QTime(10, 0)));
        const auto n = boxen().size();
        EXPECT_FALSE(f->Speichern());
        EXPECT_EQ(boxenSeit(n), QStringList{QString::fromUtf8(meldung)});
        EXPECT_EQ(stand(), vorher);
        // The refused save keeps the position in the list, so nothing has to be typed again once
        // the date is right.
        EXPECT_EQ(f->positionen().size(), 1);
    }
}

TEST_P(Veauftlv, DeletingMovingPrintingAndInvoicingGoByName)
{
    // the delete menu: "Disposition Löschen" (a booking of fixed prices only)
    ausfuehren("DELETE FROM {auftarti} WHERE artiart = 1");
    ASSERT_TRUE(oeffneForm());
    ASSERT_EQ(gezeigt(), schluessel("F1", 1));
    // The answer and the menu key both have to be queued before Loeschen(), which opens the menu
    // and asks its question before it returns.
    interaction().answer(vz::ui::Answer::Yes);
    imKurzmenue(Qt::Key_L);
    EXPECT_TRUE(f->Loeschen()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 1"), QStringList{u"0"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 1"), QStringList{u"0"_s});

    // "Umbuchen/Stornieren" hands the booking to the rebooking form; its key is shown, counted as changed
    fake(u"veauftumbu"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, schluessel("F1", 2)); });
    ASSERT_TRUE(f->Neu());
    ASSERT_TRUE(f->Verwerfen());
    f->done(0);
    ASSERT_TRUE(oeffneForm({u"F1"_s, 2}));
    imKurzmenue(Qt::Key_U);
    EXPECT_TRUE(f->Loeschen());
    EXPECT_EQ(geoeffnet, QStringList{u"veauftumbu(F1,2,false)"_s});
    // The rebooking form has written on its own, so the form counts itself as changed although
    // nothing was typed in it.
    EXPECT_TRUE(f->geaendert());
    // dismissing the menu changes nothing
    geoeffnet.clear();
    imKurzmenue(Qt::Key(0));
    EXPECT_FALSE(f->Loeschen());
    EXPECT_EQ(geoeffnet, QStringList{});

    // "Drucken Aufmass": saved first (the form opened on one booking closes), then the sheet by name
    QString uebergeben;
    // The key is read at the moment the sheet is opened, because that is when it has to be there.
    // It is the disposition key followed by its date as yyyyMMdd, here 11 March for F1 2.
    fake(u"awartilv"_s, [&uebergeben](const QVariantList &) { uebergeben = ProjektUmgebung().text(u"Auft_Nr"_s); });
    sonstige(u"Neu"_s, 2, 3);
    klicken(f->butDruckenAufmass);
    EXPECT_EQ(geoeffnet, QStringList{u"awartilv(STD_ARTILV)"_s});
    EXPECT_EQ(uebergeben, schluessel("F1", 2) + u"20260311"_s);
    // 2 x 3 = 6 is already stored, so the save came with the button and not afterwards.
    EXPECT_EQ(zeilenText("SELECT efeskostbg FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 2"), QStringList{u"6"_s});
    EXPECT_TRUE(f->entladen());
    f.reset();

    // invoicing saves first; the invoice entry's parameter form sees the order in ToAwKey, even when the
    // form opened for one booking has closed with that save
    env.set(u"rgeinzelformular"_s, u"ARECH     01"_s);
    ausfuehren("UPDATE {auftkopf} SET rgart = 'E'");
    ausfuehren("INSERT INTO {glrepo} (regr_nr, repo_nr, doform, bericht) VALUES ('ARECH', '01', 'AWRECH', 'einzel')");
    QStringList parameterform;
    // Notes which parameter form is started and which order stands in ToAwKey at that moment.
    glSetBerichtsformStarter([&parameterform](const QString &form, const QString &, const QString &) {
        parameterform << form + u'|' + ProjektUmgebung().text(u"toawkey"_s).trimmed();
        return true;
    });
    ASSERT_TRUE(oeffneForm({u"F1"_s, 2}));
    sonstige(u"Noch"_s, 1, 1);
    auto nf = boxen().size();
    EXPECT_TRUE(f->Fakturieren()) << boxenSeit(nf).join(u" | "_s).toStdString();
    EXPECT_EQ(boxenSeit(nf), QStringList{});
    // The starter refers to the local list above, so it has to be taken off again before the test
    // ends.
    glSetBerichtsformStarter({});
    EXPECT_EQ(parameterform, QStringList{u"AWRECH|F1"_s});
    EXPECT_EQ(zeilenText("SELECT efeskostbg FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 2"), QStringList{u"7"_s});
}

TEST_P(Veauftlv, AnOffersLinesAreTakenOverInEachVariantWithTheirStoredTotalsUntilSaved)
{
    const struct {
        bool opos;
        int plz;
        QStringList zeilen;
        double summe;
    } faelle[] = {
        // by the references: the gone material line gives no row, the numbers stay without gaps
        {false, 0,
         {u"AN|01|1.a|3,00|Std|40,0000|121,00|0|500     10001"_s, u"AN|02|1.b|12,00||0,8000|9,60|0|500     10002"_s,
          u"AN|03|2.d|1,00|Stk|5,0000|5,00|7|500     20003"_s},
         135.6},
        // without references: each item's first line of each kind (one staff, one vehicle, the first material)
        {true, 0,
         {u"AN|01|1.a|3,00|Std|40,0000|121,00|0|500     10001"_s, u"AN|02|1.b|12,00||0,8000|9,60|0|500     10002"_s,
          u"AN|03|1.c|2,00|Stk|3,0000|6,00|0|500     10003"_s, u"AN|04|2.d|1,00|Stk|5,0000|5,00|7|500     20004"_s},
         141.6},
        // condensed per item (installation 112): quantity 0 and unit 0 arrive as 1; quantity 2 gives half the total
        {false, 112,
         {u"AN|01|1|1,00|Stk|142,6000|142,60|19|500     10001"_s, u"AN|02|2|2,00|Stk|7,5000|15,00|19|500     20002"_s},
         157.6},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.opos) + " " + std::to_string(fall.plz));
        angebotsdatenbank(fall.opos);
        env.set(u"plz"_s, fall.plz);
        ASSERT_TRUE(oeffneForm());
        EXPECT_TRUE(f->angebot);
        ASSERT_TRUE(f->Neu());
        const auto n = boxen().size();
        // Queued first, because the question comes up while the order is being typed.
        interaction().answer(vz::ui::Answer::Yes);
        auftragEingeben(u"F1"_s);
        EXPECT_EQ(boxenSeit(n), QStringList{u"Angebot Nr. 500 gehört zu diesem Auftrag.\r\rKanal am Markt\r\rWollen Sie die "
                                            "Angebotspositionen jetzt übernehmen?"_s});
        EXPECT_EQ(uebernommen().join(u'\n').toStdString(), fall.zeilen.join(u'\n').toStdString());
        EXPECT_DOUBLE_EQ(f->getSumme->wert().toDouble(), fall.summe);
        EXPECT_EQ(f->labAngebot->caption(), u"Angebot: 500"_s);
        // The item's text has a semicolon and a line break in it. Both are gone from the
        // description, where blanks take their place.
        if (fall.plz == 112) {
            EXPECT_EQ(f->positionen().at(0).bez, u"Erdarbeiten  Teil 2"_s);
        }
        // saved as offer positions with the stored totals; shown again, each row is quantity times price
        datumEingeben(kTag);
        ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zeilenText("SELECT efeskostbg FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 4"),
                  QStringList{QString::number(fall.summe)});
        // Each line carries kind 5 and the offer's number. That is what makes it an offer position
        // when it is read again.
        EXPECT_EQ(zeilenText("SELECT DISTINCT artiart, angekopf_nr FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 4"),
                  QStringList{u"5|500"_s});
        if (!fall.opos && fall.plz == 0) {
            EXPECT_EQ(zeilenText("SELECT lfd_nr, angedisp_nr, poskey, pos FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 4 "
                                 "ORDER BY lfd_nr"),
                      (QStringList{u"1|1|1|1.a"_s, u"2|1|2|1.b"_s, u"3|2|3|2.d"_s}));
            // The total of a single line is not read back, so the first row now shows 3 x 40 =
            // 120,00 instead of 121,00. The booking's stored total still contains the 121.
            EXPECT_EQ(vz::test::FormDatenTest::spalte(f->lbArtikel, 9), (QStringList{u"120,00"_s, u"9,60"_s, u"5,00"_s}));
            EXPECT_EQ(vz::test::FormDatenTest::spalte(f->lbArtikel, 12).value(0), u"500     10001"_s) << "the reference kept";
        }
        f->done(0);
        f.reset();
        // Lines and disposition are removed so that the next variant gets number 4 again. The form
        // is closed before the offer database is taken away.
        ausfuehren("DELETE FROM {auftarti} WHERE disp_nr = 4");
        ausfuehren("DELETE FROM {auftdisp} WHERE disp_nr = 4");
        angebotsdatenbankEntfernen();
    }
}

TEST_P(Veauftlv, AMissingOfferIsSaidAndDecliningTheOfferLeadsToTheRequest)
{
    // the request's lines not yet given to an order
    ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 77 WHERE auft_nr = 'F1'");
    // Only the first line is still without an order. The second belongs to F9 and must stay out.
    // The first one's stored price of 21 is not 2 x 10, so the total of the booking shows where it
    // came from.
    ausfuehren("INSERT INTO {auftkarb} (anfrage_nr, lfd_nr, pos, karb_nr, bez, menge, einheit, epreis, gpreis, ustc_nr, text, auft_nr) "
               "VALUES (77, 1, 'P1', 'K1', 'Pflaster', 2, 2, 10, 21, '19', 'vom Antrag', ''), "
               "(77, 2, 'P2', 'K2', 'Rinne', 1, 1, 5.5, 5.5, '', '', 'F9')");
    angebotsdatenbank(false);
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auto n = boxen().size();
    // Answers are used in the order they were queued: no to the offer, then yes to the request.
    interaction().answer(vz::ui::Answer::No);
    interaction().answer(vz::ui::Answer::Yes);
    auftragEingeben(u"F1"_s);
    const QStringList fragen = boxenSeit(n);
    // ASSERT, because the next line reads the second entry and must not run when it is missing.
    ASSERT_EQ(fragen.size(), 2) << fragen.join(u" | "_s).toStdString();
    EXPECT_EQ(fragen.at(1), u"Es existiert eine Anfrage zu diesem Auftrag.\rWollen Sie die Positionen jetzt übernehmen?"_s);
    EXPECT_EQ(uebernommen(), QStringList{u"LV|01|P1|2,00|m²|10,0000|21,00|19|"_s});
    EXPECT_EQ(f->labAnfrage->caption(), u"Anfrage: 77"_s);
    datumEingeben(kTag);
    // the request itself is gone meanwhile: said after the commit, the booking saved
    n = boxen().size();
    ASSERT_TRUE(f->Speichern()) << boxenSeit(n).join(u" | "_s).toStdString();
    EXPECT_EQ(boxenSeit(n), QStringList{u"Anfrage nicht mehr vorhanden, keine Rückmeldung möglich!"_s});
    EXPECT_EQ(zeilenText("SELECT status FROM {auftkopf} WHERE auft_nr = 'F1'"), QStringList{u"4"_s});
    EXPECT_EQ(zeilenText("SELECT artiart, arti_nr, liefermenge, text FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 4"),
              QStringList{u"4|K1|2|vom Antrag"_s});
    EXPECT_EQ(zeilenText("SELECT efeskostbg, anfrage_nr FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 4"),
              QStringList{u"21|77"_s});
    EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftkarb} WHERE auft_nr = ''"), QStringList{u"1"_s}) << "the request untouched";
    f->done(0);
    f.reset();

    // an order whose offer is gone: said and logged, nothing taken over; then the request is offered
    ausfuehren("UPDATE {auftkopf} SET angekopf_nr = 999 WHERE auft_nr = 'F1'");
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    n = boxen().size();
    // Only one answer is needed this time. The missing offer brings a message and no question, so
    // the "no" goes to the request.
    interaction().answer(vz::ui::Answer::No);
    auftragEingeben(u"F1"_s);
    EXPECT_EQ(boxenSeit(n).value(0), u"Angebot Nr.999 kann nicht gelesen werden!"_s);
    EXPECT_TRUE(f->positionen().isEmpty());
    f->done(0);
    f.reset();

    // without an offer database there is no offer and no question about it
    angebotsdatenbankEntfernen();
    // The order still names offer 500, so it is only the lacking database that keeps the question
    // away. The request number is cleared so that its question does not come up either.
    ausfuehren("UPDATE {auftkopf} SET angekopf_nr = 500, anfrage_nr = 0 WHERE auft_nr = 'F1'");
    ASSERT_TRUE(oeffneForm());
    EXPECT_FALSE(f->angebot);
    ASSERT_TRUE(f->Neu());
    n = boxen().size();
    auftragEingeben(u"F1"_s);
    EXPECT_EQ(boxenSeit(n), QStringList{});
}

TEST_P(Veauftlv, ABookingFoundInTheSearchAreaAsksBeforeUnsavedPositionsAreDropped)
{
    // The fakes refer to this variable, so a new value decides what the next search picks without
    // registering them again.
    QString antwort = schluessel("F1", 2);
    for (const char *name : {"toauftdispaw", "toauftartiaw"})
        fake(QString::fromLatin1(name), [&antwort](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, antwort); });
    ASSERT_TRUE(oeffneForm());
    ASSERT_EQ(gezeigt(), schluessel("F1", 1));
    vz::kl::buchungssuche &s = *f->suchbereich;
    EXPECT_EQ(s.getSuchenBuchung->objectName(), u"getSuchenAuftArti"_s);
    EXPECT_EQ(s.getSuchenAuftrag->textfeld()->toolTip(), u"Auswahl aller Disposition von Festpreisaufträgen"_s);
    EXPECT_EQ(s.getSuchenBuchung->textfeld()->toolTip(), u"Auswahl Festpreisbuchungen "_s);
    EXPECT_EQ(s.getSuchenBuchung->knopf()->toolTip(), u"Auswahl nur Festpreisbuchungen"_s);
    // each search with its mode and arguments: the order's button searches all while its field is empty
    klicken(s.getSuchenAuftrag->knopf());
    EXPECT_EQ(gezeigt(), schluessel("F1", 2));
    s.getSuchenAuftrag->setText(u"F1"_s);
    klicken(s.getSuchenAuftrag->knopf());
    EXPECT_EQ(s.getSuchenAuftrag->text(), QString()) << "emptied after the pick";
    klicken(s.butSuchenVonDatum);
    s.getSuchenBuchung->setText(u"K*"_s);
    QTest::keyClick(s.getSuchenBuchung->textfeld(), Qt::Key_Return, Qt::ControlModifier);
    // The first argument depends on how the search was started: 1 from the order's button with an
    // empty field, 3 with an order in it, 5 from the date button, 2 with Ctrl+Return in the
    // booking field, which also adds a last argument. The dates are the search date shown in the
    // area.
    EXPECT_EQ(geoeffnet.join(u" "_s).toStdString(), "toauftdispaw(1,,4,2026-03-01,false,true) "
                                                    "toauftdispaw(3,F1,4,2026-03-01,false,true) "
                                                    "toauftartiaw(5,*,2026-03-01,false,true) "
                                                    "toauftartiaw(2,K*,2026-03-01,false,true,true)");
    EXPECT_EQ(s.getSuchenBuchung->text(), QString()) << "the search field emptied";
    // F3 the search date, Alt+F3 the fixed-price search
    f->activateWindow();
    QTest::keyClick(f.get(), Qt::Key_F3);
    EXPECT_TRUE(s.getSuchenVonDatum->hasFocus());
    QTest::keyClick(f.get(), Qt::Key_F3, Qt::AltModifier);
    EXPECT_TRUE(s.getSuchenBuchung->textfeld()->hasFocus());

    // a changed booking: "Nein" drops the change, "Ja" saves it first
    for (const auto antworten : {vz::ui::Answer::No, vz::ui::Answer::Yes}) {
        antwort = schluessel("F1", 2);
        // Goes back to F1 2 through the search. The booking shown is unchanged at this point, so
        // no question comes up and no answer has to be queued.
        s.getSuchenAuftrag->klicken(1);
        ASSERT_EQ(gezeigt(), schluessel("F1", 2));
        sonstige(u"Neu"_s, 1, 2);
        antwort = schluessel("F1", 1);
        const auto n = boxen().size();
        interaction().answer(antworten);
        s.getSuchenAuftrag->setText(u"F1"_s);
        // The question is asked before the new booking is loaded. F1 1 is shown after either
        // answer, and only the stored lines of F1 2 tell the two apart.
        s.getSuchenAuftrag->klicken(4);
        EXPECT_EQ(boxenSeit(n), QStringList{u"Wollen Sie die aktuelle Buchung erst speichern?"_s});
        EXPECT_EQ(gezeigt(), schluessel("F1", 1));
        EXPECT_EQ(s.getSuchenAuftrag->text(), QString());
        EXPECT_EQ(zeilenText("SELECT COUNT(*) FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 2"),
                  QStringList{antworten == vz::ui::Answer::Yes ? u"1"_s : u"0"_s});
    }
    // the search area is off while a new booking is entered
    ASSERT_TRUE(f->Neu());
    EXPECT_FALSE(s.getSuchenAuftrag->isEnabled());
    EXPECT_FALSE(s.getSuchenBuchung->isEnabled());
    EXPECT_FALSE(s.butSuchenVonDatum->isEnabled());
}

TEST_P(Veauftlv, TheSearchDatesCalendarButtonPutsTheDatePickedIntoTheFieldForTheSearch)
{
    // A fake without an action leaves no key behind, so the search opens and nothing is picked.
    fake(u"toauftartiaw"_s);
    ASSERT_TRUE(oeffneForm());
    vz::kl::buchungssuche &s = *f->suchbereich;
    ASSERT_EQ(s.getSuchenVonDatum->getDatum->datum(), QDate(2026, 3, 1));
    vz::test::suchdatumAusKalender(s, kTag);
    EXPECT_EQ(geoeffnet, QStringList{}) << "the pick alone searches nothing";
    // The button and the Return key in the date field start the same search, which is why the same
    // call is expected twice, now with 12 March.
    klicken(s.butSuchenVonDatum);
    s.getSuchenVonDatum->setFocus();
    QTest::keyClick(s.getSuchenVonDatum->getDatum, Qt::Key_Return);
    EXPECT_EQ(geoeffnet, (QStringList{u"toauftartiaw(5,*,2026-03-12,false,true)"_s,
                                      u"toauftartiaw(5,*,2026-03-12,false,true)"_s}));
    // off with the area while a new booking is entered
    ASSERT_TRUE(f->Neu());
    EXPECT_FALSE(s.getSuchenVonDatum->Cmddatum1->isEnabled());
}

TEST_P(Veauftlv, ThePlanPickGivesTheHeaderAndTheTextBlocksAppendToTheBookingText)
{
    // With this setting the choice of an order opens the pick of its plans. It is off in the other
    // tests, which therefore get the header from the order.
    env.set(u"AufträgeDisponieren"_s, u"1"_s);
    ausfuehren("INSERT INTO {auftplan} (auft_nr, plan_nr, planstatus, obje_nr, text, aart_nr, anfrage_nr) "
               "VALUES ('F1', 3, 1, 'O7', 'Aus der Planung', 'A1', 55)");
    // The key is the order padded with blanks, with the plan number at its right end.
    fake(u"toauftplanaw"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, u"F1                       3"_s); });
    ausfuehren("INSERT INTO {teba} (teba_nr, langtext) VALUES ('T1', ' und mehr'), ('T2', '!')");
    // Several text blocks come back in one key, ten characters for each. Their texts are appended
    // in that order: " und mehr", then "!".
    fake(u"totebaaw"_s, [](const QVariantList &) { ProjektUmgebung().set(u"ToAwKey"_s, u"T1        T2        "_s); });
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    EXPECT_EQ(geoeffnet.join(u" "_s).toStdString(), "toauftplanaw(1,F1)");
    EXPECT_EQ(f->plan_nr, 3);
    EXPECT_EQ(f->anfrage_nr, 55);
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Aus der Planung"_s);
    // The key is emptied once it has been read, so a later pick that is broken off does not find
    // the old one.
    EXPECT_EQ(ProjektUmgebung().text(u"ToAwKey"_s), QString());
    klicken(f->butKopftext);
    EXPECT_EQ(geoeffnet.last(), u"totebaaw(2,*,STD_LELV)"_s);
    EXPECT_EQ(m().oAuftrag->getAuft_text->wert().toString(), u"Aus der Planung und mehr!"_s);
    datumEingeben(kTag);
    sonstige(u"Eins"_s, 1, 1);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT plan_nr, anfrage_nr, text FROM {auftdisp} WHERE auft_nr = 'F1' AND disp_nr = 4"),
              QStringList{u"3|55|Aus der Planung und mehr!"_s});
}

TEST_P(Veauftlv, TheCatalogueOffersTheOrdersOwnLinesAndInstallation119CountsThreeDecimals)
{
    // F5 has service-directory lines of its own; every other order the fixed prices
    ausfuehren("INSERT INTO {auftdisp} (auft_nr, disp_nr, dispdat, aart_nr, auftstatus, efeskostbg) "
               "VALUES ('F5', 1, '2026-03-12', 'A1', 5, 3)");
    ASSERT_TRUE(oeffneForm());
    ASSERT_EQ(gezeigt(), schluessel("F5", 1));
    EXPECT_EQ(f->getFestpreis->eigenschaftText(u"lv"_s), u"L"_s);
    EXPECT_EQ(f->getFestpreis->eigenschaftText(u"auft_nr"_s), u"F5"_s);
    ASSERT_TRUE(f->VorherigerSatz());
    EXPECT_EQ(f->getFestpreis->eigenschaftText(u"lv"_s), u"F"_s);
    f->done(0);
    f.reset();

    env.set(u"plz"_s, 119);
    ASSERT_TRUE(oeffneForm({u"F1"_s, 1}));
    // The mask has three decimals instead of two, so 1.235 can be shown and stored without being
    // rounded to two places.
    EXPECT_EQ(f->imMenge, u"99,999.999"_s);
    EXPECT_EQ(f->getMenge->maske(), u"99,999.999"_s);
    f->zeileOeffnen(1);
    f->getAufmass->setPlainText(u"1,2345"_s);
    ASSERT_TRUE(f->aufmassVerlassen());
    f->getMenge->setWert(1.235);
    f->mengeVerlassen();
    ASSERT_TRUE(f->uebernehmen());
    EXPECT_EQ(f->lbArtikel->CellText(1, 6), u"1,235"_s);
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT liefermenge FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 1 AND lfd_nr = 2"),
              QStringList{u"1.235"_s});
}

TEST_P(Veauftlv, TheRequestsWebRowFollowsOnlyTheCommittedSave)
{
    // The web table lies on a MariaDB server, whichever engine the fixture runs on. Without such a
    // server the test cannot be run.
    VAZIDO_REQUIRE_MARIADB();
    env.set(u"webauftrag"_s, u"1"_s);
    env.set(u"odbcweb"_s, vz::test::mariaDbServer()->dsn);
    // The trigger counts the updates of the web row. The final values alone would not show whether
    // the row was written once or twice, or already during the failed save.
    const auto web = vz::test::mariaDbSql(
        u"CREATE TABLE auft (anfrage_nr INT PRIMARY KEY, auft_nr VARCHAR(20), status INT, stat_nr VARCHAR(10), "
        "ruecktext TEXT, user_nr VARCHAR(10), smeldedat DATE, shoehe DECIMAL(10,2), ueberndat DATE, zurueckdat DATE, "
        "perskostbg DECIMAL(12,2), fumakostbg DECIMAL(12,2), matkostbg DECIMAL(12,2), frekostbg DECIMAL(12,2), "
        "zuskostbg DECIMAL(12,2), fertigdat DATE, ungelesen TINYINT, exportiert TINYINT DEFAULT 1);"
        "CREATE TABLE zaehler (n INT); INSERT INTO zaehler VALUES (0);"
        "CREATE TRIGGER gezaehlt AFTER UPDATE ON auft FOR EACH ROW UPDATE zaehler SET n = n + 1;"
        "INSERT INTO auft (anfrage_nr, auft_nr, status) VALUES (77, '', 1);"_s);
    ASSERT_EQ(web.exitCode, 0) << web.output.toStdString();
    ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 77 WHERE auft_nr = 'F1'");
    ausfuehren("INSERT INTO {auft} (anfrage_nr, status) VALUES (77, 1)");
    ASSERT_TRUE(oeffneForm());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    datumEingeben(kTag);
    sonstige(u"Arbeit"_s, 1, 10);
    const QStringList vorher = stand();
    // Takes number 4, which is the next one on F1, inside the transaction of the save, so the save
    // fails on the duplicate key after it has already written something.
    vz::db::setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
        if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
            *einmal = false;
            (void)session().execute(vz::db::Query(u"INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") VALUES ('F1', 4)"_s));
        }
    });
    EXPECT_FALSE(f->Speichern());
    vz::db::setTestHook({});
    EXPECT_EQ(stand(), vorher);
    // Asked for separately because the request table is not part of stand().
    EXPECT_EQ(zeilenText("SELECT status FROM {auft} WHERE anfrage_nr = 77"), QStringList{u"1"_s});
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT n FROM zaehler"_s), QStringList{u"0"_s}) << "nothing sent";
    // the retry writes once, the web row after its commit
    ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
    EXPECT_EQ(zeilenText("SELECT status FROM {auft} WHERE anfrage_nr = 77"), QStringList{u"6"_s});
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT n FROM zaehler"_s), QStringList{u"1"_s});
    EXPECT_EQ(vz::test::mariaDbColumn(u"SELECT CONCAT(auft_nr, '|', status) FROM auft WHERE anfrage_nr = 77"_s),
              QStringList{u"F1|6"_s});
}

TEST_P(Veauftlv, DiscardingANewBookingShowsTheOneBeforeAndMissingMasterRowsAreSaid)
{
    ASSERT_TRUE(oeffneForm());
    ASSERT_EQ(gezeigt(), schluessel("F1", 1));
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    sonstige(u"Verworfen"_s, 1, 1);
    ASSERT_TRUE(f->Verwerfen());
    EXPECT_FALSE(f->ModusNeu);
    // Discarding goes back to the booking shown before Neu().
    EXPECT_EQ(gezeigt(), schluessel("F1", 1));
    EXPECT_EQ(f->positionen().size(), 2) << "the positions read from the table again";
    EXPECT_FALSE(m().oAuftrag->getAuft_Nr->isEnabled());
    EXPECT_TRUE(f->suchbereich->getSuchenAuftrag->isEnabled());
    f->done(0);
    f.reset();

    // an object and an activity that are gone
    ausfuehren("UPDATE {auftdisp} SET obje_nr = 'WEG', aart_nr = 'WEG' WHERE auft_nr = 'F1' AND disp_nr = 1");
    // Counted before opening, because both messages come while the form is loading the booking.
    // The missing rows are reported but do not stop it from opening.
    const auto n = boxen().size();
    ASSERT_TRUE(oeffneForm({u"F1"_s, 1}));
    EXPECT_EQ(boxenSeit(n), (QStringList{u"Das Objekt konnte nicht gelesen werden !"_s,
                                         u"Die Tätigkeit konnte nicht gelesen werden !"_s}));
    EXPECT_EQ(f->positionen().size(), 2) << "shown with what was found";
}

TEST_P(Veauftlv, EnteringTheQuantityProposesTheDispositionsQuantityInTheUnitChosen)
{
    ausfuehren("UPDATE {auftdisp} SET menge = 7.5, einheit = 2 WHERE auft_nr = 'F1' AND disp_nr = 1");
    ASSERT_TRUE(oeffneForm({u"F1"_s, 1}));
    f->setArt(u"SP"_s);
    f->getPreis->setWert(2.0);
    // The disposition has the quantity 7.5 in unit 2. With unit 1 chosen nothing is proposed and
    // the total is 0. With unit 2 the 7.5 is taken, which gives 15 at a price of 2.
    for (const auto &[einheit, menge] : {std::pair{1, 0.0}, std::pair{2, 7.5}}) {
        f->getMenge->setWert(0.0);
        f->getcboEinheit->setWert(einheit);
        // When() is what runs on entering the field. Called directly, it puts in the proposal and
        // also brings the total up to date.
        EXPECT_TRUE(f->getMenge->When());
        EXPECT_DOUBLE_EQ(f->getMenge->wert().toDouble(), menge) << einheit;
        EXPECT_DOUBLE_EQ(f->getGesamt->wert().toDouble(), menge * 2) << einheit;
    }
}

TEST_P(Veauftlv, ACataloguePositionTakesItsVatCodeOnlyWhenTheOrdersTaxRulesGiveOne)
{
    ausfuehren("UPDATE {karb} SET ustc_nr = '7' WHERE karb_nr = 'K1'");
    // the other orders carry a code of their own: only F1's record may decide
    ausfuehren("UPDATE {auftkopf} SET ustc_nr = '16' WHERE auft_nr <> 'F1'");
    // The first four cases each have one reason for code 0: an order without VAT, the table "3",
    // the tax setting "0", and an office free of VAT. The fifth has none of them and takes K1's
    // code 7. In the sixth the order's own code 19 outweighs the free office, so the position
    // again gets 7.
    const struct {
        bool mwst;          // the order has VAT
        const char *eigen;  // the order's own code
        const char *tabelle, *steuer;
        bool amtFrei;       // office AB1 free of VAT
        const char *code;   // the position's code
    } faelle[] = {
        {false, "0", "", "19", false, "0"}, {true, "0", "3", "19", false, "0"}, {true, "0", "", "0", false, "0"},
        {true, "0", "", "19", true, "0"},   {true, "0", "", "19", false, "7"}, {true, "19", "", "19", true, "7"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.mwst << ' ' << fall.eigen << ' ' << fall.tabelle << ' ' << fall.steuer
                                        << ' ' << fall.amtFrei);
        ASSERT_TRUE(session()
                        .execute(vz::db::Query(u"UPDATE {auftkopf} SET mwst = ?, ustc_nr = ? WHERE auft_nr = 'F1'"_s,
                                               {fall.mwst, QString::fromLatin1(fall.eigen)}))
                        .ok());
        // The office row of an earlier case would otherwise still be there. Without a row for AB1
        // the office counts as not free of VAT.
        ausfuehren("DELETE FROM {abam} WHERE abam_nr = 'AB1'");
        if (fall.amtFrei)
            ausfuehren("INSERT INTO {abam} (abam_nr, bez, mwst) VALUES ('AB1', 'Amt', false)");
        env.set(u"MWSTTABELLE"_s, QString::fromLatin1(fall.tabelle));
        env.set(u"mwst"_s, QString::fromLatin1(fall.steuer));
        ASSERT_TRUE(oeffneForm());
        ASSERT_TRUE(f->Neu());
        auftragEingeben(u"F1"_s);
        katalogposition(u"K1"_s, 2);
        ASSERT_EQ(f->lbArtikel->ListCount(), 1);
        EXPECT_EQ(f->lbArtikel->CellText(0, 10).trimmed(), QString::fromLatin1(fall.code));
        // True for the fifth case only, so a single booking is saved in the whole test and number
        // 4 is certain.
        if (qstrcmp(fall.code, "7") == 0 && !fall.amtFrei) {
            ASSERT_TRUE(f->Speichern()) << boxen().join(u" | "_s).toStdString();
            EXPECT_EQ(zeilenText("SELECT ustc_nr FROM {auftarti} WHERE auft_nr = 'F1' AND disp_nr = 4"), QStringList{u"7"_s});
        }
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftlv, Installation110TabsFromTheQuantityToThePositionButtons)
{
    // Looks at the chain of focus and not at key presses. The installation number is set before
    // the form is opened, and 100 serves as the case without the special order.
    for (const int plz : {110, 100}) {
        env.set(u"plz"_s, plz);
        ASSERT_TRUE(oeffneForm());
        butuebverloe &knoepfe = *f->butUebVerLoe;
        if (plz == 110) {
            EXPECT_EQ(f->getMenge->nextInFocusChain(), knoepfe.cmdUebernehmen);
            EXPECT_EQ(knoepfe.cmdUebernehmen->nextInFocusChain(), knoepfe.cmdVerwerfen);
            EXPECT_EQ(knoepfe.cmdVerwerfen->nextInFocusChain(), knoepfe.cmdLoeschen);
        } else {
            EXPECT_NE(f->getMenge->nextInFocusChain(), knoepfe.cmdUebernehmen);
        }
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftlv, SettingKost3Or4RestrictsTheCostCentresToTheExpensePost)
{
    // K7 belongs to post U1, the one of the order, and K8 to U2, the one chosen later. The
    // disposition gets U9, so each of the three steps below leaves a different post in the lookup.
    ausfuehren("INSERT INTO {kost} (kost_nr, bez, uhst_nr) VALUES ('K7', 'Eigene', 'U1'), ('K8', 'Fremde', 'U2')");
    ausfuehren("INSERT INTO {hhst} (typ, hhst_nr, bez) VALUES ('U', 'U2', 'Zwei')");
    ausfuehren("UPDATE {auftdisp} SET uhst_nr = 'U9' WHERE auft_nr = 'F1' AND disp_nr = 1");
    fake(u"tokostawneu"_s);
    env.set(u"alleunterabschnitte"_s, u"0"_s); // a typed post is taken directly
    env.set(u"KeineZusatzFelderImAuftrag"_s, u"0"_s);
    // The lookup holds the post padded to 20 characters, so the expected value has to be padded as
    // well.
    const auto post = [](const char *nr) { return QString::fromLatin1(nr).leftJustified(20, u' '); };
    // a key typed into a lookup and confirmed
    const auto waehlen = [](vz::kl::suchenfeld *feld, const QString &text) {
        eintippen(feld->textfeld(), text, false);
        QTest::keyClick(feld->textfeld(), Qt::Key_Return);
        // Lets reactions that Return has put into the event queue run before the caller looks at
        // the result.
        QApplication::processEvents();
    };
    for (const char *kost : {"3", "4", "2"}) {
        SCOPED_TRACE(kost);
        // Settings 3 and 4 restrict the cost centres, 2 does not and leaves the property empty.
        const bool eng = qstrcmp(kost, "2") != 0;
        env.set(u"kost"_s, QString::fromLatin1(kost));
        ASSERT_TRUE(oeffneForm());
        ASSERT_EQ(gezeigt(), schluessel("F1", 1));
        vz::kl::suchenfeld *kostfeld = m().oAuftrag->getKost_Nr;
        // the shown disposition's post, the chosen order's, then the post chosen
        EXPECT_EQ(kostfeld->eigenschaftText(u"uhst_nr"_s), eng ? post("U9") : QString());
        ASSERT_TRUE(f->Neu());
        auftragEingeben(u"F1"_s);
        EXPECT_EQ(kostfeld->eigenschaftText(u"uhst_nr"_s), eng ? post("U1") : QString());
        waehlen(m().oAuftrag->getUHhst, u"U2"_s);
        ASSERT_EQ(m().oAuftrag->getUHhst->schluesselText().trimmed(), u"U2"_s);
        EXPECT_EQ(kostfeld->eigenschaftText(u"uhst_nr"_s), eng ? post("U2") : QString());
        // With setting 3 the field is locked, so the typed cost centres are tried with 4 and 2
        // only.
        if (kostfeld->isEnabled()) {
            // a cost centre of another post goes to the list, which gets the post; one of the post is taken
            geoeffnet.clear();
            waehlen(kostfeld, u"K7"_s);
            // K7 belongs to U1 while U2 is chosen. With setting 4 it is not taken and the list
            // opens with U2 as its fourth argument. With setting 2 it is taken without a list.
            EXPECT_EQ(geoeffnet, eng ? QStringList{u"tokostawneu(1,K7,false,U2,)"_s} : QStringList())
                << geoeffnet.join(u' ').toStdString();
            geoeffnet.clear();
            waehlen(kostfeld, u"K8"_s);
            EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(u' ').toStdString();
            EXPECT_EQ(kostfeld->schluesselText().trimmed(), u"K8"_s);
        }
        f->done(0);
        f.reset();
    }
}

TEST_P(Veauftlv, AYardOrderSwitchesThePostLookupsToItsKindsForTheRestOfTheSession)
{
    // What sets this order apart from F1 is rgart 'B'.
    ausfuehren("INSERT INTO {auftkopf} (auft_nr, status, wiesatz, aart_nr, rgart) VALUES ('FB', 1, 3, 'A1', 'B')");
    ASSERT_TRUE(oeffneForm());
    // The kinds the two post lookups search in, income first and expense second.
    const auto arten = [this] {
        return m().oAuftrag->getEHhst->eigenschaftText(u"typ"_s) + u'|' + m().oAuftrag->getUHhst->eigenschaftText(u"typ"_s);
    };
    EXPECT_EQ(arten(), u"E|U"_s) << "the booking shown is of another order";
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"FB"_s);
    EXPECT_EQ(arten(), u"A|B"_s);
    ASSERT_TRUE(f->Verwerfen());
    ASSERT_TRUE(f->Neu());
    auftragEingeben(u"F1"_s);
    // Choosing an ordinary order afterwards does not switch back, so the lookups must not be
    // expected to follow the order in both directions.
    EXPECT_EQ(arten(), u"A|B"_s) << "kept while the form is open";
    f->done(0);
    f.reset();
    // a booking of the yard order shown
    ausfuehren("INSERT INTO {auftdisp} (auft_nr, disp_nr, dispdat, aart_nr, auftstatus, efeskostbg) "
               "VALUES ('FB', 1, '2026-03-19', 'A1', 5, 4)");
    ASSERT_TRUE(oeffneForm({u"FB"_s, 1}));
    EXPECT_EQ(arten(), u"A|B"_s);
}

// Runs the tests once on SQLite and once on Postgres. The expected values are the same for both,
// so a query in a test has to give the same text on either engine.
INSTANTIATE_TEST_SUITE_P(Engines, Veauftlv, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
