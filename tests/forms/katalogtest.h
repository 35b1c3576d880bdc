#pragma once

// The fixture of the tests of the service catalogue stkarbue with its detail
// stkarbuebe and of the feedback statuses ststat, on both engines: the tables
// these forms open, a few entries of each kind (one with a 20-character order
// and object number and an offer reference), a group, two units, a VAT code
// and three statuses; the print preview recorded, the lists folder of the
// source tree.

#include "klassen/glforms/frmbasisform.h"
#include "klassen/projekt/startdienste.h"
#include "platform/report/document.h"
#include "tests/forms/stammtest.h"
#include "tests/support/tools.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vz::test::katalog {

using namespace Qt::StringLiterals;

inline QByteArray katalogTabellen()
{
    QByteArray text;
    for (const char *name :
         {"glprog", "artieinh", "karb", "karbgrup", "aart", "auftkopf", "obje", "strasse", "ustc", "stat"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

inline db::RowValues werte(std::initializer_list<std::pair<const char *, QVariant>> paare)
{
    db::RowValues r;
    for (const auto &[feld, wert] : paare)
        r.insert(QString::fromLatin1(feld), wert);
    return r;
}

// A 20-character order and object number.
inline const QString kAuftrag = QStringLiteral("AUFTRAG-2024-0000123");
inline const QString kObjekt = QStringLiteral("OBJEKT-2024-00000456");

class KatalogTest : public stamm::StammTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = katalogTabellen();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out;
        out.append({QStringLiteral("artieinh"),
                    {stamm::zeile("artieinh_nr", 1, "Stück"), stamm::zeile("artieinh_nr", 5, "Quadratmeter")}});
        out.append({QStringLiteral("karbgrup"), {werte({{"karbgrup_nr", u"G1"_s}, {"bez", u"Winterdienst"_s}})}});
        out.append({QStringLiteral("ustc"),
                    {werte({{"ustc_nr", u"1"_s}, {"bez", u"Normal"_s}, {"prozent", 19.0}})}});
        out.append({QStringLiteral("karb"),
                    {werte({{"karb_nr", u"10"_s}, {"lv", u"F"_s}, {"bez", u"Streugut liefern"_s}, {"einheit", 1},
                            {"epreis", 1234.5}, {"karbgrup_nr", u"G1"_s}}),
                     werte({{"karb_nr", u"K7"_s}, {"lv", u"F"_s}, {"bez", u"Hecke schneiden\r\nmit Abfuhr"_s},
                            {"einheit", 5}, {"epreis", 12.3456}}),
                     werte({{"karb_nr", u"2"_s}, {"lv", u"F"_s}, {"bez", u"RASENMÄHEN großflächig"_s},
                            {"einheit", 5}, {"epreis", 0.0}}),
                     werte({{"karb_nr", u"20"_s}, {"lv", u"V"_s}, {"bez", u"Kanal spülen"_s}, {"epreis", 99.0},
                            {"auft_nr", kAuftrag}, {"obje_nr", kObjekt}, {"angekopf_nr", 12}, {"angedisp_nr", 3},
                            {"pos", u"01"_s}, {"aart_nr", u"SP"_s}}),
                     werte({{"karb_nr", u"21"_s}, {"lv", u"A"_s}, {"bez", u"Angebotsposition"_s}})}});
        out.append({QStringLiteral("aart"), {werte({{"aart_nr", u"SP"_s}, {"bez", u"Spülen"_s}})}});
        out.append({QStringLiteral("stat"),
                    {werte({{"stat_nr", u"STD_02"_s}, {"bez", u"Arbeit erledigt"_s}, {"bezk", u"erl."_s}}),
                     werte({{"stat_nr", u"PREIS"_s}, {"bez", u"Preisanfrage beantwortet  "_s}, {"bezk", u"Preis"_s}}),
                     werte({{"stat_nr", u"ABGELEHNT"_s}, {"bez", u"Abgelehnt"_s}})}});
        return out;
    }

    void SetUp() override
    {
        StammTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("listenpfad"), sourceRoot() + QStringLiteral("/listen/"));
        frmbasisform::setBerichtsvorschau(
            [this](const report::Document &d, QWidget *) { vorschau.append(d); });
    }
    void TearDown() override
    {
        frmbasisform::setBerichtsvorschau({});
        cExeReport.clear();
        StammTest::TearDown();
    }

    // Another workstation runs a statement (committed at once).
    void andererArbeitsplatz(const QString &sql)
    {
        {
            QSqlDatabase c = otherConnection(QStringLiteral("vz_anderer"));
            QSqlQuery q(c);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            q.finish();
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vz_anderer"));
    }
    // Another workstation holds the catalogue entry `nummer` while `tun` runs
    // (on SQLite the whole database), so that a store of it fails after the
    // form's lock wait.
    void gesperrt(const QString &nummer, const std::function<void()> &tun)
    {
        {
            QSqlDatabase andere = otherConnection(QStringLiteral("vz_sperre"));
            QSqlQuery q(andere);
            if (engine() == db::Engine::Postgres) {
                EXPECT_TRUE(q.exec(QStringLiteral("BEGIN")));
                EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM karb WHERE karb_nr = '%1' FOR UPDATE").arg(nummer)))
                    << q.lastError().text().toStdString();
            } else {
                EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
            }
            tun();
            q.exec(QStringLiteral("ROLLBACK"));
            q.finish();
            andere.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("vz_sperre"));
    }
    QList<report::Document> vorschau;
};

} // namespace vz::test::katalog
