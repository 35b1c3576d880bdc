/*
 * Supplies the seeded database and two read helpers for tests of the object and apportionment
 * forms. KatasterTest extends StammTest through two overrides: dictionary() adds one more table
 * definition to the inherited text, and seeds() appends its rows to the inherited ones, so the
 * rows for tavrin_mobj depend on the definition that katasterTabellen() loads. Objects,
 * activities, apportionments and plans refer to each other by number. After a form has run, a test
 * reads the result back with zeilen() from the tables or logbuch() from the log file.
 */
#pragma once

// The fixture of the object cadastre and the apportionment objects: the
// master-data fixture with the objects, activities, plan rows and
// apportionments those forms work on, the log book, and a store refused
// because another workstation holds a lock.

#include "tests/forms/stammtest.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace vz::test::stamm {

inline QByteArray katasterTabellen()
{
    // the master forms' tables hold objeaart already
    QByteArray text = tabellenText();
    for (const char *name : {"tavrin_mobj"}) {
        QFile f(QStringLiteral(":/vazido/dictionary/%1.tbl").arg(QLatin1String(name)));
        // ADD_FAILURE records the error without leaving the function, which has to return a value.
        // The unopened file then adds only its newline, so the test fails with the table's name.
        if (!f.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "dictionary file missing: " << name;
        text += f.readAll() + '\n';
    }
    return text;
}

class KatasterTest : public StammTest {
protected:
    // The static array is built on the first call and lives until the program ends, so the
    // returned pointer stays valid for every test.
    const char *dictionary() const override
    {
        static const QByteArray text = katasterTabellen();
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        QList<db::SeedRows> out = StammTest::seeds();
        QList<db::RowValues> objekte{zeile("obje_nr", QStringLiteral("MI-1"), "Mischobjekt Rathaus"),
                                     zeile("obje_nr", QStringLiteral("MI-2"), "Mischobjekt Schule"),
                                     zeile("obje_nr", QStringLiteral("MI-3"), "Mischobjekt Hafen"),
                                     zeile("obje_nr", QStringLiteral("O1"), "Rathaus"),
                                     zeile("obje_nr", QStringLiteral("O2"), "Schule")};
        // Padded to two digits, T01 to T12 sort the same way as text and as numbers; T2 would
        // otherwise come after T10.
        for (int i = 1; i <= 12; ++i)
            objekte.append(zeile("obje_nr", QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), "Ziel"));
        out.append({QStringLiteral("obje"), objekte});
        auto taetigkeit = [](const char *nr, const char *bez, int einheit) {
            db::RowValues z = zeile("aart_nr", QString::fromLatin1(nr), bez);
            z.insert(QStringLiteral("einheit"), einheit);
            return z;
        };
        out.append({QStringLiteral("aart"),
                    {taetigkeit("10", "Rasen mähen", 5), taetigkeit("20", "Hecke schneiden", 0),
                     taetigkeit("30", "Laub fegen", 12)}});
        // MI-1 on twelve targets, MI-2 on two, MI-3 on none
        auto umlage = [](const char *von, const QString &auf, double faktor) {
            // Both stored descriptions read "damals", which no seeded object is called, so a test
            // can tell the stored text from the object's present name.
            return db::RowValues{{QStringLiteral("vonobje_nr"), QString::fromLatin1(von)},
                                 {QStringLiteral("vonobjebez"), QStringLiteral("damals")},
                                 {QStringLiteral("aufobje_nr"), auf},
                                 {QStringLiteral("aufobjebez"), QStringLiteral("damals")},
                                 {QStringLiteral("faktor"), faktor}};
        };
        QList<db::RowValues> umlagen;
        // Inserted from T12 down to T01, and O2 before O1 below, so an ascending list cannot come
        // from insertion order.
        for (int i = 12; i >= 1; --i)
            umlagen.append(umlage("MI-1", QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), 10));
        umlagen.append(umlage("MI-2", QStringLiteral("O2"), 30));
        umlagen.append(umlage("MI-2", QStringLiteral("O1"), 30));
        out.append({QStringLiteral("tavrin_mobj"), umlagen});
        // the plans of O1 (two activities) and O2 (one)
        auto plan = [](const char *obje, const char *aart, std::initializer_list<std::pair<const char *, QVariant>> w) {
            const QString o = QString::fromLatin1(obje), a = QString::fromLatin1(aart);
            // The key is the object number filled to 20 characters plus the activity number filled
            // to 10: "O1" and "10" give 30 characters, with the activity starting at offset 20.
            db::RowValues z{{QStringLiteral("objeaart_nr"), o.leftJustified(20) + a.leftJustified(10)},
                            {QStringLiteral("obje_nr"), o},
                            {QStringLiteral("aart_nr"), a}};
            for (const auto &[feld, wert] : w)
                z.insert(QString::fromLatin1(feld), wert);
            return z;
        };
        // The amounts agree with each other: for O1 and activity 10, 2 persons at 3.5 hours make 7
        // hours, and 7 at the rate of 40 makes 280. Keep this when changing a value.
        out.append({QStringLiteral("objeaart"),
                    {plan("O1", "10", {{"menge", 120.5}, {"einheit", 5}, {"projahr", 2}, {"persanzahl", 2},
                                       {"persstd", 3.5}, {"gesamtstd", 7}, {"estdsatz", 40}, {"eperskostbg", 280},
                                       {"efuhrkostbg", 15}, {"emaskostbg", 0}, {"ematkostbg", 4.25},
                                       {"hinweis", QStringLiteral("Nordseite")}}),
                     plan("O1", "20", {{"projahr", 1}, {"persanzahl", 1}, {"persstd", 2}, {"gesamtstd", 2},
                                       {"estdsatz", 40}, {"eperskostbg", 80}}),
                     plan("O2", "30", {{"menge", 10}, {"einheit", 12}, {"projahr", 4}, {"persanzahl", 1},
                                       {"persstd", 1}, {"gesamtstd", 1}, {"estdsatz", 30}, {"eperskostbg", 30}})}});
        return out;
    }

    // The log book's text.
    QString logbuch() const
    {
        // The const_cast lets this const method call folder(). A file that cannot be opened gives
        // an empty text, the same as an empty log book.
        QFile f(QDir(const_cast<KatasterTest *>(this)->folder().folder()).filePath(QStringLiteral("LOGBUCH.BIN")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll());
    }

    // The rows of a query over the stored tables, each row's columns joined
    // by "|" (texts trimmed, numbers as German decimals without trailing
    // zeros).
    QStringList zeilen(const QString &sql, const QVariantList &werte = {})
    {
        // A failed query records a test failure and returns an empty list, so the caller's
        // comparison still runs.
        QStringList out;
        auto r = programm->query(db::Query(sql, werte));
        if (!r) {
            ADD_FAILURE() << r.error().text.toStdString();
            return out;
        }
        for (const QList<QVariant> &z : r->rows) {
            QStringList teile;
            for (const QVariant &v : z) {
                if (v.typeId() == QMetaType::QString)
                    teile << v.toString().trimmed();
                else
                    teile << QLocale(QLocale::German).toString(v.toDouble(), 'g', 12);
            }
            out << teile.join(u'|');
        }
        return out;
    }
};

} // namespace vz::test::stamm
