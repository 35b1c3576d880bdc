// The price-request dialog veaddlief on both engines, in the purchase-order
// list's tables: the list (own supplier first, suppliers of `versand` no
// longer stored dropped), adding and removing, "Weiter" storing `versand` and
// answering "DRUCK" only after its commit, "Abbrechen", a missing order, and
// at installation 106 the archive process with one document per supplier.

#include "forms/lager/stbestue.h"
#include "forms/lager/veaddlief.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/query.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/support/formdatentest.h"

#include <functional>
#include <memory>

using namespace vz::test;
using namespace Qt::StringLiterals;

namespace {

class Veaddlief : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "glrepo", "glregr", "info", "liefkopf", "liefbewe", "lief", "ustc", "lort", "arti", "artibest",
             "auftkopf", "auftdisp", "auftarti", "hhst", "sako", "kost", "bestkopf", "bestbewe", "teba", "dmsvorg",
             "dmsdoks"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        QList<vz::db::SeedRows> out;
        out.append({u"info"_s, {{{u"plz"_s, m_plz}}}});
        out.append({u"glprog"_s, {{{u"typ"_s, u"PROG"_s}, {u"name"_s, u"STBESTUE"_s}, {u"byte"_s, 1}}}});
        out.append({u"lief"_s, {{{u"lief_nr"_s, u"L1"_s}, {u"name1"_s, u"Baustoffe"_s}, {u"name2"_s, u"Krämer"_s}},
                                {{u"lief_nr"_s, u"L2"_s}, {u"name1"_s, u"Schrauben"_s}},
                                {{u"lief_nr"_s, u"L3"_s}, {u"name1"_s, u"Holz"_s}, {u"name2"_s, u"Meier"_s}}}});
        out.append({u"bestkopf"_s,
                    {{{u"best_nr"_s, 1}, {u"lief_nr"_s, u"L1"_s}, {u"datum"_s, QDate(2026, 3, 2)},
                      {u"versand"_s, u"L2\r\nL9\r\n"_s}},
                     {{u"best_nr"_s, 2}, {u"lief_nr"_s, u"L9"_s}, {u"datum"_s, QDate(2026, 3, 3)},
                      {u"versand"_s, u"L3\r"_s}}}});
        return out;
    }
    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (m_plz == 106)
            env.set(u"plz"_s, u"106"_s);
        liste = std::make_unique<stbestue>();
        ASSERT_TRUE(oeffnen(*liste));
    }
    void TearDown() override
    {
        if (liste)
            liste->Verlassen();
        liste.reset();
        FormDatenTest::TearDown();
    }
    std::unique_ptr<veaddlief> dialog(qint64 nr, bool offen = true)
    {
        auto f = std::make_unique<veaddlief>(QVariantList{nr});
        EXPECT_EQ(oeffnen(*f), offen);
        return f;
    }
    static QStringList zeilen(const veaddlief &f)
    {
        QStringList out;
        for (int i = 0; i < f.oleListbox->ListCount(); ++i)
            out << f.oleListbox->CellText(i, veaddlief::SNummer).trimmed() + u' '
                       + f.oleListbox->CellText(i, veaddlief::SName).trimmed();
        return out;
    }
    QVariant wert(const QString &sql, const QList<QVariant> &werte = {})
    {
        auto r = programm->query(vz::db::Query(sql, werte));
        EXPECT_TRUE(r.ok());
        return r && !r->rows.isEmpty() ? r->rows.front().value(0) : QVariant();
    }
    QString versand(qint64 nr)
    {
        return wert(u"SELECT \"versand\" FROM {bestkopf} WHERE \"best_nr\" = ?"_s, {nr}).toString();
    }

    int m_plz = 99;
    std::unique_ptr<stbestue> liste;
};

// The list and its edits, then "Weiter": versand holds the further suppliers
// in list order, the order's own left out; a line naming a supplier no longer
// stored is dropped.
TEST_P(Veaddlief, ListeBearbeitenUndWeiter)
{
    auto f = dialog(1);
    EXPECT_EQ(f->windowTitle(), u"Lieferanten für Preisanfrage "_s);
    EXPECT_EQ(f->labTitel->caption(), u"Best. Nr.:       1"_s);
    EXPECT_EQ(zeilen(*f), (QStringList{u"L1 Baustoffe,Krämer"_s, u"L2 Schrauben,"_s}));
    for (const char *nr : {"L3", "L1", "L3", "L8"}) // the own supplier, a second L3 and an unknown one add nothing
        f->lieferantHinzufuegen(QString::fromLatin1(nr));
    EXPECT_EQ(zeilen(*f), (QStringList{u"L1 Baustoffe,Krämer"_s, u"L2 Schrauben,"_s, u"L3 Holz Meier"_s}));

    f->oleListbox->setListIndex(-1);
    interaction().clear();
    f->loeschen();
    EXPECT_EQ(boxen(), QStringList{u"Sie haben keinen Eintrag markiert !"_s});
    f->oleListbox->setListIndex(2);
    f->loeschen();
    EXPECT_EQ(f->oleListbox->ListIndex(), 1) << "removing the last row marks the new last one";
    f->lieferantHinzufuegen(u"L3"_s);
    f->oleListbox->setListIndex(1);
    f->loeschen();
    EXPECT_EQ(f->oleListbox->ListIndex(), 1) << "the row taking its place is marked";
    EXPECT_EQ(zeilen(*f).value(1), u"L3 Holz Meier"_s);

    env.set(u"toawkey"_s, u"x"_s);
    ASSERT_TRUE(f->weiter());
    EXPECT_EQ(versand(1), u"L3\r"_s);
    EXPECT_EQ(env.text(u"toawkey"_s), u"DRUCK"_s);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM {dmsvorg}"_s).toInt(), 0) << "no archive outside installation 106";
}

// "Abbrechen" after edits stores nothing and answers ""; an order whose own
// supplier is gone starts with the further ones and "Weiter" keeps them; an
// order not stored does not open the dialog.
TEST_P(Veaddlief, AbbrechenFehlenderLieferantUndFehlenderBestellschein)
{
    {
        auto f = dialog(1);
        f->alleLoeschen();
        f->lieferantHinzufuegen(u"L3"_s);
        env.set(u"toawkey"_s, u"x"_s);
        klicken(f->cmdAbbrechen);
        EXPECT_EQ(env.text(u"toawkey"_s), QString());
        EXPECT_EQ(versand(1), u"L2\r\nL9\r\n"_s);
    }
    {
        auto f = dialog(2);
        EXPECT_EQ(zeilen(*f), QStringList{u"L3 Holz,Meier"_s});
        ASSERT_TRUE(f->weiter());
        EXPECT_EQ(versand(2), u"L3\r"_s);
    }
    interaction().clear();
    auto f = dialog(7, false);
    EXPECT_EQ(boxen(), QStringList{u"000007Bestellschein kann nicht gelesen werden!"_s});
}

// A save that fails (the order deleted meanwhile) answers "" and keeps the
// dialog with its list.
TEST_P(Veaddlief, FehlschlagAntwortetNichtDruck)
{
    auto f = dialog(1);
    f->lieferantHinzufuegen(u"L3"_s);
    ASSERT_TRUE(programm->execute(vz::db::Query(u"DELETE FROM {bestkopf} WHERE \"best_nr\" = 1"_s)).ok());
    env.set(u"toawkey"_s, u"DRUCK"_s);
    interaction().clear();
    EXPECT_FALSE(f->weiter());
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_EQ(boxen(), QStringList{u"Der Bestellschein 1 ist nicht mehr vorhanden; die Preisanfrage wurde nicht "
                                   "gespeichert."_s});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(zeilen(*f).size(), 3);
    klicken(f->cmdAbbrechen);
}

// The list's read-only right: the list is shown, "Weiter" and "Löschen" are
// off and nothing is stored.
TEST_P(Veaddlief, LeserechtSpeichertNichts)
{
    env.set(u"rechteprog"_s, QString(254, u'1'));
    auto f = dialog(1);
    EXPECT_EQ(zeilen(*f).size(), 2);
    EXPECT_FALSE(f->cmdWeiter->isEnabled());
    EXPECT_FALSE(f->cmdLoeschen->isEnabled());
    EXPECT_FALSE(f->weiter());
    EXPECT_EQ(versand(1), u"L2\r\nL9\r\n"_s);
    klicken(f->cmdAbbrechen);
}

class VeaddliefArchiv : public Veaddlief {
protected:
    VeaddliefArchiv() { m_plz = 106; }
    // "adrs_nr adressat" of the order's price-request documents, by key.
    QStringList dokumente()
    {
        QStringList out;
        auto r = programm->query(vz::db::Query(
            u"SELECT d.\"adrs_nr\", d.\"adressat\", d.\"doktyp\", d.\"dokart\", d.\"betreff\" FROM {dmsdoks} d, "
            "{bestkopf} k WHERE d.\"fk_vorg\" = k.\"vorg_nr\" AND k.\"best_nr\" = 1 ORDER BY d.\"pk_vodoks\""_s));
        EXPECT_TRUE(r.ok());
        if (r)
            for (const auto &z : r->rows) {
                EXPECT_EQ(z.value(2).toString().trimmed() + u'/' + z.value(3).toString().trimmed() + u'/'
                              + z.value(4).toString().trimmed(),
                          u"BA/Preisanfrage/Betreff Preisanfrage"_s);
                out << z.value(0).toString().trimmed() + u' ' + z.value(1).toString().trimmed();
            }
        return out;
    }
};

// The first "Weiter" creates the order's process and a document per supplier
// (the further ones first, then the own); a second registers only the
// supplier added since.
TEST_P(VeaddliefArchiv, VorgangUndEinDokumentJeLieferant)
{
    {
        auto f = dialog(1);
        EXPECT_EQ(env.text(u"archivvorg"_s), u"      0"_s);
        ASSERT_TRUE(f->weiter());
    }
    const qint64 vorg = wert(u"SELECT \"vorg_nr\" FROM {bestkopf} WHERE \"best_nr\" = 1"_s).toLongLong();
    EXPECT_GT(vorg, 0);
    EXPECT_EQ(wert(u"SELECT \"bez\" FROM {dmsvorg} WHERE \"pk_vorg\" = ?"_s, {vorg}).toString().trimmed(),
              u"Lager Vazido - Preisanfrage"_s);
    EXPECT_EQ(env.text(u"archivvorg"_s), QString::number(vorg).rightJustified(7));
    EXPECT_EQ(dokumente(), (QStringList{u"L2 Schrauben,"_s, u"L1 Baustoffe,Krämer"_s}));

    auto f = dialog(1);
    EXPECT_EQ(f->labTitel->caption(), u"Best. Nr.:       1 \\ "_s + QString::number(vorg).rightJustified(7));
    f->lieferantHinzufuegen(u"L3"_s);
    ASSERT_TRUE(f->weiter());
    EXPECT_EQ(dokumente(), (QStringList{u"L2 Schrauben,"_s, u"L1 Baustoffe,Krämer"_s, u"L3 Holz Meier"_s}));
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM {dmsvorg}"_s).toInt(), 1) << "one process for the order";
}

// A document that cannot be written leaves nothing of the save: versand, the
// process and vorg_nr stay as they were, the answer is "" and the dialog
// stays; the retry after the fault is gone writes once.
TEST_P(VeaddliefArchiv, FehlschlagBeimDokumentSchreibtNichts)
{
    // a trigger refusing every document (on PostgreSQL its function lives
    // beside the schemas of other tests: a name of its own, dropped at the end)
    const bool pg = GetParam() == vz::db::Engine::Postgres;
    QStringList sql;
    if (pg) {
        sql << u"CREATE OR REPLACE FUNCTION veaddlief_nein() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
               "EXCEPTION 'abgewiesen'; END $$"_s
            << u"CREATE TRIGGER nein BEFORE INSERT ON {dmsdoks} FOR EACH ROW EXECUTE FUNCTION veaddlief_nein()"_s;
    } else {
        sql << u"CREATE TRIGGER nein BEFORE INSERT ON {dmsdoks} BEGIN SELECT RAISE(ABORT, 'abgewiesen'); END"_s;
    }
    const auto weg = [this, pg] {
        EXPECT_TRUE(programm->execute(vz::db::Query(u"DROP TRIGGER IF EXISTS nein"_s + (pg ? u" ON {dmsdoks}"_s : QString())))
                        .ok());
        if (pg) {
            EXPECT_TRUE(programm->execute(vz::db::Query(u"DROP FUNCTION IF EXISTS veaddlief_nein()"_s)).ok());
        }
    };
    struct Wegraeumen {
        std::function<void()> f;
        ~Wegraeumen() { f(); }
    } wegraeumen{weg};
    for (const QString &q : sql)
        ASSERT_TRUE(programm->execute(vz::db::Query(q)).ok()) << q.toStdString();
    auto f = dialog(1);
    f->lieferantHinzufuegen(u"L3"_s);
    env.set(u"toawkey"_s, u"DRUCK"_s);
    EXPECT_FALSE(f->weiter());
    EXPECT_EQ(env.text(u"toawkey"_s), QString());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(versand(1), u"L2\r\nL9\r\n"_s);
    EXPECT_EQ(wert(u"SELECT \"vorg_nr\" FROM {bestkopf} WHERE \"best_nr\" = 1"_s).toInt(), 0);
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM {dmsvorg}"_s).toInt(), 0);

    weg();
    ASSERT_TRUE(f->weiter());
    EXPECT_EQ(versand(1), u"L2\rL3\r"_s);
    EXPECT_EQ(dokumente().size(), 3);
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM {dmsvorg}"_s).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Veaddlief, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         engineName);
INSTANTIATE_TEST_SUITE_P(Engines, VeaddliefArchiv,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), engineName);

} // namespace
