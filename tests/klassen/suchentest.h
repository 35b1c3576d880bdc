/*
 * Builds a running form with open tables around each test, so that lookups can be created on it
 * and watched. The schema text and the seed rows go to the base fixture, whose SetUp must succeed
 * before the host form is built and opened on them. Lookups are then created on that host, and a
 * selection form is replaced by a handler that logs the call and puts the prepared answer into the
 * variable ToAwKey. Teardown runs backwards: handlers first, because they point into the fixture,
 * then the host form, then the base.
 */
#pragma once

// The fixture of the lookup-field tests: a data folder on either engine with
// the master tables the lookups read (a few rows each), a host form whose data
// environment opens them all (the streets under "stra", the districts under
// "orts", as the forms do) with glprog as its initially selected alias, and
// selection forms answered by the test through the table of forms: each call
// is recorded with its arguments, and the form leaves the answer the test set
// in ToAwKey.

#include "klassen/glforms/frmbasisform.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "tests/support/formdatentest.h"

#include <QDate>
#include <QFile>

#include <map>
#include <memory>
#include <string>

namespace vz::test {

using namespace Qt::StringLiterals;

// The tables of the dictionary the lookups read.
inline const char *suchtabellen()
{
    // Built on the first call and kept for the whole run, so the pointer returned below stays
    // valid for every later caller.
    static const std::string text = [] {
        std::string out;
        // Every table behind an alias in suchaliase must be in this list, and those passed there
        // as `weitere` are not covered by it. Streets and districts stand here under their table
        // names, strasse and ortsteil, not under their aliases.
        for (const char *name :
             {"glprog", "pers", "pegp", "logp", "tepekopf", "grup", "lobe", "zkto", "zktosumm", "zmod", "zson", "ztag",
              "rmod", "rtag", "abam", "firm", "kost", "hhst", "sako", "obje", "strasse", "ortsteil", "aart", "karb",
              "bank", "tebagrup", "auftkopf", "auftplan", "stapko", "glrepo", "fuma", "fumavesa", "fmgp", "tefmkopf",
              "wart", "kund", "lief", "arti", "artigrup", "lage", "lort", "lbed", "zbed", "bestkopf", "liefkopf",
              "tourkopf", "imex", "auftdisp", "auftpers"}) {
            QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
            // Reported without stopping: the lambda returns a string, so an ASSERT would not
            // compile here. A file that is not open reads as empty, and the loop goes on to name
            // each further missing table as well.
            if (!f.open(QIODevice::ReadOnly))
                ADD_FAILURE() << "dictionary file missing: " << name;
            out += f.readAll().toStdString();
            // Keeps the last line of one file apart from the first line of the next when a file
            // ends without a line break.
            out += '\n';
        }
        return out;
    }();
    return text.c_str();
}

// The aliases of the host form and the tables behind them.
inline const QList<std::pair<QString, QString>> &suchaliase()
{
    // One shared list for the whole run, handed out by const reference; a caller that wants more
    // entries has to work on a copy.
    static const QList<std::pair<QString, QString>> a = [] {
        QList<std::pair<QString, QString>> out;
        for (const char *t : {"glprog", "pers", "pegp", "logp", "tepekopf", "grup", "lobe", "zkto", "zktosumm", "zmod",
                              "zson", "ztag", "rmod", "rtag", "abam", "firm", "kost", "hhst", "sako", "obje", "aart",
                              "karb", "bank", "tebagrup", "auftkopf", "auftplan", "stapko", "glrepo", "fuma",
                              "fumavesa", "fmgp", "tefmkopf", "wart", "kund", "lief", "arti", "artigrup", "lage", "lort",
                              "lbed", "zbed", "bestkopf", "liefkopf", "tourkopf", "imex", "auftdisp", "auftpers"})
            out.append({QString::fromLatin1(t), QString::fromLatin1(t)});
        // Only these two pairs have an alias that differs from the table name; a cursor lookup
        // must ask for "stra", while the seeds are written to "strasse".
        out.append({QStringLiteral("stra"), QStringLiteral("strasse")});
        out.append({QStringLiteral("orts"), QStringLiteral("ortsteil")});
        return out;
    }();
    return a;
}

// The form that carries the lookups of a test.
// The lookups' aliases, and the tables `weitere` under their own names, as
// unbuffered cursors of a host form's data environment; glprog selected.
inline void suchaliaseEintragen(frmbasisform &form, const QStringList &weitere = {})
{
    // `auto` drops the reference and makes a copy, so the tables one form adds do not reach the
    // shared list or the next form.
    auto aliase = suchaliase();
    // Nothing filters duplicates: a table that is already in the list would be entered a second
    // time under the same alias.
    for (const QString &t : weitere)
        aliase.append({t, t});
    // Gives each cursor object a name of its own in list order: glprog becomes Cursor1, pers
    // Cursor2, and the tables from `weitere` take the numbers after the fixed ones.
    int n = 1;
    for (const auto &[alias, tabelle] : aliase) {
        db::CursorObject c;
        c.name = QStringLiteral("Cursor%1").arg(n++);
        c.alias = alias;
        c.cursorSource = tabelle;
        c.database = vz::db::kDatabaseFile;
        c.buffering = db::Buffering::None;
        form.DataEnvironment().cursors().append(c);
    }
    // Has to match an alias entered above; glprog is the first of the list.
    form.InitialSelectedAlias = QStringLiteral("glprog");
}

// Host form that counts what lookups ask of it, so a test can tell whether a choice led to a
// refresh or a refill and how often.
class Suchhost : public frmbasisform {
    Q_OBJECT
public:
    Suchhost() : frmbasisform(QStringLiteral("suchhost"))
    {
        // Only enters the cursors in the data environment. It belongs in the constructor because
        // the entries must be there before SetUp opens the form.
        suchaliaseEintragen(*this);
        getSuchenVonDatum = new getdatum(this);
        // Same name as the member, so the date field can also be found by its object name.
        getSuchenVonDatum->setObjectName(QStringLiteral("getSuchenVonDatum"));
        resize(900, 600);
    }
    getdatum *getSuchenVonDatum = nullptr;
    // Counts from construction on, so calls made while the form opens are included; a test that
    // wants only its own calls compares with the value it read before.
    int refreshs = 0;
    int cursorFuellen = 0;
    void Refresh() override
    {
        // Counts first and then hands on to the base, so the form refreshes as it would without
        // the counter.
        ++refreshs;
        frmbasisform::Refresh();
    }
    // Invokable, so it can be called by name through the meta object. It fills nothing: it counts
    // the call and reports success.
    Q_INVOKABLE bool CursorFuellen()
    {
        ++cursorFuellen;
        return true;
    }
};

// Builds one seed row from column and value pairs. Columns that are not named stay out of the row:
// the person "12" is given pers_nr and name1 but no name2.
inline db::RowValues zeile(std::initializer_list<std::pair<const char *, QVariant>> werte)
{
    db::RowValues r;
    for (const auto &[k, v] : werte)
        r.insert(QString::fromLatin1(k), v);
    return r;
}

// Base of the lookup tests. GoogleTest creates a new object for each test, so the recorded calls,
// the answers and the host start empty every time.
class SuchenTest : public FormDatenTest {
protected:
    const char *dictionary() const override { return suchtabellen(); }

    // Rows refer to each other across tables, so a key must be changed in all of them: obje X1 has
    // stra_nr X1 and orts_nr 7, strasse X1 has orts_nr 7 too, and ortsteil 7 is "Nord". In the
    // same way lort X1 points to lage X1, and the auftplan, auftdisp and auftpers rows belong to
    // auftkopf X1.
    QList<db::SeedRows> seeds() const override
    {
        // A fixed day, so the validity dates in the seeds do not depend on when the tests run.
        const QDate tag(2024, 1, 1);
        // Two standard rows for a table with a key and a text: zwei("pegp", "pegp_nr") gives X1
        // "Eins" and X2 "Zwei" in the column bez. Tables that need further columns or special rows
        // are written out below instead.
        auto zwei = [](const char *tabelle, const char *feld, const char *bez = "bez") {
            const QByteArray f(feld), b(bez);
            return db::SeedRows{QString::fromLatin1(tabelle),
                                {zeile({{f.constData(), QStringLiteral("X1")}, {b.constData(), QStringLiteral("Eins")}}),
                                 zeile({{f.constData(), QStringLiteral("X2")}, {b.constData(), QStringLiteral("Zwei")}})}};
        };
        // X1 and X2 recur in many tables, so one test body can serve many lookups. Other rows are
        // there for distinctions: grup X1 exists under typ H and A and fuma X1 under satzart F and
        // M, so the number alone does not identify the row. Bank code 12345678 occurs with blzid 1
        // and 2. The persons 12 and 123 share a beginning, aart D1 and arti ALT are marked
        // deaktiv, and lobe and fumavesa each have a row with an empty key.
        return {
            {QStringLiteral("pers"),
             {zeile({{"pers_nr", u"P1"_s}, {"name1", u"Becker"_s}, {"name2", u"Bernd"_s}}),
              zeile({{"pers_nr", u"P2"_s}, {"name1", u"Meier"_s}, {"name2", u"Anna"_s}}),
              zeile({{"pers_nr", u"12"_s}, {"name1", u"Zwölf"_s}}),
              zeile({{"pers_nr", u"123"_s}, {"name1", u"Hundert"_s}})}},
            zwei("pegp", "pegp_nr"),
            zwei("logp", "logp_nr"),
            {QStringLiteral("tepekopf"),
             {zeile({{"team_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"tefm_nr", u"TF1"_s}}),
              zeile({{"team_nr", u"X2"_s}, {"bez", u"Zwei"_s}})}},
            {QStringLiteral("grup"),
             {zeile({{"typ", u"H"_s}, {"grup_nr", u"X1"_s}, {"bez", u"Eins"_s}}),
              zeile({{"typ", u"H"_s}, {"grup_nr", u"X2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"typ", u"T"_s}, {"grup_nr", u"T1"_s}, {"bez", u"Tätigkeiten"_s}}),
              zeile({{"typ", u"A"_s}, {"grup_nr", u"X1"_s}, {"bez", u"Aufträge"_s}})}},
            {QStringLiteral("lobe"),
             {zeile({{"typ", 1}, {"pers_nr", u"P1"_s}, {"giltab", tag}}),
              zeile({{"typ", 1}, {"pers_nr", QString()}, {"giltab", tag}})}},
            {QStringLiteral("zkto"),
             {zeile({{"zkto_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"typ", 4}}),
              zeile({{"zkto_nr", u"X2"_s}, {"bez", u"Zwei"_s}, {"typ", 4}}),
              zeile({{"zkto_nr", u"K1"_s}, {"bez", u"Standard"_s}, {"typ", 1}}),
              zeile({{"zkto_nr", u"K2"_s}, {"bez", u"Zwei"_s}, {"typ", 2}}),
              zeile({{"zkto_nr", u"K3"_s}, {"bez", u"Fehlzeit"_s}, {"typ", 3}})}},
            zwei("zktosumm", "zkto_nr"),
            zwei("zmod", "zmod_nr"),
            zwei("zson", "zson_nr"),
            zwei("ztag", "ztag_nr"),
            zwei("rmod", "rmod_nr"),
            zwei("rtag", "rtag_nr"),
            zwei("abam", "abam_nr"),
            zwei("firm", "firm_nr"),
            {QStringLiteral("kost"),
             {zeile({{"kost_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"uhst_nr", u"U1"_s}, {"abam_nr", u"A1"_s}}),
              zeile({{"kost_nr", u"X2"_s}, {"bez", u"Zwei"_s}, {"uhst_nr", u"U1"_s}, {"abam_nr", u"A2"_s}}),
              zeile({{"kost_nr", u"K3"_s}, {"bez", u"Drei"_s}, {"uhst_nr", u"U2"_s}, {"abam_nr", u"A1"_s}})}},
            {QStringLiteral("hhst"),
             {zeile({{"typ", u"E"_s}, {"hhst_nr", u"X1"_s}, {"bez", u"Eins"_s}}),
              zeile({{"typ", u"E"_s}, {"hhst_nr", u"X2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"typ", u"U"_s}, {"hhst_nr", u"U7"_s}, {"bez", u"Ausgabe"_s}}),
              zeile({{"typ", u"B"_s}, {"hhst_nr", u"B7"_s}, {"bez", u"Bauhof"_s}})}},
            zwei("sako", "sako_nr"),
            {QStringLiteral("obje"),
             {zeile({{"obje_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"stra_nr", u"X1"_s}, {"orts_nr", 7},
                     {"kost_nr", u"X1"_s}}),
              zeile({{"obje_nr", u"X2"_s}, {"bez", u"Zwei"_s}, {"stra_nr", u"X2"_s}, {"orts_nr", 8}})}},
            {QStringLiteral("strasse"),
             {zeile({{"stra_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"orts_nr", 7}}),
              zeile({{"stra_nr", u"X2"_s}, {"bez", u"Zwei"_s}, {"orts_nr", 8}})}},
            {QStringLiteral("ortsteil"),
             {zeile({{"orts_nr", 7}, {"bez", u"Nord"_s}}), zeile({{"orts_nr", 8}, {"bez", u"Süd"_s}})}},
            {QStringLiteral("aart"),
             {zeile({{"aart_nr", u"X1"_s}, {"bez", u"Eins"_s}}), zeile({{"aart_nr", u"X2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"aart_nr", u"007"_s}, {"bez", u"Sieben"_s}}),
              zeile({{"aart_nr", u"D1"_s}, {"bez", u"Alt"_s}, {"deaktiv", true}})}},
            {QStringLiteral("karb"),
             {zeile({{"karb_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"lv", u"F"_s}}),
              zeile({{"karb_nr", u"X2"_s}, {"bez", u"Zwei"_s}, {"lv", u"L"_s}})}},
            {QStringLiteral("bank"),
             {zeile({{"blz", 12345678}, {"blzid", 1}, {"bez", u"Sparkasse"_s}}),
              zeile({{"blz", 12345678}, {"blzid", 2}, {"bez", u"Sparkasse Filiale"_s}}),
              zeile({{"blz", 87654321}, {"blzid", 3}, {"bez", u"Volksbank"_s}}),
              zeile({{"blz", 87654321}, {"blzid", 5}, {"bez", u"Volksbank Süd"_s}})}},
            zwei("tebagrup", "tebagrup_nr"),
            {QStringLiteral("auftkopf"),
             {zeile({{"auft_nr", u"X1"_s}, {"text", u"Eins"_s}, {"status", 1}}),
              zeile({{"auft_nr", u"X2"_s}, {"text", u"Zwei"_s}, {"status", 1}}),
              zeile({{"auft_nr", u"ZU"_s}, {"text", u"Erledigt"_s}, {"status", 3}, {"rgart", u"S"_s}}),
              zeile({{"auft_nr", u"DA"_s}, {"text", u"Dauer"_s}, {"status", 1}, {"kz", true}, {"rgart", u"E"_s}}),
              zeile({{"auft_nr", u"EX"_s}, {"text", u"Extern"_s}, {"status", 1}, {"typ", true}, {"rgart", u"E"_s}}),
              zeile({{"auft_nr", u"FP"_s}, {"text", u"Festpreis"_s}, {"status", 1}, {"wiesatz", 3}}),
              zeile({{"auft_nr", u"BH"_s}, {"text", u"Bauhof"_s}, {"status", 1}, {"kz", true}, {"rgart", u"B"_s}}),
              zeile({{"auft_nr", u"000000123"_s}, {"text", u"Nullen"_s}, {"status", 1}}),
              zeile({{"auft_nr", u"kl1"_s}, {"text", u"Klein"_s}, {"status", 1}})}},
            {QStringLiteral("auftplan"),
             {zeile({{"auft_nr", u"X1"_s}, {"plan_nr", 1}, {"kont_id", 12}, {"text", u"Eins"_s}}),
              zeile({{"auft_nr", u"X1"_s}, {"plan_nr", 2}, {"kont_id", 13}, {"text", u"Zwei"_s}})}},
            {QStringLiteral("stapko"),
             {zeile({{"stapko_nr", 1}, {"ascstapel", u"X1"_s}}), zeile({{"stapko_nr", 2}, {"ascstapel", u"X2"_s}})}},
            {QStringLiteral("glrepo"),
             {zeile({{"regr_nr", u"GR"_s}, {"repo_nr", u"000001"_s}, {"bez", u"Eins"_s}}),
              zeile({{"regr_nr", u"GR"_s}, {"repo_nr", u"000002"_s}, {"bez", u"Zwei"_s}})}},
            {QStringLiteral("fuma"),
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"X1"_s}, {"bez1", u"Eins"_s}, {"bez2", u"Lkw"_s}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"X2"_s}, {"bez1", u"Zwei"_s}, {"bez2", u"Pkw"_s}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"X1"_s}, {"bez1", u"Bagger"_s}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"M5"_s}, {"bez1", u"Walze"_s}}),
              zeile({{"satzart", u"I"_s}, {"fuma_nr", u"I9"_s}, {"bez1", u"Tisch"_s}})}},
            {QStringLiteral("fumavesa"),
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"X1"_s}, {"giltab", tag}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", QString()}, {"giltab", tag}})}},
            {QStringLiteral("fmgp"),
             {zeile({{"satzart", u"F"_s}, {"fmgp_nr", u"X1"_s}, {"bez", u"Eins"_s}}),
              zeile({{"satzart", u"F"_s}, {"fmgp_nr", u"X2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"satzart", u"M"_s}, {"fmgp_nr", u"BAG"_s}, {"bez", u"Bagger"_s}})}},
            zwei("tefmkopf", "team_nr"),
            zwei("wart", "wart_nr"),
            {QStringLiteral("kund"),
             {zeile({{"kund_nr", u"X1"_s}, {"name1", u"Eins"_s}}), zeile({{"kund_nr", u"X2"_s}, {"name1", u"Zwei"_s}}),
              zeile({{"kund_nr", u"K0001"_s}, {"name1", u"Schmidt"_s}}),
              zeile({{"kund_nr", u"K0002"_s}, {"name1", u"Meyer"_s}, {"name2", u"Bäckerei"_s}})}},
            {QStringLiteral("lief"),
             {zeile({{"lief_nr", u"X1"_s}, {"name1", u"Eins"_s}}), zeile({{"lief_nr", u"X2"_s}, {"name1", u"Zwei"_s}}),
              zeile({{"lief_nr", u"L100"_s}, {"name1", u"Müller 50% GmbH"_s}})}},
            {QStringLiteral("arti"),
             {zeile({{"arti_nr", u"X1"_s}, {"bez", u"Eins"_s}}), zeile({{"arti_nr", u"X2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"arti_nr", u"ALT"_s}, {"bez", u"Alt"_s}, {"deaktiv", true}, {"kosttyp", 9}}),
              zeile({{"arti_nr", u"JACKE"_s}, {"bez", u"Jacke"_s}, {"kosttyp", 9}}),
              zeile({{"arti_nr", u"LAGER"_s}, {"bez", u"Lagerware"_s}, {"lager", true}})}},
            zwei("artigrup", "artigrup_nr"),
            {QStringLiteral("lage"),
             {zeile({{"lage_nr", u"X1"_s}, {"bez", u"Eins"_s}}), zeile({{"lage_nr", u"X2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"lage_nr", u"kl"_s}, {"bez", u"Klein"_s}})}},
            {QStringLiteral("lort"),
             {zeile({{"lort_nr", u"X1"_s}, {"bez", u"Eins"_s}, {"lage_nr", u"X1"_s}}),
              zeile({{"lort_nr", u"X2"_s}, {"bez", u"Zwei"_s}, {"lage_nr", u"X2"_s}})}},
            zwei("lbed", "lbed_nr"),
            zwei("zbed", "zbed_nr"),
            {QStringLiteral("bestkopf"),
             {zeile({{"best_nr", 5}, {"bsnr", u"B-5"_s}}), zeile({{"best_nr", 6}, {"bsnr", u"B-6"_s}})}},
            {QStringLiteral("liefkopf"),
             {zeile({{"art", 1}, {"liefkopf_nr", 123}, {"lsnr", u"LS-123"_s}}),
              zeile({{"art", 1}, {"liefkopf_nr", 124}, {"lsnr", u"LS-124"_s}}),
              zeile({{"art", 3}, {"liefkopf_nr", 125}, {"lsnr", u"AB-125"_s}})}},
            zwei("tourkopf", "tour_nr"),
            {QStringLiteral("imex"),
             {zeile({{"imex_nr", u"X1"_s}, {"typ", u"A"_s}, {"bez", u"Eins"_s}}),
              zeile({{"imex_nr", u"X2"_s}, {"typ", u"A"_s}, {"bez", u"Zwei"_s}})}},
            {QStringLiteral("auftdisp"),
             {zeile({{"auft_nr", u"X1"_s}, {"disp_nr", 1}}), zeile({{"auft_nr", u"X1"_s}, {"disp_nr", 2}})}},
            {QStringLiteral("auftpers"),
             {zeile({{"auft_nr", u"X1"_s}, {"disp_nr", 1}, {"pers_nr", u"P1"_s}, {"lfd_nr", 1}})}},
        };
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base returns only from the base's own SetUp, so it has
        // to be asked for here. The host then stays null.
        if (IsSkipped() || HasFatalFailure())
            return;
        host = std::make_unique<Suchhost>();
        ASSERT_TRUE(oeffnen(*host));
    }

    // Runs after a skipped or failed SetUp too, hence the test for a null host.
    void TearDown() override
    {
        // The handlers captured `this` and the table of forms outlives the fixture, so a handler
        // left behind would point to a destroyed object. The names here are in lower case while
        // antworten registers them as given, so this counts on the table ignoring case.
        for (const QString &f : m_formen)
            kl::formAnmelden(f, {});
        m_formen.clear();
        if (host) {
            // The form is ended and destroyed before the base cleans up, so no open cursor of the
            // host is left by then.
            host->done(0);
            host.reset();
        }
        FormDatenTest::TearDown();
    }

    // ---- the selection forms the test answers

    struct Aufruf {
        // The name as it was written when antworten first registered the form, not in lower case.
        QString form;
        QVariantList argumente;
    };
    // Enters `form`: each call is recorded, and ToAwKey becomes `antwort`.
    void antworten(const QString &form, const QVariant &antwort)
    {
        // Stored before the check below, so a second call for the same form only replaces the
        // answer and the handler already registered picks it up.
        m_antworten[form.toLower()] = antwort;
        if (m_formen.contains(form.toLower()))
            return;
        m_formen.append(form.toLower());
        // The form name is captured by value because the handler runs long after this call has
        // returned.
        kl::formAnmelden(form, [this, form](const QVariantList &argumente) {
            aufrufe.append({form, argumente});
            // The answer is looked up when the form is called, not when it was registered, so it
            // can be changed between two choices of one test.
            env.set(QStringLiteral("ToAwKey"), m_antworten.value(form.toLower()));
        });
    }
    // In the order of the calls and across all forms; the fixture does not empty it during a test.
    QList<Aufruf> aufrufe;
    // Withdraws `form` from the table of forms.
    void nichtAngemeldet(const QString &form)
    {
        kl::formAnmelden(form, {});
        // Forgetting the name lets a later antworten register the form again; otherwise it would
        // take the form as still registered and return early.
        m_formen.removeAll(form.toLower());
    }

    // A lookup of class `klasse` on the host, shown.
    kl::suchenfeld *feld(const QString &klasse, const QString &name = {}, bool klassenInit = true)
    {
        // Null for an unknown class. The failure is recorded without ending the test, so the
        // caller must check the pointer before using it.
        kl::suchenfeld *f = kl::suchenErzeugen(klasse, host.get(), klassenInit);
        if (!f) {
            ADD_FAILURE() << "no lookup class " << klasse.toStdString();
            return nullptr;
        }
        // Without a name given, the lookup keeps whatever name its creation left it.
        if (!name.isEmpty())
            f->setObjectName(name);
        // Stacks the lookups so they do not cover each other. The new one is already a child of
        // the host and counts itself: the first lands at y = 10 + 30 * 1 = 40, the second at 70.
        f->move(10, 10 + 30 * host->findChildren<kl::suchenfeld *>(Qt::FindDirectChildrenOnly).size());
        // Qt leaves a child widget hidden when it is added to a window that is already visible, so
        // it has to be shown explicitly.
        f->show();
        return f;
    }

    // Reads the variable the registered handlers write, so after a choice it holds the answer
    // unless the lookup has changed it since.
    QString toAwKey() const { return env.text(QStringLiteral("ToAwKey")); }
    QString aktuellerAlias() const { return host->datensitzung()->selectedAlias(); }
    db::Cursor *cursor(const QString &alias) const { return host->cursor(alias); }

    // A record of its own for the bound fields.
    db::Cursor *satz()
    {
        // Created on the first call; later calls in the same test return the same cursor with the
        // values it holds by then, not a fresh record.
        auto s = host->datensitzung();
        if (!s->cursor(QStringLiteral("satz"))) {
            auto c = s->createCursor(QStringLiteral("satz"),
                                     QStringLiteral("SCHLUESSEL C (30),ZAHL N (10,0),ZWEI N (6,0),ART C (1)"));
            if (!c) {
                ADD_FAILURE() << vz::test::text(c.error());
                return nullptr;
            }
            // Bound fields need a current row, so one is appended without values.
            if (!(*c)->append().ok())
                ADD_FAILURE() << "no row";
        }
        return s->cursor(QStringLiteral("satz"));
    }

    // Null until SetUp has got past the base; the cursor and alias helpers above use it unchecked.
    std::unique_ptr<Suchhost> host;

private:
    // Names in lower case, each once: the forms TearDown still has to withdraw.
    QStringList m_formen;
    // Keyed like m_formen, so "FrmX" and "frmx" share one answer.
    QHash<QString, QVariant> m_antworten;
};

} // namespace vz::test
