// The take-over of requests into orders and planned jobs on both engines: the
// header and plan field tables, the mask checks, each kind taken over, every
// way the order card can end (the request back at 3, the header gone, the
// number free in the pool), a request another workstation changed, two
// workstations claiming one request at once, the planned job on an existing
// order and the cancellation.

#include "tests/programs/bhtest.h"
#include "tests/support/gleichzeitig.h"

#include "platform/core/clock.h"
#include "programs/anfrageutil/anfrage.h"
#include "programs/anfrageutil/uebernahme.h"
#include "programs/auftragutil/auftragloeschen.h"

using namespace vz::db;
using namespace vz::anfr;
using vz::test::BhTest;
using vz::test::gleich;
using namespace Qt::StringLiterals;

namespace {

// Short way to write a row from pairs of column name and value. The names are read as Latin-1, and
// the values keep their QVariant type.
RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    RowValues r;
    for (const auto &[feld, wert] : werte)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// Longer than the header's short text field and broken over two lines, so the tests can see both
// the cut after 50 characters and the blank that replaces the line break.
const QString kText = u"Hecke schneiden\r\nam Weg beim Spielplatz, bitte auch das Laub mitnehmen und entsorgen"_s;

// A request with every field the header takes.
RowValues anfrageZeile(qint64 nr, int status, const char *art)
{
    // ehst_nr and aart_nr are empty on purpose: the header then has to fall back on the income
    // post of the works and on the activity entered in the mask.
    return zeile({{"anfrage_nr", nr},        {"status", status},           {"auft_typ", QString::fromLatin1(art)},
                  {"auft_text", kText},      {"firm_nr", u"F1"_s},         {"ehst_nr", QString()},
                  {"abam_nr", u"AB1"_s},     {"kund_nr", u"K1"_s},         {"uhst_nr", u"U-100"_s},
                  {"auser_name", u"Frau Öz"_s}, {"orts_nr", 7},            {"stra_nr", u"ST1"_s},
                  {"obje_nr", u"OB1"_s},     {"kost_nr", u"KS1"_s},        {"aart_nr", QString()},
                  {"einsatzort", u"Spielplatz Nord"_s}, {"eilauftrag", true}, {"eilbem", u"vor Ostern"_s},
                  {"akz", u"AZ-9"_s},        {"aktiveigen", 2},            {"wichtig", 2},
                  {"auftlimit", 150.5},      {"svers", u"1"_s},            {"rueckemail", u"a@b.de"_s}});
}

// The clerk's entries shared by the tests. bis becomes the order's fertigdat, and aart_nr counts
// only where the request has no activity of its own.
Uebernahmemaske maske()
{
    Uebernahmemaske m;
    m.von = QDate(2026, 4, 1);
    m.bis = QDate(2026, 4, 3);
    m.anpers_nr = u"P7"_s;
    m.aart_nr = u"AA1"_s;
    m.ruecktext = u"Wird erledigt"_s;
    return m;
}

// Stands for a line of the clerk's list, not for the stored row. Its status is what the claim is
// checked against, so a value that differs from the table plays a list that is out of date.
Uebernahmezeile listenZeile(qint64 nr, int status, const char *art, const char *auftNr = "", bool storno = false)
{
    Uebernahmezeile z;
    z.anfrage_nr = nr;
    z.status = status;
    z.art = QString::fromLatin1(art);
    z.auft_nr = QString::fromLatin1(auftNr);
    z.stornieren = storno;
    return z;
}

const QStringList kTabellen{u"auft"_s,     u"auftkopf"_s, u"auftplan"_s, u"auftplar"_s, u"auftanla"_s,
                            u"karb"_s,     u"auftdisp"_s, u"auftkonr"_s, u"firm"_s};

// Fixture with eight requests, two orders, one works and a small pool of order numbers. Its
// helpers read the stored state, so the tests check what reached the database and not only what
// the calls return.
class Uebernahme : public BhTest {
protected:
    QStringList tabellen() const override { return kTabellen; }
    void SetUp() override
    {
        BhTest::SetUp();
        // Neither a skip nor a fatal failure in the base SetUp leaves this method, hence the
        // return before rows are stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"user_nr"_s, u"U1"_s);
        env.set(u"User_Name1"_s, u"Erika"_s);
        env.set(u"User_Name2"_s, u"Muster"_s);
        // The year of this date matches the jahr of the pool rows below, which are stored for
        // 2026.
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        // 1 single, 2 standing, 3 external, 4 rejected, 5 without office,
        // 6 taken over into E-5, 7 in work, 8 on the yard order B-1
        RowValues ohneAmt = anfrageZeile(5, 3, "E");
        // Request 5 lacks its office, so an order made from it misses a mandatory field for a
        // single order.
        ohneAmt.insert(u"abam_nr"_s, QString());
        speichern(u"auft"_s, {anfrageZeile(1, 3, "E"), anfrageZeile(2, 4, "D"), anfrageZeile(3, 3, "X"),
                              anfrageZeile(4, 8, "E"), ohneAmt,
                              zeile({{"anfrage_nr", 6}, {"status", 5}, {"auft_nr", u"E-5"_s}, {"stornieren", true}}),
                              zeile({{"anfrage_nr", 7}, {"status", 6}, {"auft_nr", u"E-6"_s}, {"stornieren", true}}),
                              anfrageZeile(8, 3, "E")});
        speichern(u"auftkopf"_s, {zeile({{"auft_nr", u"E-5"_s}, {"status", 1}, {"anfrage_nr", 6}, {"anzeige", u"1"_s}}),
                                  zeile({{"auft_nr", u"B-1"_s}, {"status", 1}, {"rgart", u"B"_s}, {"kz", true}})});
        speichern(u"firm"_s, {zeile({{"firm_nr", u"F1"_s}, {"ehhst_nr", u"EH-F1"_s}})});
        // The first letter of a number is its kind. There are two E numbers, so a test can watch
        // the second being drawn when the first is held by an order.
        QList<RowValues> pool;
        for (const char *nr : {"E-0001", "E-0002", "D-0001", "X-0001"})
            pool << zeile({{"typ", QString::fromLatin1(nr).left(1)}, {"auft_nr", QString::fromLatin1(nr)},
                           {"belegt", 0}, {"jahr", 2026}, {"katalog", u"STANDARD"_s}});
        speichern(u"auftkonr"_s, pool);
    }
    void TearDown() override
    {
        // Clears the checkpoint here as well, because a test may leave through a failed ASSERT or
        // never reset it, and the next test would then run into the refusal.
        setPruefpunkt({});
        BhTest::TearDown();
    }

    // Gives the first matching value. Without a matching row it returns an invalid QVariant, which
    // reads as 0 or as an empty string.
    QVariant feld(const char *tabelle, const char *f, const Condition &wo)
    {
        const QList<QVariant> v = gespeichert(QString::fromLatin1(tabelle), QString::fromLatin1(f), wo);
        return v.isEmpty() ? QVariant() : v.front();
    }
    // What the card (another session) changes in a stored header.
    void kopfAendern(const QString &nr, const RowValues &werte)
    {
        // Opens the table under its own alias in a session apart from the form, as the order card
        // would, so the calls under test have to find the change in the database.
        auto c = session().use(u"auftkopf"_s, u"karte"_s, CursorOptions::ordered(u"auftkopf_1"_s));
        ASSERT_TRUE(c.ok());
        const auto gefunden = (*c)->locate(Condition::eq(u"auft_nr"_s, nr));
        // locate can succeed without finding a row, so both the result and the flag inside it are
        // checked before replace writes to the current row.
        ASSERT_TRUE(gefunden.ok() && *gefunden) << nr.toStdString();
        const Status st = (*c)->replace(werte);
        ASSERT_TRUE(st.ok()) << st.error().text.toStdString();
        // Ends the use of the alias before abschliessen works on the same header.
        session().close(u"karte"_s);
    }
    QVariant anfrage(qint64 nr, const char *f) { return feld("auft", f, gleich("anfrage_nr", nr)); }
    // A number missing from the pool reads as 0 too, so the tests also check the 1 after it was
    // drawn.
    int belegt(const QString &nr) { return feld("auftkonr", "belegt", gleich("auft_nr", nr)).toInt(); }
    int koepfe(const QString &nr) { return gespeichert(u"auftkopf"_s, u"auft_nr"_s, gleich("auft_nr", nr)).size(); }
    QList<QVariant> plaene(const QString &nr) { return gespeichert(u"auftplan"_s, u"plan_nr"_s, gleich("auft_nr", nr)); }
    // Returns the first plan of the order as a map, or an empty map when there is none. The column
    // names are put in lower case so that one spelling works for both engines.
    RowValues plan(const QString &nr)
    {
        RowValues out;
        auto r = session().query(Query(u"SELECT * FROM {auftplan} WHERE \"auft_nr\" = ?"_s, {nr}));
        EXPECT_TRUE(r.ok());
        if (r && !r->rows.isEmpty())
            for (qsizetype i = 0; i < r->fields.size(); ++i)
                out.insert(r->fields[i].name.toLower(), r->rows.front()[i]);
        return out;
    }
};

} // namespace

// ---- the tables of the take-over, without a database

TEST(UebernahmeFelder, HeaderOfEachKind)
{
    // Values the header takes from outside the request and the mask. wiesatzExtern is 4 so that it
    // differs from the 3 and 1 of the other two kinds.
    Kopfvorgaben v;
    v.heute = QDate(2026, 3, 2);
    v.user_nr = u"U1"_s;
    v.einzelauftrag = u"R"_s;
    v.wiesatzExtern = 4;
    v.buchjahr = 2026;
    v.firmaEinnahme = u"EH-F1"_s;
    const RowValues a = anfrageZeile(12, 3, "E");
    // The three kinds are built from the same request, mask and defaults, so a difference between
    // the columns of the table below comes from the kind alone.
    const RowValues e = auftragskopf(u"E"_s, u"N1"_s, a, maske(), v);
    const RowValues d = auftragskopf(u"D"_s, u"N1"_s, a, maske(), v);
    const RowValues x = auftragskopf(u"X"_s, u"N1"_s, a, maske(), v);
    // The first 50 characters of the request text after its line break has become a blank.
    const QString kurz = u"Hecke schneiden am Weg beim Spielplatz, bitte auch"_s;
    // "-" not set by the take-over
    const struct {
        // One row per header field with the value expected for a single, a standing and an
        // external order. ehst_nr shows the fallback to the works' EH-F1 and aart_nr the one to
        // the mask's AA1, since the request leaves both empty.
        const char *feld;
        QVariant e, d, x;
    } faelle[] = {
        {"auft_nr", u"N1"_s, u"N1"_s, u"N1"_s},
        {"datum", v.heute, v.heute, v.heute},
        {"anfrage_nr", 12, 12, 12},
        {"firm_nr", u"F1"_s, u"F1"_s, u"F1"_s},
        {"ehst_nr", u"EH-F1"_s, u"EH-F1"_s, u"EH-F1"_s},
        {"wiesatz", 3, 1, 4},
        {"auft_text", kText, kText, kText},
        {"abam_nr", u"AB1"_s, u"AB1"_s, u"-"_s},
        {"kund_nr", u"-"_s, u"-"_s, u"K1"_s},
        {"uhst_nr", u"U-100"_s, u"U-100"_s, u"U-100"_s},
        {"uhst_nrmat", u"U-100"_s, u"U-100"_s, u"U-100"_s},
        {"ansprech", u"Frau Öz"_s, u"Frau Öz"_s, u"Frau Öz"_s},
        {"orts_nr", 7, 7, 7},
        {"stra_nr", u"ST1"_s, u"ST1"_s, u"ST1"_s},
        {"obje_nr", u"OB1"_s, u"OB1"_s, u"OB1"_s},
        {"kost_nr", u"KS1"_s, u"KS1"_s, u"KS1"_s},
        {"aart_nr", u"AA1"_s, u"AA1"_s, u"AA1"_s},
        {"einsatzort", u"Spielplatz Nord"_s, u"Spielplatz Nord"_s, u"Spielplatz Nord"_s},
        {"eilauftrag", true, true, true},
        {"eilbem", u"vor Ostern"_s, u"vor Ostern"_s, u"vor Ostern"_s},
        {"akz", u"AZ-9"_s, u"AZ-9"_s, u"AZ-9"_s},
        {"aktiveigen", 2, 2, 2},
        {"fertigdat", QDate(2026, 4, 3), QDate(2026, 4, 3), QDate(2026, 4, 3)},
        {"anzeige", u"1"_s, u"2"_s, u"3"_s},
        {"status", 1, 1, 1},
        {"kz", u"-"_s, true, u"-"_s},
        {"typ", u"-"_s, false, true},
        {"rgart", u"R"_s, u"S"_s, u"E"_s},
        {"text", kurz, kurz, kurz},
        {"buchjahr", 2026, 2026, 2026},
        {"user_nr", u"U1"_s, u"U1"_s, u"-"_s},
        {"wichtig", 2, u"-"_s, 2},
        {"auftlimit", 150.5, u"-"_s, 150.5},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.feld);
        const QString n = QString::fromLatin1(f.feld);
        // Pairs each header with its expected column by address, so the rows are not copied.
        for (const auto &[kopf, erwartet] : {std::pair{&e, f.e}, std::pair{&d, f.d}, std::pair{&x, f.x}}) {
            // The dash means that the field must be absent from the map, not merely empty: an
            // absent field is left alone when the header is written.
            if (erwartet == QVariant(u"-"_s))
                EXPECT_FALSE(kopf->contains(n)) << kopf->value(n).toString().toStdString();
            else
                EXPECT_EQ(kopf->value(n).toString(), erwartet.toString());
        }
    }

    // the rate kind of a single order without catalogue lines, the request's
    // own income post over the works', the request's activity over the mask's
    RowValues ohne = a;
    // With svers empty the single order's wiesatz falls from 3 to 1.
    ohne.insert(u"svers"_s, QString());
    ohne.insert(u"ehst_nr"_s, u"EH-A"_s);
    ohne.insert(u"aart_nr"_s, u"AA-R"_s);
    const RowValues e2 = auftragskopf(u"E"_s, u"N2"_s, ohne, maske(), v);
    EXPECT_EQ(e2.value(u"wiesatz"_s).toInt(), 1);
    EXPECT_EQ(e2.value(u"ehst_nr"_s).toString(), u"EH-A"_s);
    EXPECT_EQ(e2.value(u"aart_nr"_s).toString(), u"AA-R"_s);
    // The defaults still hold EH-F1, but without a works on the request that post must not be
    // used.
    ohne.insert(u"firm_nr"_s, QString());
    ohne.insert(u"ehst_nr"_s, QString());
    EXPECT_EQ(auftragskopf(u"E"_s, u"N2"_s, ohne, maske(), v).value(u"ehst_nr"_s).toString(), QString())
        << "no works, no income post";
}

TEST(UebernahmeFelder, PlannedJobFromTheHeaderOrTheRequest)
{
    Planvorgaben v{QDate(2026, 3, 2), u"U1"_s, u"Erika Muster"_s};
    // A header whose values differ from those of the request wherever both have one, so the table
    // below shows which of the two a job was built from.
    const RowValues kopf = zeile({{"auft_nr", u"N1"_s},      {"auft_text", u"Kopftext"_s}, {"anfrage_nr", 12},
                                  {"fuma_nr", u"FZ1"_s},      {"satzart", u"F"_s},          {"orts_nr", 3},
                                  {"einsatzort", u"Hof"_s},   {"stra_nr", u"S3"_s},         {"obje_nr", u"O3"_s},
                                  {"kost_nr", u"K3"_s},       {"firm_nr", u"F3"_s},         {"aart_nr", u"AK"_s},
                                  {"tgrup_nr", u"TG"_s},      {"wichtig", 5}});
    const RowValues a = anfrageZeile(12, 3, "E");
    // Kind K builds the job from the order header, kind A from the request. Both take the dates
    // and the responsible person from the mask.
    const RowValues k = planung(u"K"_s, u"N1"_s, kopf, maske(), v);
    const RowValues p = planung(u"A"_s, u"B-1"_s, a, maske(), v);
    // The header's activity AK wins over the mask, while the request without one gets AA1. wichtig
    // is 1 for the job from the header in spite of its 5, and the request's own 2 for the other.
    // Fields the request does not have, such as fuma_nr, become empty.
    const struct {
        const char *feld;
        QVariant k, a;
    } faelle[] = {
        {"auft_nr", u"N1"_s, u"B-1"_s},
        {"plandat", v.heute, v.heute},
        {"vonplandat", QDate(2026, 4, 1), QDate(2026, 4, 1)},
        {"bisplandat", QDate(2026, 4, 3), QDate(2026, 4, 3)},
        {"planvonuhr", u""_s, u""_s},
        {"teamp_nr", u""_s, u""_s},
        {"plananzstd", 0, 0},
        {"efesplanbg", 0, 0},
        {"text", u"Kopftext"_s, kText},
        {"anfrage_nr", 12, 12},
        {"fuma_nr", u"FZ1"_s, u""_s},
        {"satzart", u"F"_s, u""_s},
        {"orts_nr", 3, 7},
        {"einsatzort", u"Hof"_s, u"Spielplatz Nord"_s},
        {"stra_nr", u"S3"_s, u"ST1"_s},
        {"firm_nr", u"F3"_s, u"F1"_s},
        {"aart_nr", u"AK"_s, u"AA1"_s},
        {"tgrup_nr", u"TG"_s, u""_s},
        {"aartmemo", u""_s, u""_s},
        {"anpers_nr", u"P7"_s, u"P7"_s},
        {"user_nr", u"U1"_s, u"U1"_s},
        {"user_name", u"Erika Muster"_s, u"Erika Muster"_s},
        {"wichtig", 1, 2},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.feld);
        EXPECT_EQ(k.value(QString::fromLatin1(f.feld)).toString(), f.k.toString());
        EXPECT_EQ(p.value(QString::fromLatin1(f.feld)).toString(), f.a.toString());
    }
    EXPECT_FALSE(k.value(u"druckdat"_s).toDate().isValid());
}

TEST(UebernahmeFelder, MandatoryFieldsWaysAndMaskChecks)
{
    // All fields filled, so a single order has nothing missing. The cases below take fields away
    // from this row.
    const RowValues voll = zeile({{"auft_nr", u"N"_s}, {"ehst_nr", u"E"_s}, {"abam_nr", u"A"_s}, {"uhst_nr", u"U"_s},
                                  {"uhst_nrmat", u"U"_s}, {"rgart", u"E"_s}, {"kund_nr", u"K"_s}});
    EXPECT_TRUE(fehlendePflichtfelder(u"E"_s, voll).isEmpty());
    RowValues lueckig = voll;
    // A field that holds only blanks counts as missing, just like an empty one.
    lueckig.insert(u"abam_nr"_s, u"  "_s);
    lueckig.insert(u"uhst_nrmat"_s, QString());
    EXPECT_EQ(fehlendePflichtfelder(u"D"_s, lueckig), (QStringList{u"abam_nr"_s, u"uhst_nrmat"_s}));
    EXPECT_TRUE(fehlendePflichtfelder(u"X"_s, lueckig).isEmpty()) << "the external order has no office";
    lueckig.insert(u"kund_nr"_s, QString());
    // An external order asks for the customer instead; the missing abam_nr and uhst_nrmat do not
    // appear in its list.
    EXPECT_EQ(fehlendePflichtfelder(u"X"_s, lueckig), QStringList{u"kund_nr"_s});
    // The column names are turned into the labels the clerk knows: abam_nr reads Amt/Abteilung,
    // uhst_nrmat reads Ausgabe-Hhst. 2.
    EXPECT_EQ(fehlendeFelderText(5, {u"abam_nr"_s, u"uhst_nrmat"_s}),
              u"Anfrage 5: Der Auftrag wurde ohne Amt/Abteilung, Ausgabe-Hhst. 2 gespeichert und nicht übernommen; "
              u"die Anfrage ist wieder freigegeben."_s);

    // Shows the precedence: the cancellation wish comes before an order number, and an order
    // number before the kind. The kind ignores case, and an empty or unknown one goes the external
    // way.
    const struct {
        Uebernahmezeile z;
        Uebernahmeweg weg;
    } wege[] = {
        {listenZeile(1, 3, "E", "A-1", true), Uebernahmeweg::Stornieren},
        {listenZeile(1, 3, "E", "A-1"), Uebernahmeweg::Disposition},
        {listenZeile(1, 3, "e"), Uebernahmeweg::Einzel},
        {listenZeile(1, 3, "D"), Uebernahmeweg::Dauer},
        {listenZeile(1, 3, ""), Uebernahmeweg::Extern},
        {listenZeile(1, 3, "Z"), Uebernahmeweg::Extern},
    };
    for (const auto &w : wege)
        EXPECT_EQ(int(uebernahmeweg(w.z)), int(w.weg)) << w.z.art.toStdString() << w.z.auft_nr.toStdString();

    const QDate a(2026, 4, 1), b(2026, 4, 3);
    // The two settings decide between nothing at 0, a blocking message at 1 and a mere hint at 2.
    // The date order is checked whatever they say, and a start without an end counts as wrong too.
    // With several messages the focus stays on the first field, as the last case shows with "von".
    const struct {
        QDate von, bis;
        const char *person, *ausfuehrung, *verantwortlich;
        bool blockiert;
        const char *meldung, *fokus;
        int hinweise;
    } pruefungen[] = {
        {a, b, "P", "1", "1", false, "", "", 0},
        {b, a, "P", "0", "0", true, "Achtung: Das Bis Datum ist kleiner als das Von Datum\n", "von", 0},
        {a, {}, "P", "0", "0", true, "Achtung: Das Bis Datum ist kleiner als das Von Datum\n", "von", 0},
        {{}, {}, "P", "2", "0", false, "", "", 1},
        {{}, b, "P", "1", "0", true, "Achtung: Es  muss ein Ausführungstermin eingetragen werden\n", "von", 0},
        {a, b, "", "0", "2", false, "", "", 1},
        {a, b, "", "0", "1", true, "Achtung: Es muss ein verantwortlicher Mitarbeiter eingetragen werden\n", "person",
         0},
        {b, a, "", "0", "1", true,
         "Achtung: Das Bis Datum ist kleiner als das Von Datum\nAchtung: Es muss ein verantwortlicher Mitarbeiter "
         "eingetragen werden\n",
         "von", 0},
    };
    for (const auto &p : pruefungen) {
        Uebernahmemaske m;
        m.von = p.von;
        m.bis = p.bis;
        m.anpers_nr = QString::fromLatin1(p.person);
        // The settings are passed in as text, so the check can be tested without an environment.
        const Maskenpruefung r = maskePruefen(m, QString::fromLatin1(p.ausfuehrung), QString::fromLatin1(p.verantwortlich));
        SCOPED_TRACE(p.meldung);
        EXPECT_EQ(r.blockiert, p.blockiert);
        EXPECT_EQ(r.meldung, QString::fromUtf8(p.meldung));
        EXPECT_EQ(r.fokus, QString::fromLatin1(p.fokus));
        EXPECT_EQ(r.hinweise.size(), p.hinweise);
    }
}

// ---- on the database

TEST_P(Uebernahme, EachKindBecomesAnOrderWithItsReportAndPlannedJob)
{
    // The statuses are those stored in SetUp, since a list line that differs would be refused.
    // Only the standing order gets no planned job.
    const struct {
        qint64 anfrage;
        int status;
        const char *art, *nummer;
        bool mitPlan;
    } faelle[] = {{1, 3, "E", "E-0001", true}, {2, 4, "D", "D-0001", false}, {3, 3, "X", "X-0001", true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        const QString art = QString::fromLatin1(f.art), nr = QString::fromLatin1(f.nummer);
        const Uebernahmezeile z = listenZeile(f.anfrage, f.status, f.art);
        // The take-over has two steps with the order card between them. This one draws a number,
        // claims the request and stores the header; its result has to be handed on to
        // abschliessen.
        const Uebernahmeschritt b = vorbereiten(form(), z, art, maske());
        // Stops the test at a failed claim, because the second step needs the number and header
        // from this one.
        ASSERT_EQ(int(b.ausgang), int(Ausgang::Bereit)) << b.meldung.toStdString();
        EXPECT_EQ(b.auft_nr, nr);
        // claimed and the header stored before the card opens
        EXPECT_EQ(anfrage(f.anfrage, "status").toInt(), status::Uebernommen);
        EXPECT_EQ(koepfe(nr), 1);
        EXPECT_EQ(belegt(nr), 1);
        EXPECT_EQ(feld("auftkopf", "anzeige", gleich("auft_nr", nr)).toString(),
                  art == u"E" ? u"1"_s : art == u"D" ? u"2"_s : u"3"_s);

        // Plays the card that was saved: nr is the number it left and true says that it was
        // stored. Only then are the request linked to the order and the job planned.
        const Uebernahmeschritt a = abschliessen(form(), z, b, nr, true, maske());
        ASSERT_EQ(int(a.ausgang), int(Ausgang::Uebernommen)) << a.meldung.toStdString();
        EXPECT_EQ(anfrage(f.anfrage, "status").toInt(), status::Uebernommen);
        EXPECT_EQ(anfrage(f.anfrage, "auft_nr").toString().trimmed(), nr);
        EXPECT_EQ(anfrage(f.anfrage, "auft_typ").toString().trimmed(), art);
        EXPECT_TRUE(anfrage(f.anfrage, "ruecktext").toString().contains(u"Wird erledigt"_s));
        EXPECT_EQ(anfrage(f.anfrage, "fertigdat").toDate(), QDate(2026, 4, 3));
        EXPECT_EQ(plaene(nr).size(), f.mitPlan ? 1 : 0);
        if (f.mitPlan) {
            EXPECT_EQ(a.plan_nr, 1);
            const RowValues p = plan(nr);
            // The job is built from the new header, so wichtig is 1 although the request holds 2.
            EXPECT_EQ(p.value(u"wichtig"_s).toInt(), 1);
            EXPECT_EQ(p.value(u"anfrage_nr"_s).toInt(), f.anfrage);
            EXPECT_EQ(p.value(u"anpers_nr"_s).toString().trimmed(), u"P7"_s);
            EXPECT_EQ(p.value(u"planstatus"_s).toInt(), 1);
        }
    }
    EXPECT_TRUE(logbuch().contains(u"Einzelauftrag wird aus Anfrage (     1)erstellt. (Neue AuftNr: E-0001)"_s))
        << logbuch().join(u" | "_s).toStdString();
    EXPECT_TRUE(logbuch().contains(u"Einzelauftrag wird aus Anfrage (     3)erstellt. (Neue AuftNr: X-0001)"_s))
        << "the external order logs the single order's line";
    EXPECT_EQ(logbuch().filter(u"Anfrage (     2)"_s).size(), 0) << "no log line for a standing order";
}

TEST_P(Uebernahme, EveryWayOutOfTheCardFreesRequestAndNumber)
{
    // what the card (or what follows it) did to the header of request 1, or
    // request 5 whose order lacks its office
    enum class Karte { Verworfen, Geschlossen, Geleert, OhneAmt, NichtGeoeffnet, AbschlussFehler };
    // Each row names what happened to the card, the request used, and the outcome and message
    // expected. The stored end state is the same for the whole table and is checked at the bottom
    // of the loop.
    const struct {
        const char *name;
        Karte karte;
        qint64 anfrage;
        Ausgang ausgang;
        const char *meldung;
    } faelle[] = {
        {"discarded", Karte::Verworfen, 1, Ausgang::Zurueckgesetzt, ""},
        {"closed unsaved, the header still stored", Karte::Geschlossen, 1, Ausgang::Zurueckgesetzt, ""},
        {"charging kind emptied", Karte::Geleert, 1, Ausgang::Unvollstaendig, "ohne Rechnungsart gespeichert"},
        {"saved without office", Karte::OhneAmt, 5, Ausgang::Unvollstaendig, "ohne Amt/Abteilung gespeichert"},
        {"card did not open", Karte::NichtGeoeffnet, 1, Ausgang::Zurueckgesetzt, ""},
        {"report refused", Karte::AbschlussFehler, 1, Ausgang::Fehler, "Die Übernahme ist fehlgeschlagen"},
    };
    // Each pass relies on the reset of the one before: the request has to be back at 3 and the
    // number free again, or the next vorbereiten would not be ready.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const Uebernahmezeile z = listenZeile(f.anfrage, 3, "E");
        const Uebernahmeschritt b = vorbereiten(form(), z, u"E"_s, maske());
        ASSERT_EQ(int(b.ausgang), int(Ausgang::Bereit)) << b.meldung.toStdString();
        const QString nr = b.auft_nr;
        ASSERT_EQ(belegt(nr), 1);
        // a save of the card links the request to its order
        if (f.karte == Karte::Geleert || f.karte == Karte::OhneAmt)
            andere({u"UPDATE auft SET auft_nr = '%1' WHERE anfrage_nr = %2"_s.arg(nr).arg(f.anfrage)});
        // Changes the stored state between the two steps of the take-over. The cases not listed
        // need nothing here; request 5, for instance, already lacks its office.
        switch (f.karte) {
        case Karte::Verworfen: {
            // the card deletes the header and gives its number back
            const auto weg = vz::auftrag::auftragLoeschen(session(), nr, u"E"_s);
            ASSERT_TRUE(weg.geloescht);
            break;
        }
        case Karte::Geleert:
            // The charging kind is a mandatory field, so the header is stored but counts as
            // incomplete when the take-over is finished.
            kopfAendern(nr, {{u"rgart"_s, QString()}});
            break;
        case Karte::AbschlussFehler:
            // Set only after vorbereiten has succeeded, and it refuses the point "abschluss"
            // alone, so the failure falls into the second step.
            setPruefpunkt([](const QString &p) -> Status {
                if (p == u"abschluss")
                    return makeError(errc::CheckRefused, u"abgewiesen"_s);
                return {};
            });
            break;
        default:
            break;
        }
        Uebernahmeschritt a;
        // A card that never opened has no result to finish, so the claim is undone directly.
        // zuruecksetzen returns only a Status; the outcome is set by hand so that the common
        // checks below apply.
        if (f.karte == Karte::NichtGeoeffnet) {
            const Status st = zuruecksetzen(form(), z.anfrage_nr, u"E"_s, nr);
            ASSERT_TRUE(st.ok()) << st.error().text.toStdString();
            a.ausgang = Ausgang::Zurueckgesetzt;
        } else {
            // only a saved card leaves its number in ToAwKey
            const bool gespeichert = f.karte != Karte::Verworfen && f.karte != Karte::Geschlossen;
            a = abschliessen(form(), z, b, nr, gespeichert, maske());
        }
        // Taken away before the next pass, whose finishing step must not be refused.
        setPruefpunkt({});
        EXPECT_EQ(int(a.ausgang), int(f.ausgang)) << a.meldung.toStdString();
        EXPECT_TRUE(a.meldung.contains(QString::fromUtf8(f.meldung))) << a.meldung.toStdString();
        // Whatever went wrong, the request must be open for a new attempt, with no header, plan,
        // link or number left from this one.
        EXPECT_EQ(anfrage(f.anfrage, "status").toInt(), status::Freigegeben);
        EXPECT_EQ(anfrage(f.anfrage, "auft_nr").toString().trimmed(), QString()) << "no link to an order that went";
        EXPECT_EQ(koepfe(nr), 0);
        EXPECT_EQ(plaene(nr).size(), 0);
        EXPECT_EQ(belegt(nr), 0) << "the number is free again";
    }
    // The outcomes are reported through meldung only; no pass of the loop may have opened a box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u" | "_s).toStdString();
}

TEST_P(Uebernahme, TheCallersFilteredRequestListStaysAsItIs)
{
    // the desk lists only request 4 in its own `auft`
    Cursor &liste = oeffnen(u"auft"_s, u"auft_1"_s);
    // The filter hides request 1 in the form's own cursor, so the take-over cannot depend on
    // finding it there and must not lift the filter either.
    ASSERT_TRUE(liste.setFilter(gleich("anfrage_nr", 4)).ok());
    const Uebernahmezeile z = listenZeile(1, 3, "E");
    const Uebernahmeschritt b = vorbereiten(form(), z, u"E"_s, maske());
    ASSERT_EQ(int(b.ausgang), int(Ausgang::Bereit)) << b.meldung.toStdString();
    const Uebernahmeschritt a = abschliessen(form(), z, b, b.auft_nr, true, maske());
    EXPECT_EQ(int(a.ausgang), int(Ausgang::Uebernommen)) << a.meldung.toStdString();
    EXPECT_EQ(anfrage(1, "status").toInt(), 5);
    EXPECT_FALSE(liste.hasChanges());
    const auto sichtbar = liste.count();
    ASSERT_TRUE(sichtbar.ok());
    // 1 means that the filter still holds: without it the count would include the other seven
    // requests.
    EXPECT_EQ(*sichtbar, 1) << "the list still shows request 4 only";
}

TEST_P(Uebernahme, ANumberAnOrderHoldsIsDrawnAgain)
{
    // The pool still shows E-0001 as free although an order already uses it.
    speichern(u"auftkopf"_s, {zeile({{"auft_nr", u"E-0001"_s}, {"text", u"Alt"_s}})});
    const Uebernahmeschritt b = vorbereiten(form(), listenZeile(1, 3, "E"), u"E"_s, maske());
    ASSERT_EQ(int(b.ausgang), int(Ausgang::Bereit)) << b.meldung.toStdString();
    // The drawn number is checked against the headers. E-0001 is found in use, so it stays marked
    // in the pool and the next one is taken.
    EXPECT_EQ(b.auft_nr, u"E-0002"_s);
    EXPECT_EQ(belegt(u"E-0001"_s), 1) << "the order keeps its number";
    EXPECT_EQ(feld("auftkopf", "text", gleich("auft_nr", u"E-0001"_s)).toString().trimmed(), u"Alt"_s);
}

TEST_P(Uebernahme, AFailedClaimKeepsTheRequestAndFreesTheNumber)
{
    // Refuses the point "anspruch", which lies inside the claim, so number and header may already
    // be under way and have to be taken back. The hook is removed in TearDown.
    setPruefpunkt([](const QString &p) -> Status {
        return p == u"anspruch" ? Status(makeError(errc::CheckRefused, u"abgewiesen"_s)) : Status{};
    });
    const Uebernahmeschritt b = vorbereiten(form(), listenZeile(1, 3, "E"), u"E"_s, maske());
    EXPECT_EQ(int(b.ausgang), int(Ausgang::Fehler));
    EXPECT_TRUE(b.meldung.contains(u"abgewiesen"_s)) << b.meldung.toStdString();
    EXPECT_EQ(anfrage(1, "status").toInt(), 3);
    EXPECT_EQ(koepfe(u"E-0001"_s), 0);
    EXPECT_EQ(belegt(u"E-0001"_s), 0);
}

TEST_P(Uebernahme, ARequestChangedMeanwhileOrNotReleasedIsNotClaimed)
{
    // another workstation took request 1 over after this list was built
    andere({u"UPDATE auft SET status = 5 WHERE anfrage_nr = 1"_s});
    // Three reasons to stop before claiming: request 1 is no longer at the status shown, request 4
    // is unchanged but rejected and is passed over without a word, and request 99 does not exist.
    const struct {
        Uebernahmezeile z;
        Ausgang ausgang;
        const char *meldung;
    } faelle[] = {
        {listenZeile(1, 3, "E"), Ausgang::Geaendert,
         "Die Anfrage wurde in der Zwischenzeit bereits übernommen. Die Anzeige wird aktualisiert!"},
        {listenZeile(4, 8, "E"), Ausgang::Uebergangen, ""},
        {listenZeile(99, 3, "E"), Ausgang::Fehler, "Fehler beim Lesen der Anfragen-Tabelle !"},
    };
    for (const auto &f : faelle) {
        const Uebernahmeschritt b = vorbereiten(form(), f.z, u"E"_s, maske());
        EXPECT_EQ(int(b.ausgang), int(f.ausgang)) << f.z.anfrage_nr;
        EXPECT_EQ(b.meldung, QString::fromUtf8(f.meldung));
    }
    EXPECT_EQ(anfrage(4, "status").toInt(), 8);
    // The two headers are E-5 and B-1 from SetUp.
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_nr"_s).size(), 2) << "no header appended";
    EXPECT_EQ(gespeichert(u"auftkonr"_s, u"belegt"_s, gleich("belegt", 1)).size(), 0) << "no number kept";
}

TEST_P(Uebernahme, WithoutAFreeNumberTheCardTakesATypedOne)
{
    // Marks the whole pool as used, so that no kind can draw a number.
    andere({u"UPDATE auftkonr SET belegt = 1"_s});
    // an external order is not made without a number
    const Uebernahmeschritt x = vorbereiten(form(), listenZeile(3, 3, "X"), u"X"_s, maske());
    EXPECT_EQ(int(x.ausgang), int(Ausgang::Uebergangen));
    EXPECT_EQ(x.meldung, u"Es sind keine freien Auftragsnmummern vorhanden !"_s);
    EXPECT_EQ(anfrage(3, "status").toInt(), 3);

    // a remnant of an earlier attempt with an empty number goes
    speichern(u"auftkopf"_s, {zeile({{"auft_nr", QString()}, {"text", u"Rest"_s}})});
    // Unlike the external order, a single order goes on without a number: the step is ready,
    // auft_nr is empty and the clerk is told by a box.
    const Uebernahmeschritt b = vorbereiten(form(), listenZeile(1, 3, "E"), u"E"_s, maske());
    ASSERT_EQ(int(b.ausgang), int(Ausgang::Bereit)) << b.meldung.toStdString();
    EXPECT_EQ(b.auft_nr, QString());
    EXPECT_TRUE(boxes().contains(u"Es sind keine freien Auftragsnmummern vorhanden !"_s));
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_nr"_s, gleich("text", u"Rest"_s)).size(), 0) << "the rest went";
    // The header cannot be found by its number yet, so it is looked up by the request it came
    // from.
    EXPECT_EQ(feld("auftkopf", "auft_nr", gleich("anfrage_nr", 1)).toString().trimmed(), QString());
    // the clerk types a number on the card, which saves it
    kopfAendern(QString(), {{u"auft_nr"_s, u"H-77"_s}});
    // b still holds the empty number from the first step. The number the card hands back counts,
    // and it is the one linked to the request.
    const Uebernahmeschritt a = abschliessen(form(), listenZeile(1, 3, "E"), b, u"H-77"_s, true, maske());
    EXPECT_EQ(int(a.ausgang), int(Ausgang::Uebernommen)) << a.meldung.toStdString();
    EXPECT_EQ(anfrage(1, "auft_nr").toString().trimmed(), u"H-77"_s);
}

TEST_P(Uebernahme, APlannedJobOnAnExistingOrder)
{
    // This way needs one step only, since the order exists and no card has to be saved: the job is
    // added and the request reported in the same call.
    const Uebernahmeschritt d = disponieren(form(), listenZeile(8, 3, "E", "B-1"), maske());
    ASSERT_EQ(int(d.ausgang), int(Ausgang::Uebernommen)) << d.meldung.toStdString();
    EXPECT_EQ(d.auft_art, u"D"_s) << "a yard order is reported as standing";
    EXPECT_EQ(anfrage(8, "status").toInt(), 5);
    EXPECT_EQ(anfrage(8, "auft_nr").toString().trimmed(), u"B-1"_s);
    // The request was stored as E and takes the kind of the order it was put on.
    EXPECT_EQ(anfrage(8, "auft_typ").toString().trimmed(), u"D"_s);
    const RowValues p = plan(u"B-1"_s);
    EXPECT_EQ(p.value(u"plan_nr"_s).toInt(), d.plan_nr);
    EXPECT_EQ(p.value(u"anfrage_nr"_s).toInt(), 8);
    // The job is built from the request here. Its activity is empty, so the mask's AA1 is used,
    // while wichtig keeps the request's 2.
    EXPECT_EQ(p.value(u"aart_nr"_s).toString().trimmed(), u"AA1"_s);
    EXPECT_EQ(p.value(u"wichtig"_s).toInt(), 2);
    EXPECT_EQ(p.value(u"text"_s).toString(), kText);

    // The order NIX does not exist, so the call ends before the request or the plans are changed.
    const Uebernahmeschritt fehlt = disponieren(form(), listenZeile(1, 3, "E", "NIX"), maske());
    EXPECT_EQ(int(fehlt.ausgang), int(Ausgang::Fehler));
    EXPECT_EQ(fehlt.meldung, u"Fehler beim Lesen der Auftragsdatei !"_s);
    EXPECT_EQ(anfrage(1, "status").toInt(), 3);
    EXPECT_EQ(plaene(u"NIX"_s).size(), 0);
}

TEST_P(Uebernahme, CancellationClosesTheOrderItBecame)
{
    // Request 6 stands at 5 and is linked to E-5, so the cancellation has to close the order and
    // loosen the link on both sides.
    const Uebernahmeschritt s = stornieren(form(), listenZeile(6, 5, "E", "E-5", true));
    ASSERT_EQ(int(s.ausgang), int(Ausgang::Storniert)) << s.meldung.toStdString();
    const Condition e5 = gleich("auft_nr", u"E-5"_s);
    EXPECT_EQ(feld("auftkopf", "status", e5).toInt(), 3);
    EXPECT_EQ(feld("auftkopf", "anzeige", e5).toString(), u"9"_s);
    EXPECT_EQ(feld("auftkopf", "erldat", e5).toDate(), vz::Clock::today());
    EXPECT_EQ(feld("auftkopf", "anfrage_nr", e5).toInt(), 0) << "later bookings report to no request";
    EXPECT_EQ(anfrage(6, "status").toInt(), status::Storniert);
    EXPECT_EQ(anfrage(6, "auft_nr").toString().trimmed(), QString());
    EXPECT_FALSE(anfrage(6, "stornieren").toBool());

    // in work: refused, nothing changes
    const Uebernahmeschritt nein = stornieren(form(), listenZeile(7, 6, "E", "E-6", true));
    // Status 6 is too late for a cancellation. The clerk gets the reason and the stored status
    // stays.
    EXPECT_EQ(int(nein.ausgang), int(Ausgang::Uebergangen));
    EXPECT_EQ(nein.meldung, u"Diese Anfrage kann nicht mehr storniert werden!"_s);
    EXPECT_EQ(anfrage(7, "status").toInt(), 6);

    // released, not taken over: only the request
    const Uebernahmeschritt frei = stornieren(form(), listenZeile(1, 3, "E", "", true));
    // Without an order number there is no header to close, and the cancellation still succeeds.
    EXPECT_EQ(int(frei.ausgang), int(Ausgang::Storniert));
    EXPECT_EQ(anfrage(1, "status").toInt(), status::Storniert);
}

// ---- two workstations claim request 1 at once

namespace {

// Shared by the parent test and its child processes, which find their environment variables by it,
// such as VAZIDO_UEBERNAHME_PROZESS below.
const QString kPraefix = u"VAZIDO_UEBERNAHME"_s;

// Runs in a child process as one workstation: it opens its own session on the parent's database,
// waits for the start signal, claims request 1 and prints the outcome. Exit code 2 means that the
// database or the session could not be opened.
int kindUebernimmt(QTextStream &out)
{
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(u"ohnemeldungen"_s, u"1"_s);
    // Gives each process its own user, for example P1.
    env.set(u"user_nr"_s, u"P"_s + qEnvironmentVariable("VAZIDO_UEBERNAHME_PROZESS"));
    vz::db::DatabaseConfig c = vz::test::kindKonfiguration(kPraefix);
    // One minute, so the slower process waits for the other's lock and then finds the request
    // changed, instead of failing with a lock error.
    c.lockWaitMs = 60 * 1000;
    auto db = vz::db::Database::open(c);
    if (!db)
        return 2;
    auto s = Session::create(*db);
    if (!s)
        return 2;
    // Stands after the slow opening of database and session, so that the processes start the claim
    // itself as close together as possible.
    vz::test::kindBereitUndWarten(kPraefix);
    const Uebernahmeschritt b = vorbereiten(**s, listenZeile(1, 3, "E"), u"E"_s, maske());
    // Outcome, number and message separated by bars; the parent reads the first field and searches
    // the line for the message.
    out << int(b.ausgang) << '|' << b.auft_nr << '|' << b.meldung << '\n';
    // env is a local variable, so the pointer to it has to be withdrawn before the function
    // returns.
    setProjektUmgebung(nullptr);
    return 0;
}

// Registered while the globals are initialised, hence before the tests run. GoogleTest takes
// ownership of the object; the variable exists only to make the call.
[[maybe_unused]] ::testing::Environment *const g_kindRolle =
    ::testing::AddGlobalTestEnvironment(new vz::test::KindRolle(kPraefix, kindUebernimmt));

} // namespace

TEST_P(Uebernahme, TwoWorkstationsClaimOneRequestAndTheSecondIsTold)
{
    const QProcessEnvironment e = vz::test::datenbankFuerKinder(kPraefix, engine(), folder().folder());
    // The filter names the suite with the prefix from INSTANTIATE_TEST_SUITE_P at the end.
    // Renaming the fixture or that prefix requires the same change here.
    const QStringList aus = vz::test::gleichzeitigLaufen(kPraefix, 2, u"Engines/Uebernahme.*"_s, e);
    ASSERT_EQ(aus.size(), 2);
    QStringList ausgaenge;
    for (const QString &a : aus)
        ausgaenge.append(a.trimmed().section(u'|', 0, 0));
    // Either process may win, so the outcomes are sorted before the comparison.
    ausgaenge.sort();
    EXPECT_EQ(ausgaenge, (QStringList{QString::number(int(Ausgang::Bereit)), QString::number(int(Ausgang::Geaendert))}))
        << aus.join(u" / "_s).toStdString();
    for (const QString &a : aus) {
        if (a.startsWith(QString::number(int(Ausgang::Geaendert)))) {
            EXPECT_TRUE(a.contains(u"in der Zwischenzeit bereits übernommen"_s));
        }
    }
    EXPECT_EQ(anfrage(1, "status").toInt(), 5);
    // The winner's header is the only one that refers to request 1; the loser must not leave a
    // second.
    EXPECT_EQ(gespeichert(u"auftkopf"_s, u"auft_nr"_s, gleich("anfrage_nr", 1)).size(), 1) << "one header";
    EXPECT_EQ(gespeichert(u"auftkonr"_s, u"belegt"_s, gleich("belegt", 1)).size(), 1) << "the loser's number is free";
}

// The prefix Engines is part of the test names that the filter for the child processes uses.
INSTANTIATE_TEST_SUITE_P(Engines, Uebernahme, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
