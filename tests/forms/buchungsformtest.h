#pragma once

// What the tests of the booking forms share: the tables their fixtures add
// to the lookups' tables, and the rows of a statement as texts.
#include "platform/db/session.h"
#include "klassen/buchen/buchungssuche.h"
#include "klassen/buchen/vebuchpers.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/dienste.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "tests/klassen/suchentest.h"
#include "tests/support/mariadbserver.h"

#include "klassen/projekt/startdienste.h"

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <QTest>
#include <QVariantList>

#include <functional>

#include <gtest/gtest.h>

#include <string>

namespace vz::test {

inline const char *buchungsformDictionary()
{
    static const std::string text =
        std::string(suchtabellen()) +
        dictionaryTables({"auftfuma", "auftarti", "auftrech", "zeitwert", "zkal", "artieinh", "zpla", "info",
                          "fumakost", "auft", "artibest", "ustc", "teba", "zpau", "zras", "zmodtage", "zeitperi",
                          "zeit", "zeitstem", "zkar", "purl", "objeaart", "liefbewe"})
            .toStdString();
    return text.c_str();
}

// Request 31 of order `auftrag` in status 5 as the web row of the loopback
// MariaDB, in a web table `auft` whose updates a trigger counts.
inline ToolRun webAnfrageAnlegen(const QString &auftrag)
{
    return mariaDbAnfragetabelle({{31, auftrag, 5}});
}

// "updates|status" of request 31's web row.
inline QString webzeile()
{
    return mariaDbColumn(QStringLiteral("SELECT n FROM zaehler")).value(0) + QStringLiteral("|")
           + mariaDbColumn(QStringLiteral("SELECT status FROM auft WHERE anfrage_nr = 31")).value(0);
}

// Fakes entered in the table of forms by name: each records its call as
// "name(arg,arg)" (arguments as trimmed texts) in `geoeffnet` and runs `tun`;
// `abmelden` takes them out again (the fixture's TearDown).
struct Formfakes {
    QStringList angemeldet;
    QStringList geoeffnet;

    void fake(const QString &name, std::function<void(const QVariantList &)> tun = {})
    {
        angemeldet << name;
        kl::formAnmelden(name, [this, name, tun](const QVariantList &a) {
            QStringList teile;
            for (const QVariant &v : a)
                teile << v.toString().trimmed();
            geoeffnet << name + QStringLiteral("(") + teile.join(u',') + QStringLiteral(")");
            if (tun)
                tun(a);
        });
    }
    void abmelden()
    {
        for (const QString &n : angemeldet)
            kl::formAnmelden(n, {});
        angemeldet.clear();
    }
};

// The search date of a booking form's search area picked with its calendar
// button, the calendar answering `datum`: the field shows the date; the pick
// itself searches nothing.
inline void suchdatumAusKalender(kl::buchungssuche &s, const QDate &datum)
{
    kl::setKalenderwahl([datum](const QDate &) { return datum; });
    QTest::mouseClick(s.getSuchenVonDatum->Cmddatum1, Qt::LeftButton);
    QApplication::processEvents();
    kl::setKalenderwahl({});
    EXPECT_EQ(s.getSuchenVonDatum->getDatum->datum(), datum);
}

// Each row "a|b|c": dates ISO, numbers without trailing zeros, texts trimmed.
inline QStringList zeilenTexte(vz::db::Session &sitzung, const char *sql);

// The fixture the booking forms' tests share: the dictionary above, the
// settings of a booking in March 2026 (the open period from the 1st, every
// function right, the status texts, the disposition numbers), the seed rows
// of the staff bookings (persons P1 and P2, P1's hour rate 40, customer K0001,
// firm X1, activity A1 with account 0100, order B1, the period's start), fakes
// entered by name, a failure injected after the first table a save wrote, and
// the rows of a statement as texts.
class Buchungsformtest : public FormDatenTest {
protected:
    static inline const QDate kTag{2026, 3, 12};

    const char *dictionary() const override { return buchungsformDictionary(); }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 3, 1));
        env.set(QStringLiteral("kost"), QStringLiteral("0"));
        env.set(QStringLiteral("rechtefunk"), QStringLiteral("*"));
        env.set(QStringLiteral("dispstati"),
                QStringLiteral("Offen,1,Disponiert,2,Drei,3,Vier,4,Gebucht,5,Fakturiert,6"));
        env.set(QStringLiteral("vondisp_nr"), 1);
        env.set(QStringLiteral("bisdisp_nr"), 999999);
    }

    void TearDown() override
    {
        vz::db::setTestHook({});
        fakes.abmelden();
        FormDatenTest::TearDown();
    }

    // Persons, rate, customer, firm, activity, order B1 and the period's start.
    static QList<vz::db::SeedRows> personenstamm()
    {
        const QDate ab(2024, 1, 1);
        const auto z = [](std::initializer_list<std::pair<const char *, QVariant>> felder) { return zeile(felder); };
        return {
            {QStringLiteral("pers"),
             {z({{"pers_nr", QStringLiteral("P1")}, {"name1", QStringLiteral("Becker")}, {"name2", QStringLiteral("Bernd")}}),
              z({{"pers_nr", QStringLiteral("P2")}, {"name1", QStringLiteral("Meier")}, {"name2", QStringLiteral("Anna")}})}},
            {QStringLiteral("lobe"), {z({{"typ", 1}, {"pers_nr", QStringLiteral("P1")}, {"giltab", ab}, {"ewert", 40.0}})}},
            {QStringLiteral("kund"), {z({{"kund_nr", QStringLiteral("K0001")}, {"name1", QStringLiteral("Schmidt")}})}},
            {QStringLiteral("firm"), {z({{"firm_nr", QStringLiteral("X1")}, {"bez", QStringLiteral("Bauhof")}})}},
            {QStringLiteral("aart"),
             {z({{"aart_nr", QStringLiteral("A1")}, {"bez", QStringLiteral("Mähen")}, {"zkto_nr", QStringLiteral("0100")}})}},
            {QStringLiteral("zkto"),
             {z({{"zkto_nr", QStringLiteral("0100")}, {"bez", QStringLiteral("Arbeit")}, {"typ", 1}})}},
            {QStringLiteral("info"), {z({{"pvondat", QDate(2026, 3, 1)}})}},
        };
    }
    // Order B1 (status 1, activity A1, internal rates, customer K0001, firm X1, text "Hecke").
    static vz::db::RowValues auftragB1()
    {
        return zeile({{"auft_nr", QStringLiteral("B1")}, {"status", 1}, {"aart_nr", QStringLiteral("A1")}, {"wiesatz", 1},
                      {"kund_nr", QStringLiteral("K0001")}, {"firm_nr", QStringLiteral("X1")},
                      {"auft_text", QStringLiteral("Hecke")}});
    }

    // A person picked in the person part with its times (the pause not typed).
    static void personEingeben(vz::kl::vebuchpers &p, const QString &nr, const QString &von, const QString &bis)
    {
        p.getPers_Nr->setSchluessel(nr);
        p.getPers_Nr->Refresh();
        p.personGewaehlt();
        p.getZeitVon->setWert(von);
        p.getZeitBis->setWert(bis);
        p.getPause->setWert(0.0);
        p.zeitenrechnen(true);
    }

    static QString schluessel(const char *auftrag, int nr)
    {
        return vz::buch::dispositionsschluessel(QString::fromLatin1(auftrag), nr);
    }

    // A failure after the first table the save wrote: another row takes the
    // new disposition's key of order B1.
    void schluesselVergeben()
    {
        vz::db::setTestHook([this, einmal = std::make_shared<bool>(true)](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && *einmal) {
                *einmal = false;
                (void)session().execute(vz::db::Query(QStringLiteral(
                    "INSERT INTO {auftdisp} (\"auft_nr\", \"disp_nr\") SELECT 'B1', COALESCE(MAX(\"disp_nr\"), 0) + 1 "
                    "FROM {auftdisp} WHERE \"auft_nr\" = 'B1'")));
            }
        });
    }

    // Request 31 of order B1 in status 5, here and as its web row in the
    // loopback MariaDB (webAnfrageAnlegen), with the settings of the request
    // feedback naming that database. The test starts with
    // VAZIDO_REQUIRE_MARIADB().
    void anfrageMitWebzeile()
    {
        const auto r = webAnfrageAnlegen(QStringLiteral("B1"));
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        env.set(QStringLiteral("webauftrag"), QStringLiteral("1"));
        env.set(QStringLiteral("odbcweb"), mariaDbServer()->dsn);
        ausfuehren("UPDATE {auftkopf} SET anfrage_nr = 31 WHERE auft_nr = 'B1'");
        ausfuehren("INSERT INTO {auft} (anfrage_nr, status, auft_nr) VALUES (31, 5, 'B1')");
    }

    void fake(const QString &name, std::function<void(const QVariantList &)> tun = {})
    {
        fakes.fake(name, std::move(tun));
    }
    QStringList zeilenText(const char *sql) { return zeilenTexte(session(), sql); }
    QStringList zeilenText(const QString &sql) { return zeilenText(sql.toLatin1().constData()); }
    void ausfuehren(const char *sql)
    {
        ASSERT_TRUE(session().execute(vz::db::Query(QString::fromLatin1(sql))).ok()) << sql;
    }
    QStringList boxenSeit(qsizetype n) const { return boxen().mid(n); }

    Formfakes fakes;
    QStringList &geoeffnet = fakes.geoeffnet;
};

inline QStringList zeilenTexte(vz::db::Session &sitzung, const char *sql)
{
    QStringList out;
    auto r = sitzung.query(vz::db::Query(QString::fromLatin1(sql)));
    EXPECT_TRUE(r.ok()) << sql;
    if (!r)
        return out;
    for (const auto &z : r->rows) {
        QStringList teile;
        for (const QVariant &v : z)
            teile.append(v.typeId() == QMetaType::QDate     ? v.toDate().toString(Qt::ISODate)
                         : v.typeId() == QMetaType::Double ? QString::number(v.toDouble())
                                                           : v.toString().trimmed());
        out.append(teile.join(u'|'));
    }
    return out;
}

} // namespace vz::test
