// The article card starti on both engines, opened by name as the stock
// flyout and the stock cards open it: the modes "B", "K", "N" and none, the
// number of a saved new or copied article handed back in ToAwKey; a copy
// takes no figures and no stock rows; the figures are never typed; a number
// a stored article holds is refused; unknown group, supplier or name refused
// with nothing stored; a storage place added is written with the article
// once, also after a save that failed between the two tables; the delete
// guard over every table that names an article, also for a line stored
// while the delete question is open.

#include "forms/shell/startmaske_flyouts.h"
#include "forms/stamm/starti.h"
#include "forms/stamm/stammformen.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"
#include "programs/lagerutil/artikelstamm.h"
#include "tests/forms/stammtest.h"

using namespace vz::test;
using namespace vz::test::stamm;
using namespace Qt::StringLiterals;
using vz::ui::Answer;
namespace db = vz::db;

namespace {

class Starti : public StammTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text =
            tabellenAus({"glprog", "arti", "artibest", "artigrup", "artieinh", "lort", "lage", "lief", "ustc",
                         "liefbewe", "bestbewe", "auftarti", "auftplar"});
        return text.constData();
    }
    QList<db::SeedRows> seeds() const override
    {
        return {
            {u"artieinh"_s, {zeile("artieinh_nr", 1, "Stück"), zeile("artieinh_nr", 4, "Kilogramm")}},
            {u"artigrup"_s, {zeile("artigrup_nr", u"SCHUETT"_s, "Schüttgut")}},
            {u"lief"_s, {feldwerte({{"lief_nr", u"L1"_s}, {"name1", u"Baustoffe Meyer"_s}})}},
            {u"ustc"_s, {feldwerte({{"ustc_nr", u"19"_s}, {"bez", u"Regelsatz"_s}, {"prozent", 19}})}},
            {u"lage"_s, {zeile("lage_nr", u"HAUPT"_s, "Hauptlager"), zeile("lage_nr", u"NEBEN"_s, "Außenlager")}},
            {u"lort"_s,
             {feldwerte({{"lort_nr", u"R1"_s}, {"bez", u"Regal 1"_s}, {"lage_nr", u"HAUPT"_s}}),
              feldwerte({{"lort_nr", u"H2"_s}, {"bez", u"Halle 2"_s}, {"lage_nr", u"NEBEN"_s}})}},
            {u"arti"_s,
             {feldwerte({{"arti_nr", u"SAND"_s}, {"bez", u"Sand 0/2"_s}, {"text", u"gewaschen"_s},
                         {"einheit", 4}, {"artigrup_nr", u"SCHUETT"_s}, {"ustc_nr", u"19"_s}, {"lager", true},
                         {"preisfind", 1}, {"evkpreis", 2.5}, {"aufprozent", 10}, {"minbest", 5}, {"meldbest", 8},
                         {"lief_nr1", u"L1"_s}, {"bestnr1", u"M-0815"_s}, {"bestmenge1", 20}, {"eekpreis1", 1.7},
                         {"bestand", 12.5}, {"eespreis", 1.85}, {"eekdsjahr", 1.8}, {"egdsjahr", 1.79},
                         {"egdsvj", 1.6}, {"einvpreis", 1.75}, {"evkdsjahr", 2.4}, {"zudatum", QDate(2026, 3, 2)},
                         {"mgzujahr", 30}, {"ebgzujahr", 55.5}, {"abdatum", QDate(2026, 4, 1)}, {"mgabjahr", 17.5},
                         {"ebgabjahr", 42}}),
              feldwerte({{"arti_nr", u"KIES"_s}, {"bez", u"Kies 2/8"_s}})}},
            {u"artibest"_s,
             {feldwerte({{"lort_nr", u"R1"_s}, {"arti_nr", u"SAND"_s}, {"bestand", 12.5}, {"lage_nr", u"HAUPT"_s}})}},
            {u"glprog"_s, {feldwerte({{"typ", u"PROG"_s}, {"name", u"STARTI"_s}, {"byte", 100}})}},
        };
    }

    // Opens the card by name in `modus` with `toawkey`, runs `handlung` on it
    // and answers ToAwKey after it closed.
    QString oeffnen(const QString &modus, const QString &toawkey, std::function<void(starti &)> handlung)
    {
        env.set(u"stammdatenmodus"_s, modus);
        env.set(u"toawkey"_s, toawkey);
        bool gezeigt = false;
        beimDialog<starti>([&](starti &k) {
            gezeigt = true;
            handlung(k);
            if (!k.isClosed()) {
                EXPECT_TRUE(k.Verlassen());
            }
        });
        EXPECT_TRUE(vz::kl::oeffneForm(u"starti"_s));
        EXPECT_TRUE(gezeigt);
        return env.text(u"toawkey"_s);
    }

    static QString nummer(const starti &k)
    {
        const db::Cursor *c = k.hauptTabelle();
        return c && c->onRow() ? c->value(u"arti_nr"_s).toString().trimmed() : QString();
    }

    QString plaetze(const QString &arti)
    {
        auto r = programm->query(db::Query(
            u"SELECT \"lort_nr\", \"lage_nr\", \"bestand\" FROM {artibest} WHERE \"arti_nr\" = ? ORDER BY \"lort_nr\""_s,
            {arti}));
        QStringList out;
        for (const auto &z : r ? r->rows : QList<QList<QVariant>>())
            out << z.value(0).toString().trimmed() + u'/' + z.value(1).toString().trimmed() + u'/'
                       + QString::number(z.value(2).toDouble());
        return out.join(u',');
    }
};

TEST_P(Starti, EachModeOpensItsArticleAndOnlyASavedNewOrCopiedOneIsHandedBack)
{
    stammformenAnmelden();
    const struct {
        const char *modus;
        const char *toawkey;
        const char *gezeigt; // the number shown ("" for a new article)
        const char *neu;     // typed and saved as a new article ("" none)
        const char *bez;     // the name the new article starts with
        const char *zurueck; // ToAwKey afterwards
    } faelle[] = {
        {"B", "KIES      ", "KIES", "", "", ""},
        {"", "", "KIES", "", "", ""}, // the first article by number
        {"N", "", "", "schotter", "", "SCHOTTER  "},
        {"K", "SAND      ", "", "sand2", "Sand 0/2", "SAND2     "},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("mode ") + f.modus);
        interaction().clear();
        const QString zurueck = oeffnen(QString::fromLatin1(f.modus), QString::fromLatin1(f.toawkey), [&](starti &k) {
            EXPECT_EQ(k.ModusNeu, !*f.gezeigt);
            if (*f.gezeigt) {
                EXPECT_EQ(nummer(k), QString::fromLatin1(f.gezeigt));
                // a change of a stored article is saved and hands nothing back
                eintippen(k.getBez, u"Kies 2/16"_s);
                EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
                return;
            }
            EXPECT_TRUE(k.getArti_nr->isEnabled());
            EXPECT_EQ(k.getBez->wert().toString().trimmed(), QString::fromUtf8(f.bez));
            eintippen(k.getArti_nr, QString::fromLatin1(f.neu));
            if (!*f.bez)
                eintippen(k.getBez, u"Schotter"_s);
            EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
            EXPECT_FALSE(k.ModusNeu);
        });
        EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(zurueck, QString::fromLatin1(f.zurueck));
        if (*f.neu) {
            EXPECT_TRUE(gespeichert(u"arti"_s, u"arti_nr"_s, QString::fromLatin1(f.neu).toUpper()).isValid())
                << "the number is stored in upper case";
        }
    }
    EXPECT_EQ(gespeichert(u"arti"_s, u"arti_nr"_s, u"KIES"_s).toString(), u"Kies 2/16"_s);
    EXPECT_EQ(storedCount(u"arti"_s), 4);

    // an article that is not stored is named; the card opens on the first one
    interaction().clear();
    EXPECT_EQ(oeffnen(u"B"_s, u"NIX"_s, [&](starti &k) { EXPECT_EQ(nummer(k), u"KIES"_s); }), QString());
    EXPECT_EQ(boxen(), QStringList{u"Der Artikel NIX ist nicht vorhanden!"_s});
}

TEST_P(Starti, ACopyTakesWhatCanBeTypedButNeitherFiguresNorStockRows)
{
    stammformenAnmelden();
    const QString zurueck = oeffnen(u"K"_s, u"SAND"_s, [&](starti &k) {
        ASSERT_TRUE(k.ModusNeu);
        EXPECT_EQ(k.lagerplaetze().size(), 0);
        eintippen(k.getArti_nr, u"SAND-K"_s);
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
    });
    EXPECT_EQ(zurueck, u"SAND-K    "_s);
    const auto feld = [&](const char *name) {
        return gespeichert(u"arti"_s, u"arti_nr"_s, u"SAND-K"_s, QString::fromLatin1(name));
    };
    // taken over
    const std::pair<const char *, QVariant> genommen[] = {
        {"bez", u"Sand 0/2"_s}, {"text", u"gewaschen"_s}, {"einheit", 4},       {"artigrup_nr", u"SCHUETT"_s},
        {"ustc_nr", u"19"_s},   {"preisfind", 1},         {"evkpreis", 2.5},    {"aufprozent", 10},
        {"minbest", 5},         {"meldbest", 8},          {"lief_nr1", u"L1"_s}, {"bestnr1", u"M-0815"_s},
        {"bestmenge1", 20}};
    for (const auto &[name, wert] : genommen) {
        const QVariant v = feld(name);
        if (wert.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), wert.toString()) << name;
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), wert.toDouble()) << name;
    }
    EXPECT_TRUE(feld("lager").toBool());
    // every figure starts empty
    for (const QString &kennzahl : vz::lager::artikelKennzahlen()) {
        const QVariant v = feld(kennzahl.toLatin1().constData());
        EXPECT_TRUE(v.isNull() || v.toDouble() == 0) << kennzahl.toStdString() << " = " << v.toString().toStdString();
    }
    EXPECT_EQ(plaetze(u"SAND-K"_s), QString()) << "no stock row is copied";
    EXPECT_EQ(plaetze(u"SAND"_s), u"R1/HAUPT/12.5"_s);
    EXPECT_DOUBLE_EQ(gespeichert(u"arti"_s, u"arti_nr"_s, u"SAND"_s, u"bestand"_s).toDouble(), 12.5);
}

TEST_P(Starti, TheFiguresAreShownAndNeverTyped)
{
    stammformenAnmelden();
    oeffnen(u"B"_s, u"SAND"_s, [&](starti &k) {
        for (const QString &kennzahl : vz::lager::artikelKennzahlen()) {
            geteingabefeld *f = k.feld(kennzahl);
            ASSERT_NE(f, nullptr) << kennzahl.toStdString();
            EXPECT_FALSE(f->isEnabled()) << kennzahl.toStdString();
            EXPECT_EQ(f->focusPolicy(), Qt::NoFocus) << kennzahl.toStdString();
        }
        EXPECT_DOUBLE_EQ(k.feld(u"bestand"_s)->wert().toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(k.feld(u"eekpreis1"_s)->wert().toDouble(), 1.7);
        EXPECT_TRUE(k.feld(u"minbest"_s)->isEnabled());
        ASSERT_EQ(k.lagerplaetze().size(), 1);
        EXPECT_EQ(k.grdLager->item(0, 2)->text(), u"HAUPT"_s);
        EXPECT_EQ(k.grdLager->item(0, 3)->text(), u"12,50"_s);
    });
}

TEST_P(Starti, WhatTheCardRefusesIsNamedAndNothingIsStored)
{
    stammformenAnmelden();
    const struct {
        const char *fall;
        const char *nr;
        std::function<void(starti &)> eingabe;
        const char *meldung;
    } faelle[] = {
        {"a number a stored article holds", "sand", [](starti &k) { eintippen(k.getBez, u"Sand"_s); },
         "Diese Nummer ist bereits angelegt !"},
        {"no name", "NEU", [](starti &) {}, "Bitte Füllen Sie das Feld Bezeichnung aus!"},
        {"unknown group", "NEU",
         [](starti &k) {
             eintippen(k.getBez, u"Neu"_s);
             k.getArtigrup->setSchluessel(u"XX"_s);
         },
         "Die Materialgruppe XX ist nicht vorhanden!"},
        {"unknown supplier in slot 2", "NEU",
         [](starti &k) {
             eintippen(k.getBez, u"Neu"_s);
             k.getLief.at(1)->setSchluessel(u"L9"_s);
         },
         "Der Lieferant L9 ist nicht vorhanden!"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        interaction().clear();
        oeffnen(u"N"_s, QString(), [&](starti &k) {
            eintippen(k.getArti_nr, QString::fromLatin1(f.nr));
            f.eingabe(k);
            EXPECT_FALSE(k.Speichern());
            EXPECT_TRUE(k.ModusNeu) << "the card keeps the new article";
            EXPECT_EQ(k.getArti_nr->wert().toString().trimmed(), QString::fromLatin1(f.nr).toUpper());
            EXPECT_TRUE(k.Verwerfen());
        });
        EXPECT_EQ(boxen(), QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(storedCount(u"arti"_s), 2);
    }
}

TEST_P(Starti, AStoragePlaceAddedIsWrittenOnceAlsoAfterASaveThatFailedBetweenTheTables)
{
    stammformenAnmelden();
    oeffnen(u"B"_s, u"SAND"_s, [&](starti &k) {
        zeitstamm::suchschluesselZeigen(k.getLort, u"R1"_s);
        klicken(k.cmdLagerplatz);
        EXPECT_EQ(boxen(), QStringList{u"Der Lagerort R1 ist bei diesem Artikel bereits eingetragen!"_s});
        zeitstamm::suchschluesselZeigen(k.getLort, u"H2"_s);
        klicken(k.cmdLagerplatz);
        ASSERT_EQ(k.lagerplaetze().size(), 2);
        EXPECT_EQ(k.grdLager->item(1, 2)->text(), u"NEBEN"_s) << "the place's store";
        eintippen(k.getBez, u"Sand 0/2 gewaschen"_s);

        // the stock row is refused after the article was written: a row of
        // the same place and article appears inside the save's level
        bool einmal = true;
        db::setTestHook([&](const char *p) {
            if (qstrcmp(p, "tableUpdate.aliasWritten") == 0 && einmal) {
                einmal = false;
                EXPECT_TRUE(programm->query(db::Query(u"INSERT INTO {artibest} (\"lort_nr\", \"arti_nr\", "
                                                      "\"bestand\", \"lage_nr\") VALUES ('H2', 'SAND', 0, 'NEBEN')"_s)));
            }
        });
        interaction().clear();
        EXPECT_FALSE(k.Speichern());
        db::setTestHook({});
        EXPECT_FALSE(einmal) << "the hook ran after the first table";
        EXPECT_EQ(boxen().size(), 1);
        EXPECT_EQ(plaetze(u"SAND"_s), u"R1/HAUPT/12.5"_s) << "nothing of the save stays";
        EXPECT_EQ(gespeichert(u"arti"_s, u"arti_nr"_s, u"SAND"_s).toString(), u"Sand 0/2"_s);
        EXPECT_EQ(k.lagerplaetze().size(), 2) << "the card keeps the place";

        interaction().clear();
        EXPECT_TRUE(k.Speichern()) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(plaetze(u"SAND"_s), u"H2/NEBEN/0,R1/HAUPT/12.5"_s) << "written once";
        EXPECT_EQ(gespeichert(u"arti"_s, u"arti_nr"_s, u"SAND"_s).toString(), u"Sand 0/2 gewaschen"_s);
        EXPECT_DOUBLE_EQ(gespeichert(u"arti"_s, u"arti_nr"_s, u"SAND"_s, u"bestand"_s).toDouble(), 12.5);
        ASSERT_EQ(k.lagerplaetze().size(), 2);
        EXPECT_FALSE(k.lagerplaetze().at(0).neu);
    });
}

TEST_P(Starti, WithTheReadRightNothingIsAddedChangedOrDeleted)
{
    stammformenAnmelden();
    QString rechte(254, u'2');
    rechte[99] = u'1';
    env.set(u"rechteprog"_s, rechte);
    // a new article is not begun: "N" shows the first article, "K" the one to copy
    for (const auto &[modus, gezeigt] : {std::pair{"N", "KIES"}, std::pair{"K", "SAND"}, std::pair{"B", "SAND"}}) {
        SCOPED_TRACE(modus);
        const QString zurueck = oeffnen(QString::fromLatin1(modus), u"SAND"_s, [&](starti &k) {
            EXPECT_EQ(k.nStatus, 1);
            EXPECT_FALSE(k.ModusNeu);
            EXPECT_EQ(nummer(k), QString::fromLatin1(gezeigt));
            EXPECT_FALSE(k.Neu());
            EXPECT_FALSE(k.cmdLagerplatz->isEnabled());
            const auto vorher = k.lagerplaetze().size();
            zeitstamm::suchschluesselZeigen(k.getLort, u"H2"_s);
            k.lagerplatzHinzufuegen();
            EXPECT_EQ(k.lagerplaetze().size(), vorher);
            interaction().answer(Answer::Yes);
            EXPECT_FALSE(k.Loeschen());
        });
        EXPECT_EQ(zurueck, QString());
    }
    EXPECT_EQ(storedCount(u"arti"_s), 2);
    EXPECT_EQ(plaetze(u"SAND"_s), u"R1/HAUPT/12.5"_s);
}

TEST_P(Starti, AnArticleIsNotDeletedWhileRowsNameIt)
{
    stammformenAnmelden();
    const struct {
        const char *tabelle;
        const char *felder; // besides arti_nr
        const char *werte;
        const char *ort;
    } faelle[] = {
        {"artibest", "\"lort_nr\", \"bestand\"", "'R1', 0", "Lagerbestände"},
        {"liefbewe", "\"liefkopf_nr\", \"posnr\"", "2026000002, 1", "Lagerbelege"},
        {"bestbewe", "\"best_nr\", \"posnr\"", "1, 1", "Bestellungen"},
        {"auftarti", "\"auft_nr\", \"disp_nr\", \"lfd_nr\"", "'A1', 1, 1", "Materialbuchungen"},
        {"auftplar", "\"auft_nr\", \"plan_nr\", \"posnr\"", "'A1', 1, 1", "Planungsmaterial"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        ASSERT_TRUE(programm->execute(db::Query(QStringLiteral("INSERT INTO {%1} (\"arti_nr\", %2) VALUES ('KIES', %3)")
                                                    .arg(QLatin1String(f.tabelle), QLatin1String(f.felder),
                                                         QLatin1String(f.werte)))));
        interaction().clear();
        oeffnen(u"B"_s, u"KIES"_s, [&](starti &k) {
            interaction().answer(Answer::Yes);
            EXPECT_FALSE(k.Loeschen());
            EXPECT_EQ(nummer(k), u"KIES"_s);
        });
        EXPECT_EQ(boxen(), QStringList{u"Artikel bereits zugeordnet bei\r\r"_s + QString::fromUtf8(f.ort)
                                       + u"\r\rDer Löschvorgang wird abgebrochen!"_s});
        EXPECT_TRUE(gespeichert(u"arti"_s, u"arti_nr"_s, u"KIES"_s).isValid());
        ASSERT_TRUE(programm->execute(db::Query(
            QStringLiteral("DELETE FROM {%1} WHERE \"arti_nr\" = 'KIES'").arg(QLatin1String(f.tabelle)))));
    }
    // a line stored elsewhere while the question is open keeps the article
    interaction().clear();
    vz::ui::setBeforeShowHook([&](const vz::ui::MessageBox &box) {
        if (box.text.startsWith(u"Wollen Sie diesen Datensatz"_s)) {
            EXPECT_TRUE(programm->execute(db::Query(
                u"INSERT INTO {liefbewe} (\"liefkopf_nr\", \"posnr\", \"arti_nr\") VALUES (2026000003, 1, 'KIES')"_s)));
        }
    });
    oeffnen(u"B"_s, u"KIES"_s, [&](starti &k) {
        interaction().answer(Answer::Yes);
        EXPECT_FALSE(k.Loeschen());
        EXPECT_EQ(nummer(k), u"KIES"_s);
    });
    db::installTransactionBoxGuard([](const vz::ui::MessageBox &box) {
        ADD_FAILURE() << "box shown while a transaction level is open: " << box.text.toStdString();
    });
    EXPECT_EQ(boxen().value(1),
              u"Artikel bereits zugeordnet bei\r\rLagerbelege\r\rDer Löschvorgang wird abgebrochen!"_s);
    EXPECT_TRUE(gespeichert(u"arti"_s, u"arti_nr"_s, u"KIES"_s).isValid());
    ASSERT_TRUE(programm->execute(db::Query(u"DELETE FROM {liefbewe} WHERE \"arti_nr\" = 'KIES'"_s)));

    // named by nothing: deleted after the question
    interaction().clear();
    oeffnen(u"B"_s, u"KIES"_s, [&](starti &k) {
        interaction().answer(Answer::Yes);
        EXPECT_TRUE(k.Loeschen());
    });
    EXPECT_FALSE(gespeichert(u"arti"_s, u"arti_nr"_s, u"KIES"_s).isValid());
    EXPECT_TRUE(gespeichert(u"arti"_s, u"arti_nr"_s, u"SAND"_s).isValid());
}

TEST_P(Starti, TheStockFlyoutsMaterialEntryOpensTheCard)
{
    stammformenAnmelden();
    startmaskeFlyoutsAnmelden();
    EXPECT_EQ(eintragOeffnet("startmaske_lager", "labMaterial"), u"starti"_s);
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Starti, ::testing::Values(db::Engine::Sqlite, db::Engine::Postgres), engineName);

} // namespace
