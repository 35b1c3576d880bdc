// The delivery-note card veartilire on both engines, opened by the overview
// veartilireue in its session: a new document's header written at once and
// deleted when discarded, the save booking the lines into stock and handing
// the number back, a refused save keeping the entries, and the documents the
// card only shows (frozen, integrated, cancelled, read-only rights).

#include "forms/lager/veartilire.h"
#include "forms/lager/veartilireue.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/query.h"
#include "klassen/projekt/startdienste.h"
#include "tests/support/formdatentest.h"

#include <QTableWidget>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::ui::Answer;

namespace {

constexpr qint64 J = 2026000000;

vz::db::RowValues kopf(qint64 nr, vz::db::RowValues mehr = {})
{
    mehr.insert(u"liefkopf_nr"_s, nr);
    if (!mehr.contains(u"art"_s))
        mehr.insert(u"art"_s, 1);
    mehr.insert(u"lief_nr"_s, u"L1"_s);
    mehr.insert(u"buchdatum"_s, QDate(2026, 3, 2));
    return mehr;
}

class Veartilire : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"VEARTILIRE"_s}, {u"byte"_s, m_recht}}}});
        out.append({u"info"_s, {{{u"liefkopf_nr"_s, 0}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}}}});
        out.append({u"lort"_s, {{{u"lort_nr"_s, u"R1"_s}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        out.append({u"arti"_s, {{{u"arti_nr"_s, u"SAND"_s}, {u"bez"_s, u"Sand"_s}}}});
        out.append({u"artibest"_s,
                    {{{u"lort_nr"_s, u"R1"_s}, {u"arti_nr"_s, u"SAND"_s}, {u"bestand"_s, 5}, {u"lage_nr"_s, u"HAUPT"_s}}}});
        out.append({u"liefkopf"_s,
                    {kopf(J + 2, {{u"lsnr"_s, u"LS1"_s}, {u"egesamtbg"_s, 10.0}}),
                     kopf(J + 5, {{u"lsnr"_s, u"LS3"_s}, {u"stornonr"_s, J + 6}}),
                     kopf(J + 6, {{u"lsnr"_s, u"LS3"_s}, {u"stornonr"_s, J + 5}, {u"storno"_s, true}}),
                     kopf(J + 8, {{u"lsnr"_s, u"LS8"_s}, {u"stap_nr"_s, u"ST1"_s}})}});
        out.append({u"liefbewe"_s, {{{u"liefkopf_nr"_s, J + 2}, {u"posnr"_s, 1}, {u"arti_nr"_s, u"SAND"_s},
                                     {u"lort_nr"_s, u"R1"_s}, {u"menge"_s, 1}, {u"epreis"_s, 10.0},
                                     {u"eendpreis"_s, 10.0}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(u"aktujahr"_s, QDate(2026, 12, 31));
        env.set(u"archivvorg"_s, QString());
        env.set(u"archivdokartid"_s, QString());
        // the real card, opened by the overview; `handeln` plays the user
        vz::kl::formAnmelden(u"veartilire"_s, [this](const QVariantList &args) {
            veartilire karte(args);
            geoeffnet = oeffnen(karte);
            if (geoeffnet && handeln)
                handeln(karte);
            if (karte.isVisible())
                karte.Verlassen();
        });
    }
    void TearDown() override
    {
        vz::kl::formAnmelden(u"veartilire"_s, {});
        FormDatenTest::TearDown();
    }
    QList<QVariant> spalte(const QString &sql, const QList<QVariant> &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        QList<QVariant> out;
        if (r)
            for (const auto &z : r->rows)
                out << z.value(0);
        return out;
    }
    double bestand()
    {
        return spalte(u"SELECT \"bestand\" FROM {artibest} WHERE \"arti_nr\" = 'SAND' AND \"lort_nr\" = 'R1'"_s)
            .value(0)
            .toDouble();
    }
    static void zeileTippen(veartilire &k, const QStringList &werte)
    {
        klicken(k.butZeile);
        const int z = k.getgrid1->rowCount() - 1;
        const int spalten[] = {veartilire::SArtikel, veartilire::SLort, veartilire::SMenge, veartilire::SPreis};
        for (int i = 0; i < werte.size(); ++i)
            k.getgrid1->item(z, spalten[i])->setText(werte.at(i));
    }
    // Opens the card on document `nr` as "Bearbeiten" of the overview does.
    void bearbeiten(veartilireue &u, qint64 nr)
    {
        for (int i = 0; i < u.oleListbox->ListCount(); ++i) {
            if (u.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr)
                u.oleListbox->setListIndex(i);
        }
        u.bearbeiten();
    }

    int m_recht = 1;
    bool geoeffnet = false;
    std::function<void(veartilire &)> handeln;
};

TEST_P(Veartilire, NeuerBelegKopfSofortVerwerfenLoeschtIhnSpeichernBucht)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    qint64 nr = 0;
    handeln = [&](veartilire &k) {
        EXPECT_EQ(k.windowTitle(), u"Lieferschein"_s);
        EXPECT_TRUE(k.istNeu());
        nr = k.nummer();
        EXPECT_EQ(spalte(u"SELECT \"art\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}), QList<QVariant>{1})
            << "the header is seen by every workstation at once";
        interaction().answer(Answer::No);
    };
    u.neu(QString());
    ASSERT_TRUE(geoeffnet);
    EXPECT_EQ(nr, J + 9) << "the year's next number";
    EXPECT_TRUE(spalte(u"SELECT \"art\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).isEmpty());
    EXPECT_EQ(boxen(), QStringList{u"Wollen Sie die geänderten Daten speichern ?"_s});
    interaction().clear();

    // saved: lines, stock and the number handed back to the overview's list
    handeln = [&](veartilire &k) {
        nr = k.nummer();
        k.getLsnr->setText(u"LS-NEU"_s);
        zeileTippen(k, {u"SAND"_s, u"R1"_s, u"3"_s, u"2,5"_s});
        zeileTippen(k, {u"SAND"_s, u"R1"_s, u"0"_s, u"4"_s}); // value only
        klicken(k.butSpeichern);
        EXPECT_FALSE(k.isVisible()) << boxen().join(u" | "_s).toStdString();
    };
    u.neu(QString());
    EXPECT_EQ(spalte(u"SELECT \"lsnr\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).value(0).toString().trimmed(),
              u"LS-NEU"_s);
    EXPECT_EQ(spalte(u"SELECT \"menge\" FROM {liefbewe} WHERE \"liefkopf_nr\" = ? ORDER BY \"posnr\""_s, {nr}),
              (QList<QVariant>{3.0, 0.0}));
    EXPECT_DOUBLE_EQ(bestand(), 8.0);
    EXPECT_DOUBLE_EQ(spalte(u"SELECT \"egesamtbg\" FROM {liefkopf} WHERE \"liefkopf_nr\" = ?"_s, {nr}).value(0).toDouble(),
                     11.5);
    bool gelistet = false;
    for (int i = 0; i < u.oleListbox->ListCount(); ++i)
        gelistet |= u.oleListbox->CellText(i, veartilireue::SNummer).trimmed().toLongLong() == nr;
    EXPECT_TRUE(gelistet) << "the overview lists the number the card handed back";
    EXPECT_TRUE(boxen().isEmpty()) << boxen().join(u" | "_s).toStdString();
    u.Verlassen();
}

TEST_P(Veartilire, VerweigertesSpeichernBehaeltDieEingaben)
{
    veartilireue u;
    ASSERT_TRUE(oeffnen(u));
    handeln = [&](veartilire &k) {
        zeileTippen(k, {u"SAND"_s, u"R1"_s, u"2"_s, u"1"_s});
        // integrated meanwhile by another workstation
        ASSERT_TRUE(programm->execute(vz::db::Query(
                                          u"UPDATE {liefkopf} SET \"stap_nr\" = 'X' WHERE \"liefkopf_nr\" = ?"_s, {J + 2}))
                        .ok());
        klicken(k.butSpeichern);
        EXPECT_TRUE(k.isVisible()) << "the form stays";
        EXPECT_EQ(boxen().size(), 1) << boxen().join(u" | "_s).toStdString();
        EXPECT_EQ(k.getgrid1->rowCount(), 2) << "the typed line is kept";
        EXPECT_EQ(k.getgrid1->item(1, veartilire::SMenge)->text(), u"2"_s);
        interaction().answer(Answer::No);
    };
    bearbeiten(u, J + 2);
    ASSERT_TRUE(geoeffnet);
    EXPECT_DOUBLE_EQ(bestand(), 5.0) << "nothing booked";
    EXPECT_EQ(spalte(u"SELECT COUNT(*) FROM {liefbewe} WHERE \"liefkopf_nr\" = ?"_s, {J + 2}).value(0).toInt(), 1);
    u.Verlassen();
}

TEST_P(Veartilire, NurAnsehen)
{
    // a closing inventory above every delivery note freezes them all
    struct Fall {
        qint64 nr;
        bool abschluss;
        bool nurLesen;
    };
    const Fall faelle[] = {{J + 2, false, false}, {J + 5, false, true}, {J + 6, false, true},
                           {J + 8, false, true},  {J + 2, true, true}};
    for (const Fall &fall : faelle) {
        if (fall.abschluss) {
            ASSERT_TRUE(programm
                            ->execute(vz::db::Query(
                                u"INSERT INTO {liefkopf} (\"liefkopf_nr\", \"art\", \"abinve\") VALUES (?, 4, ?)"_s,
                                {J + 20, true}))
                            .ok());
        }
        veartilireue u;
        ASSERT_TRUE(oeffnen(u));
        if (u.getchkStorno->wert().toBool() != (fall.nr == J + 5 || fall.nr == J + 6))
            klicken(u.getchkStorno); // cancelled pairs are listed when shown
        std::optional<bool> gesehen;
        qint64 offen = 0;
        handeln = [&](veartilire &k) {
            gesehen = k.nurLesen();
            offen = k.nummer();
            EXPECT_EQ(k.butSpeichern->isEnabled(), !k.nurLesen());
            EXPECT_EQ(k.getLsnr->isReadOnly(), k.nurLesen());
        };
        bearbeiten(u, fall.nr);
        EXPECT_EQ(offen, fall.nr);
        EXPECT_EQ(gesehen, fall.nurLesen) << fall.nr - J << " " << fall.abschluss;
        interaction().clear();
        u.Verlassen();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Veartilire, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);

} // namespace
