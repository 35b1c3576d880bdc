// The commands of the mobile batch correction form (mobstapbe newer,
// vemokomob older) over its working cursors, on both engines, each case for
// both generations: the check over all rows, saving and booking with the
// refusal of a batch booked meanwhile, paging over booked and deleted heads,
// restoring the batch as it arrived, surcharges of open and booked batches,
// and adding and deleting lines, staff, teams, vehicles and material.

#include "tests/programs/buchregeltest.h"

#include "platform/core/cp1252.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/stapelbefehle.h"
#include "programs/umgebung/umgebung.h"

#include <QFile>
#include <QRegularExpression>

using namespace vz::db;
using namespace vz::stap;
using vz::test::R;

namespace {

const QDate kTag(2026, 3, 16);

const char *name(Generation g)
{
    return g == Generation::Aelter ? "vemokomob (older)" : "mobstapbe (newer)";
}

// Batch 1 is the newer form's, batch 2 the older one's.
qint64 stapelVon(Generation g)
{
    return g == Generation::Aelter ? 2 : 1;
}

QDateTime um(int stunde)
{
    return QDateTime(kTag, QTime(stunde, 0));
}

const Generation kBeide[] = {Generation::Neuer, Generation::Aelter};

bool ja(const Result<bool> &r)
{
    return r.ok() && *r;
}
bool nein(const Result<bool> &r)
{
    return r.ok() && !*r;
}

class Stapelbefehle : public vz::test::BuchRegelTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = vz::test::dictionaryTables(
            {"zkto", "zktosumm", "ztag", "zpau", "zras", "zson", "zkal", "zmod", "zmodtage", "rtag", "zpla", "pers",
             "zeitwert", "zeitperi", "info", "zeit", "zeitstem", "zkar", "purl", "lobe", "aart", "auftdisp", "auftpers",
             "auftfuma", "auftarti", "auftrech", "fumakost", "auftkopf", "auftplan", "auft", "arti", "artibest", "artieinh",
             "fuma", "fumavesa", "obje", "kost", "strasse", "ortsteil", "tepe", "tepekopf", "mob_scan", "mob_disp",
             "mob_zeit", "mob_pers", "mob_fuma", "mob_arti", "mob_disp_korr", "mob_pers_korr", "mob_fuma_korr",
             "mob_arti_korr", "mob_zeit_korr", "mob_stapel_korr"});
        return text.constData();
    }
    void SetUp() override
    {
        BuchRegelTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        env.set(QStringLiteral("mwst"), QStringLiteral("19"));
        env.set(QStringLiteral("kost"), QStringLiteral("0"));
        env.set(QStringLiteral("rechtefunk"), QStringLiteral("*"));
        env.set(QStringLiteral("user_nr"), QStringLiteral("U7"));
        env.set(QStringLiteral("mobil_dmyauft_nr"), QString());
        env.set(QStringLiteral("zkto_fehl"), QStringLiteral("FEHL"));
        env.set(QStringLiteral("zkto_mehr"), QStringLiteral("MEHR"));
        zeilen("info", {R({{"pvondat", QDate(2026, 1, 1)}})});
        zeilen("pers", {R({{"pers_nr", "P1"}, {"name1", "Adler"}, {"name2", "Anna"}}),
                        R({{"pers_nr", "P2"}, {"name1", "Berg"}, {"name2", "Bernd"}}),
                        R({{"pers_nr", "P3"}, {"name1", "Cordes"}, {"name2", "Clara"}})});
        zeilen("lobe", {R({{"typ", 1}, {"pers_nr", "P1"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 40.0}}),
                        R({{"typ", 1}, {"pers_nr", "P2"}, {"giltab", QDate(2020, 1, 1)}, {"ewert", 30.0}})});
        zeilen("aart", {R({{"aart_nr", "T1"}, {"bez", "Reinigen"}})});
        zeilen("kost", {R({{"kost_nr", "K1"}, {"bez", "Straßen"}})});
        zeilen("auftkopf", {R({{"auft_nr", "A1"}, {"status", 2}, {"wiesatz", 1}, {"text", "Straßenreinigung"},
                               {"aart_nr", "T1"}, {"kost_nr", "K1"}, {"firm_nr", "W1"}})});
        zeilen("fuma", {R({{"satzart", "F"}, {"fuma_nr", "LKW1"}, {"bez1", "Kipper"}})});
        zeilen("fumavesa", {vz::test::fahrzeugsaetze("LKW1", QDate(2020, 1, 1))});
        zeilen("artieinh", {R({{"artieinh_nr", 1}, {"bez", "Stk"}})});
        zeilen("tepekopf", {R({{"team_nr", "TEAM1"}, {"bez", "Kolonne"}})});
        zeilen("tepe", {R({{"team_nr", "TEAM1"}, {"pers_nr", "P3"}}), R({{"team_nr", "TEAM1"}, {"pers_nr", "P1"}}),
                        R({{"team_nr", "TEAM2"}, {"pers_nr", "P2"}})});
        // heads: 1 newer and 2 older open; 3 open, 4 booked, 5 corrected, 6 of another works
        QList<RowValues> koepfe;
        const struct {
            int nr;
            const char *status, *firm;
        } k[] = {{1, "K", "W1"}, {2, "K", "W1"}, {3, "K", "W1"}, {4, "B", "W1"}, {5, "C", "W1"}, {6, "K", "W2"}};
        for (const auto &x : k)
            koepfe.append(R({{"stapel", x.nr}, {"bez", "16.03.2026 - Gerät 1"}, {"dispdat", kTag}, {"unit_nr", "G1"},
                             {"username", "mueller"}, {"pers_nr", "P1"}, {"status", x.status}, {"firm_nr", x.firm}}));
        zeilen("mob_scan", koepfe);
        regeltabellenOeffnen();
        QFile::remove(logdatei());
    }

    QString logdatei() const { return folder().folder() + QStringLiteral("/log_mobkorr.bin"); }
    QStringList logbuch() const
    {
        QFile f(logdatei());
        QStringList out;
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QByteArray all = f.readAll();
        static const QRegularExpression kopf(QStringLiteral("^.*?\\d\\d:\\d\\d \\d\\d\\.\\d\\d\\.\\d{4} "));
        for (qsizetype i = 0; i + 252 <= all.size(); i += 252)
            out.append(vz::fromCp1252(all.mid(i, 250)).remove(kopf).trimmed());
        return out;
    }

    Cursor &cur(QLatin1StringView alias) { return *sitzung->cursor(QString(alias)); }

    // The working cursors of batch `stapelVon(g)` as a reading leaves them:
    // line 1 (07:00–09:00) with P1, the vehicle LKW1 and 2 pieces of a free
    // article; line 2 (10:00–11:00) with P2 and an empty vehicle row; a
    // surcharge of P1. The tie the generation does not use is set so that it
    // would mislead: the older rows all carry id_disp 1, the newer ones all
    // line 1's time stamp. The staff grid stands filtered on line 1.
    void fuellen(Generation g)
    {
        ASSERT_TRUE(stapelcursorAnlegen(*sitzung).ok());
        const qint64 n = stapelVon(g);
        const bool aelter = g == Generation::Aelter;
        auto zeile = [&](int id, int von, int bis) {
            return RowValues{{"id", id}, {"unit_nr", "G1"}, {"pers_nr", "P1"}, {"disp_ts", um(von)}, {"dispdat", kTag},
                             {"auft_nr", "A1"}, {"auft_text", "Straßenreinigung"}, {"text", "Straßenreinigung"},
                             {"dispvonuhr", QStringLiteral("%1:00").arg(von, 2, 10, QLatin1Char('0'))},
                             {"dispbisuhr", QStringLiteral("%1:00").arg(bis, 2, 10, QLatin1Char('0'))},
                             {"dispanzstd", double(bis - von)}, {"dispanzmin", 60 * (bis - von)}, {"aart_nr", "T1"},
                             {"aart_bez", "Reinigen"}, {"kost_nr", "K1"}, {"kost_bez", "Straßen"}, {"stapel", n}};
        };
        ASSERT_TRUE(cur(kCurStapel).append(zeile(1, 7, 9)).ok());
        ASSERT_TRUE(cur(kCurStapel).append(zeile(2, 10, 11)).ok());
        // the tie of a detail row to line `l` (1 or 2)
        auto an = [&](int l) {
            return RowValues{{"id_disp", aelter ? 1 : l}, {"disp_ts", aelter ? um(l == 1 ? 7 : 10) : um(7)},
                             {"stapel", n}, {"auft_nr", "A1"}};
        };
        auto mit = [](RowValues a, const RowValues &b) {
            for (auto it = b.cbegin(); it != b.cend(); ++it)
                a.insert(it.key(), it.value());
            return a;
        };
        ASSERT_TRUE(cur(kCurPers)
                        .append(mit(an(1), {{"id", 1}, {"pers_nr", "P1"}, {"name", "Adler, Anna"}, {"datum", kTag},
                                            {"vonuhr", "07:00"}, {"bisuhr", "09:00"}, {"anzstd", 2.0}, {"anzmin", 120}}))
                        .ok());
        ASSERT_TRUE(cur(kCurPers)
                        .append(mit(an(2), {{"id", 2}, {"pers_nr", "P2"}, {"name", "Berg, Bernd"}, {"datum", kTag},
                                            {"vonuhr", "10:00"}, {"bisuhr", "11:00"}, {"anzstd", 1.0}, {"anzmin", 60}}))
                        .ok());
        ASSERT_TRUE(cur(kCurFuma)
                        .append(mit(an(1), {{"id", 1}, {"satzart", "F"}, {"fuma_nr", "LKW1"}, {"fuma_bez", "Kipper"},
                                            {"vonuhr", "07:00"}, {"bisuhr", "09:00"}, {"anzstd", 2.0}, {"anzmin", 120}}))
                        .ok());
        ASSERT_TRUE(cur(kCurFuma).append(mit(an(2), {{"id", 2}})).ok());
        ASSERT_TRUE(cur(kCurArti)
                        .append(mit(an(1), {{"id", 1}, {"arti_text", "Sand"}, {"menge", 2.0}, {"einheit", 1},
                                            {"einheitbez", "Stk"}, {"artiart", 1}}))
                        .ok());
        ASSERT_TRUE(cur(kCurZeit)
                        .append({{"stapel", n}, {"unit_nr", "G1"}, {"id_disp", 1}, {"pers_nr", "P1"}, {"datum", kTag},
                                 {"zkto_nr", "B"}, {"anzmin", 30}})
                        .ok());
        ASSERT_TRUE(cur(kCurStapel).first().ok());
        filtern(g);
    }

    // The detail cursors filtered on the current line, as the grids keep them.
    void filtern(Generation g)
    {
        const Cursor &z = cur(kCurStapel);
        const Condition c = generationsregeln(g).bindungUeberZeitstempel
                                ? Condition::eq(QStringLiteral("disp_ts"), z.value(QStringLiteral("disp_ts")))
                                : Condition::eq(QStringLiteral("id_disp"), z.value(QStringLiteral("id")));
        for (QLatin1StringView a : {kCurPers, kCurFuma, kCurArti}) {
            ASSERT_TRUE(cur(a).setFilter(c).ok());
            ASSERT_TRUE(cur(a).first().ok());
        }
    }

    // The values of every row of a cursor (filter off, then put back).
    QStringList reihen(QLatin1StringView alias, const QStringList &felder)
    {
        Cursor &c = cur(alias);
        const Condition f = c.filter();
        const qint64 satz = c.recno();
        EXPECT_TRUE(c.setFilter({}).ok());
        QStringList out;
        EXPECT_TRUE(c.first().ok());
        while (!c.eof()) {
            QStringList teile;
            for (const QString &feld : felder) {
                const QVariant v = c.value(feld);
                teile.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
            }
            out.append(teile.join(u'|'));
            if (!c.skip().ok())
                break;
        }
        EXPECT_TRUE(c.setFilter(f).ok());
        if (satz > 0) {
            EXPECT_TRUE(c.go(satz).ok());
        }
        return out;
    }

    Befehlsstand stand(Generation g, const char *status = "K")
    {
        Befehlsstand b;
        b.stapel = stapelVon(g);
        b.status = QString::fromLatin1(status);
        b.scanModus = 2;
        return b;
    }

    QString kopf(qint64 stapel)
    {
        return zeilenText(QStringLiteral("SELECT status, editor FROM {mob_scan} WHERE stapel = %1")
                              .arg(stapel)
                              .toUtf8()
                              .constData())
            .value(0);
    }
    int anzahl(const char *sql) { return zeilenText(sql).value(0).toInt(); }
    // A statement of another workstation or of the fixture.
    void ausfuehren(const QString &sql, const QVariantList &werte = {})
    {
        auto r = sitzung->execute(Query(sql, werte));
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
    }

    Stapeleinstellungen e;
};

} // namespace

// The check walks every row: a fault on the line the detail grids do not
// show fails it as one on the current line does, a material marker behind a
// blank counts, and a batch without lines is refused. Only a passing check
// enables "Stapel buchen" and logs it.
TEST_P(Stapelbefehle, TheCheckRunsOverAllRowsAndOnlyAPassEnablesBooking)
{
    struct Fall {
        const char *was;
        QLatin1StringView alias;
        int zeile; // the row to spoil: 1 or 2 (0: nothing, -1: every line deleted)
        const char *feld, *wert;
        const char *meldung; // beginning of the message, "" when the check passes
    } const faelle[] = {
        {"clean", kCurStapel, 0, "", "", ""},
        {"order marker on line 2", kCurStapel, 2, "auft_text", ">>>>> Auftrag fehlt <<<<<",
         "Der Stapel enthält noch fehlernhafte Datensätze zu den Aufträgen."},
        {"person of line 2", kCurPers, 2, "name", ">>>>> Mitarbeiter fehlt <<<<<",
         "Die Angaben zu den Persnoen enthalten"},
        {"vehicle of line 1", kCurFuma, 1, "fuma_bez", ">>>>> Fahrzeug fehlt <<<<<", "Die Angaben zu den Fahrzeugen"},
        {"material marker behind a blank", kCurArti, 1, "arti_text", " >>>>> Artikel nicht vorhanden <<<<<",
         "Die Angaben zum Material"},
        {"no line", kCurStapel, -1, "", "", "Keine Datensätze im Stapel vorhanden!"},
    };
    for (Generation g : kBeide)
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(name(g)) + ": " + f.was);
            QFile::remove(logdatei());
            fuellen(g);
            if (f.zeile == -1) {
                ASSERT_TRUE(ja(zeileLoeschen(*sitzung, g)));
                ASSERT_TRUE(ja(zeileLoeschen(*sitzung, g)));
            } else if (f.zeile > 0) {
                Cursor &c = cur(f.alias);
                const Condition filter = c.filter();
                ASSERT_TRUE(c.setFilter({}).ok());
                ASSERT_TRUE(c.go(f.zeile).ok());
                ASSERT_TRUE(c.replace(QString::fromLatin1(f.feld), QString::fromUtf8(f.wert)).ok());
                ASSERT_TRUE(c.setFilter(filter).ok());
                ASSERT_TRUE(c.first().ok());
            }
            Befehlsstand b = stand(g);
            b.buchenAn = true; // left on by an earlier check
            auto r = stapelPruefen(*sitzung, g, e, b);
            ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
            const bool soll = *f.meldung == 0;
            EXPECT_EQ(r->ok, soll);
            EXPECT_EQ(b.geprueft, soll);
            EXPECT_EQ(b.buchenAn, soll);
            EXPECT_TRUE(b.pruefenAn);
            if (soll) {
                EXPECT_TRUE(r->meldungen.isEmpty());
                EXPECT_EQ(b.buchenBeschriftung, QStringLiteral("Stapel buchen"));
                EXPECT_EQ(logbuch(), QStringList{logPruefenOk(stapelVon(g))});
                EXPECT_EQ(logPruefenOk(2), QStringLiteral("Stapel prüfen ok ->     2"));
            } else {
                ASSERT_EQ(r->meldungen.size(), 1);
                EXPECT_TRUE(r->meldungen.front().startsWith(QString::fromUtf8(f.meldung))) << r->meldungen.front().toStdString();
                EXPECT_TRUE(logbuch().isEmpty());
            }
            // the staff grid still shows line 1 and stands where it stood
            if (f.zeile != -1) {
                EXPECT_EQ(cur(kCurPers).trimmedText("pers_nr"), QStringLiteral("P1"));
            }
        }
}

// Booking after a passed check books both lines and moves on: the newer form
// to the next head of its browse list that is still open (3 is booked and 4
// deleted meanwhile, 5 corrected is taken), the older form to its batch
// choice. Without a check, or when the rows went wrong after it, Save only
// saves the corrections and nothing is booked.
TEST_P(Stapelbefehle, BookingNeedsAPassingCheckAndThenGoesOnToTheNextOpenBatch)
{
    const Blaetterliste liste{{1, 3, 4, 5}, 0};
    ausfuehren(QStringLiteral("UPDATE {mob_scan} SET status = 'B' WHERE stapel = 3"));
    ausfuehren(QStringLiteral("DELETE FROM {mob_scan} WHERE stapel = 4"));
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        const qint64 n = stapelVon(g);
        fuellen(g);
        Befehlsstand b = stand(g);

        // toolbar Save before any check: the corrections, status C, nothing booked
        auto s = stapelSpeichern(*sitzung, g, e, b);
        ASSERT_TRUE(s.ok()) << s.error().text.toStdString();
        EXPECT_TRUE(s->ergebnis.gespeichert);
        EXPECT_FALSE(s->gebucht);
        EXPECT_EQ(kopf(n), QStringLiteral("C|U7"));

        // checked, then a person goes wrong: the save checks again and only saves
        ASSERT_TRUE(stapelPruefen(*sitzung, g, e, b).ok());
        ASSERT_TRUE(b.geprueft);
        ASSERT_TRUE(cur(kCurPers).replace(QStringLiteral("name"), QStringLiteral(">>>>> Mitarbeiter fehlt <<<<<")).ok());
        s = stapelSpeichern(*sitzung, g, e, b);
        ASSERT_TRUE(s.ok());
        EXPECT_FALSE(s->gebucht);
        EXPECT_TRUE(s->ergebnis.gespeichert);
        EXPECT_FALSE(b.geprueft);
        EXPECT_FALSE(b.buchenAn);
        ASSERT_FALSE(s->ergebnis.meldungen.isEmpty());
        EXPECT_TRUE(s->ergebnis.meldungen.front().startsWith(QStringLiteral("Die Angaben zu den Persnoen")));
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), g == Generation::Neuer ? 0 : 2);

        // mended and checked: the book command books and moves on
        ASSERT_TRUE(cur(kCurPers).replace(QStringLiteral("name"), QStringLiteral("Adler, Anna")).ok());
        ASSERT_TRUE(stapelPruefen(*sitzung, g, e, b).value().ok);
        auto r = stapelBuchen(*sitzung, g, e, b, liste);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_TRUE(r->speichern.gebucht) << r->speichern.ergebnis.meldungen.join(u'\n').toStdString();
        EXPECT_EQ(kopf(n).left(1), QStringLiteral("B"));
        EXPECT_EQ(b.status, QStringLiteral("B"));
        EXPECT_FALSE(b.zeilenbefehleAn);
        EXPECT_FALSE(b.buchenAn);
        EXPECT_TRUE(b.vorAn);
        if (g == Generation::Neuer) {
            EXPECT_EQ(r->danach, Danach::Blaettern);
            EXPECT_EQ(r->ziel.stapel, 5);
            EXPECT_EQ(r->ziel.index, 3);
        } else
            EXPECT_EQ(r->danach, Danach::Auswahl);
    }
    EXPECT_EQ(zeilenText("SELECT auft_nr, COUNT(*) FROM {auftdisp} GROUP BY auft_nr"), QStringList{"A1|4"});
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftpers}"), 4);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftfuma}"), 2) << "the empty vehicle rows are not booked";
}

// A batch just read is not checked, whatever the batch before it passed:
// Save then only saves its corrections. Its head sets the commands ("C" as
// "K", "B" all off); a user without function right 150 sees correction mode.
TEST_P(Stapelbefehle, ABatchJustReadIsNotCheckedAndItsHeadSetsTheCommands)
{
    struct Fall {
        const char *status;
        bool recht;
        bool pruefen, zeilen;
        const char *beschriftung, *statusText;
    } const faelle[] = {
        {"K", true, true, true, "Stapel buchen", ""},
        {"C", true, true, true, "Stapel buchen", ""},
        {"B", true, false, false, "Stapel buchen", "Modus: GEBUCHT"},
        {"K", false, true, true, "Stapel korrigieren", "Modus: Korrektur"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.status) + (f.recht ? " with right 150" : " without right 150"));
        fuellen(Generation::Neuer);
        Befehlsstand b = stand(Generation::Neuer);
        ASSERT_TRUE(stapelPruefen(*sitzung, Generation::Neuer, e, b).value().ok);
        Lesestapel l;
        l.gelesen.kopfGefunden = true;
        l.gelesen.status = QString::fromLatin1(f.status);
        l.scanModus = f.recht ? 2 : 1;
        l.befehleSetzen = true;
        l.pruefenAn = f.pruefen;
        l.zeilenbefehleAn = f.zeilen;
        if (!f.recht)
            l.buchenBeschriftung = QStringLiteral("Stapel korrigieren");
        l.statusText = QString::fromUtf8(f.statusText);
        const Befehlsstand n = befehlsstandNachLesen(b, 3, l);
        EXPECT_EQ(n.stapel, 3);
        EXPECT_FALSE(n.geprueft);
        EXPECT_FALSE(n.buchenAn);
        EXPECT_EQ(n.pruefenAn, f.pruefen);
        EXPECT_EQ(n.zeilenbefehleAn, f.zeilen);
        EXPECT_EQ(n.scanModus, f.recht ? 2 : 1);
        EXPECT_EQ(n.buchenBeschriftung, QString::fromUtf8(f.beschriftung));
        EXPECT_EQ(n.statusText, QString::fromUtf8(f.statusText));
    }
    // the rows of batch 1 shown as batch 3 just read: Save stores, books nothing
    Befehlsstand b = stand(Generation::Neuer);
    b.geprueft = true;
    Lesestapel l;
    l.gelesen.kopfGefunden = true;
    l.gelesen.status = QStringLiteral("K");
    l.scanModus = 2;
    b = befehlsstandNachLesen(b, 3, l);
    auto s = stapelSpeichern(*sitzung, Generation::Neuer, e, b);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s->ergebnis.gespeichert);
    EXPECT_FALSE(s->gebucht);
    EXPECT_EQ(kopf(3), QStringLiteral("C|U7"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);

    // no head: nothing is shown, Save stores nothing
    Lesestapel ohne;
    b = befehlsstandNachLesen(b, 99, ohne);
    EXPECT_EQ(b.stapel, 0);
    EXPECT_EQ(stapelSpeichern(*sitzung, Generation::Neuer, e, b).value().ergebnis.meldungen,
              QStringList{QStringLiteral("Sie haben keine Buchungsdaten zugeordnet!")});
}

// Another workstation booked the batch while it was shown: the book command
// is refused, nothing is written, and the form stays on the batch with its
// corrections; a refusal by the order check saves the corrections and moves
// on with the check command on again.
TEST_P(Stapelbefehle, ABatchBookedMeanwhileStaysShownWithItsCorrections)
{
    const Blaetterliste liste{{1, 2, 3}, 0};
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        const qint64 n = stapelVon(g);
        fuellen(g);
        Befehlsstand b = stand(g);
        ASSERT_TRUE(stapelPruefen(*sitzung, g, e, b).value().ok);
        ASSERT_TRUE(cur(kCurPers).replace(QStringLiteral("anzstd"), 1.5).ok()); // a correction not saved
        const QStringList vorher = reihen(kCurPers, {"pers_nr", "anzstd"});
        const QStringList zeilenVorher = reihen(kCurStapel, {"id", "auft_nr", "dispanzstd"});
        ausfuehren(QStringLiteral("UPDATE {mob_scan} SET status = 'B' WHERE stapel = ?"), {static_cast<int>(n)});

        auto r = stapelBuchen(*sitzung, g, e, b, liste);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_TRUE(r->speichern.gebuchtMeanwhile);
        EXPECT_FALSE(r->speichern.gebucht);
        EXPECT_EQ(r->danach, Danach::Bleiben);
        EXPECT_EQ(r->speichern.ergebnis.meldungen,
                  QStringList{QStringLiteral("Der Stapel wurde in der Zwischenzeit schon gebucht und kann daher nicht mehr "
                                             "bearbeitet werden!")});
        EXPECT_EQ(reihen(kCurPers, {"pers_nr", "anzstd"}), vorher);
        EXPECT_EQ(reihen(kCurStapel, {"id", "auft_nr", "dispanzstd"}), zeilenVorher);
        EXPECT_EQ(b.stapel, n);
        EXPECT_EQ(b.statusText, QStringLiteral("Modus: GEBUCHT"));
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {mob_pers_korr}"), 0) << "no copy written";
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);
    }

    // the order check refuses an unknown order: corrections saved, next batch, check on again
    ausfuehren(QStringLiteral("UPDATE {mob_scan} SET status = 'K'"));
    fuellen(Generation::Neuer);
    Befehlsstand b = stand(Generation::Neuer);
    b.geprueft = true;
    for (qint64 satz : {1, 2}) {
        ASSERT_TRUE(cur(kCurStapel).go(satz).ok());
        ASSERT_TRUE(cur(kCurStapel).replace(QStringLiteral("auft_nr"), QStringLiteral("A9")).ok());
    }
    auto r = stapelBuchen(*sitzung, Generation::Neuer, e, b, liste);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r->speichern.gebucht);
    EXPECT_TRUE(r->speichern.speicherung.gespeichert);
    EXPECT_FALSE(r->speichern.ergebnis.ok);
    EXPECT_TRUE(r->speichern.ergebnis.meldungen.join(u'\n').contains(QStringLiteral("Der Stapel kann nicht gebucht werden!")))
        << r->speichern.ergebnis.meldungen.join(u'\n').toStdString();
    EXPECT_EQ(r->danach, Danach::Blaettern);
    EXPECT_EQ(r->ziel.stapel, 2);
    EXPECT_TRUE(b.pruefenAn);
    EXPECT_FALSE(b.vorAn);
    EXPECT_EQ(kopf(1), QStringLiteral("C|U7"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);
}

// The browse list holds the open heads of the user's works; paging skips
// heads booked or deleted meanwhile and stops at either end with its message.
TEST_P(Stapelbefehle, PagingSkipsBookedAndDeletedHeadsAndStopsAtTheEnds)
{
    auto liste = blaetterlisteLesen(*sitzung, QStringLiteral("W1\r\nW3"));
    ASSERT_TRUE(liste.ok());
    EXPECT_EQ(liste->stapel, (QList<qint64>{1, 2, 3, 5}));
    EXPECT_EQ(blaetterlisteLesen(*sitzung, QStringLiteral("*")).value().stapel, (QList<qint64>{1, 2, 3, 5, 6}));
    EXPECT_TRUE(blaetterlisteLesen(*sitzung, QString()).value().stapel.isEmpty());

    // 2 booked and 3 deleted since the list was taken
    ausfuehren(QStringLiteral("UPDATE {mob_scan} SET status = 'B' WHERE stapel = 2"));
    ausfuehren(QStringLiteral("DELETE FROM {mob_scan} WHERE stapel = 3"));
    struct Fall {
        int position;
        Richtung richtung;
        int index;
        qint64 stapel;
        const char *meldung;
    } const faelle[] = {
        {0, Richtung::Vor, 3, 5, ""},
        {3, Richtung::Vor, -1, 0, "Dateiende erreicht!"},
        {3, Richtung::Zurueck, 0, 1, ""},
        {0, Richtung::Zurueck, -1, 0, "Dateianfang erreicht!"},
        {1, Richtung::Vor, 3, 5, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.position);
        Blaetterliste l = *liste;
        l.position = f.position;
        auto z = blaetterziel(*sitzung, l, f.richtung);
        ASSERT_TRUE(z.ok());
        EXPECT_EQ(z->index, f.index);
        EXPECT_EQ(z->stapel, f.stapel);
        EXPECT_EQ(z->meldung, QString::fromUtf8(f.meldung));
    }
    auto leer = blaetterziel(*sitzung, Blaetterliste{}, Richtung::Vor);
    ASSERT_TRUE(leer.ok());
    EXPECT_EQ(leer->index, -1);
    EXPECT_TRUE(leer->meldung.isEmpty()) << "an empty list does nothing";
}

// Restoring sets the head back to "K" without editor, puts the batch back as
// the device sent it, reads it again and runs the check. Newer: the captured
// rows replace the copies; without captured rows the copies stay. Older: the
// copies go, the reading takes the device lines. No head: refused.
TEST_P(Stapelbefehle, RestoreWithAndWithoutCapturedRows)
{
    struct Fall {
        Generation g;
        bool erfasst; // captured work lines of the batch in mob_disp
        const char *kopien; // the copies' work lines afterwards
    } const faelle[] = {
        {Generation::Neuer, true, "A1|07:00"},
        {Generation::Neuer, false, "A7|12:00"},
        {Generation::Aelter, true, ""},
        {Generation::Aelter, false, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(name(f.g)) + (f.erfasst ? ", captured rows" : ", no captured rows"));
        ausfuehren(QStringLiteral("DELETE FROM {mob_disp}"));
        ausfuehren(QStringLiteral("DELETE FROM {mob_disp_korr}"));
        ausfuehren(QStringLiteral("DELETE FROM {mob_stapel_korr}"));
        QFile::remove(logdatei());
        const qint64 n = stapelVon(f.g);
        ausfuehren(QStringLiteral("UPDATE {mob_scan} SET status = 'C', editor = 'U3' WHERE stapel = ?"), {static_cast<int>(n)});
        if (f.erfasst) {
            RowValues d = R({{"unit_nr", "G1"}, {"username", "mueller"}, {"dispdat", kTag}, {"auft_nr", "A1"},
                             {"dispvonuhr", "07:00"}});
            d.insert(QStringLiteral("stapel"), QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')));
            d.insert(QStringLiteral("disp_ts"), um(7));
            zeilen("mob_disp", {d});
        }
        if (f.g == Generation::Neuer)
            zeilen("mob_disp_korr", {R({{"id", 5}, {"stapel", 1}, {"unit_nr", "G1"}, {"auft_nr", "A7"},
                                        {"dispvonuhr", "12:00"}})});
        else
            zeilen("mob_stapel_korr", {R({{"stapel", "2"}, {"auft_nr", "A7"}, {"dispvonuhr", "12:00"}})});
        fuellen(f.g);
        Befehlsstand b = stand(f.g, "C");
        b.originalAn = true;
        int gelesen = 0;
        const Stapelleser lesen = [&](Session &s, qint64 nr) -> Status {
            ++gelesen;
            EXPECT_EQ(nr, n);
            return f.g == Generation::Neuer ? stapelleserNeuer(e)(s, nr) : Status();
        };
        auto r = originalWiederherstellen(*sitzung, f.g, e, b, lesen);
        ASSERT_TRUE(r.ok()) << r.error().text.toStdString();
        EXPECT_EQ(gelesen, 1);
        EXPECT_TRUE(r->neuGelesen);
        ASSERT_FALSE(r->meldungen.isEmpty());
        EXPECT_EQ(r->meldungen.front(), QStringLiteral("Die Originalbuchung wurde erfolgreich wieder herstgestellt!"));
        EXPECT_EQ(kopf(n), QStringLiteral("K|"));
        EXPECT_EQ(b.status, QStringLiteral("K"));
        EXPECT_FALSE(b.originalAn);
        EXPECT_EQ(b.statusText, QStringLiteral("Modus: Korrektur"));
        const QStringList log = logbuch();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.front(), logOriginal(n));
        const char *kopien = f.g == Generation::Neuer
                                 ? "SELECT auft_nr, dispvonuhr FROM {mob_disp_korr} WHERE stapel = 1"
                                 : "SELECT auft_nr, dispvonuhr FROM {mob_stapel_korr}";
        EXPECT_EQ(zeilenText(kopien).join(u'\n'), QString::fromLatin1(f.kopien));
        if (f.g == Generation::Neuer) {
            EXPECT_EQ(reihen(kCurStapel, {"auft_nr"}).join(u','), QString::fromLatin1(f.erfasst ? "A1" : "A7"))
                << "the cursors show the batch as read again";
        }
    }
    Befehlsstand ohne = stand(Generation::Neuer);
    ohne.stapel = 99;
    auto r = originalWiederherstellen(*sitzung, Generation::Neuer, e, ohne, stapelleserNeuer(e));
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->meldungen, QStringList{QStringLiteral("Die Buchung kann nicht zurückgesetzt werden!")});
}

// "Zuschläge" takes the marked staff row, or the current line's first one
// when none is marked; an open or corrected batch edits its surcharge rows, a
// booked one the booked time values. Rows the surcharge form added get the
// batch's device, day and the line.
TEST_P(Stapelbefehle, SurchargesOfOpenAndBookedBatches)
{
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        fuellen(g);
        struct Fall {
            const char *status;
            bool markiert;
            bool mobil;
        } const faelle[] = {{"K", true, true}, {"C", false, true}, {"B", true, false}};
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.status);
            ASSERT_TRUE(cur(kCurStapel).go(2).ok());
            filtern(g);
            if (!f.markiert) {
                ASSERT_TRUE(cur(kCurPers).last().ok() && cur(kCurPers).skip().ok());
            }
            auto a = zuschlagsaufruf(*sitzung, g, stand(g, f.status));
            ASSERT_TRUE(a.ok());
            EXPECT_TRUE(a->moeglich);
            EXPECT_EQ(a->pers_nr, QStringLiteral("P2"));
            EXPECT_EQ(a->datum, kTag);
            EXPECT_EQ(a->mobil, f.mobil);
        }
        // the surcharge form added a row without device, day and line
        ASSERT_TRUE(cur(kCurZeit).append({{"pers_nr", "P2"}, {"zkto_nr", "N"}, {"anzmin", 15}}).ok());
        Zuschlagsaufruf a;
        a.id_disp = 2;
        ASSERT_TRUE(zuschlaegeErgaenzen(*sitzung, QStringLiteral("G1"), kTag, a).ok());
        EXPECT_EQ(reihen(kCurZeit, {"pers_nr", "unit_nr", "datum", "id_disp"}),
                  (QStringList{"P1|G1|2026-03-16|1", "P2|G1|2026-03-16|2"}));
    }
}

// Deleting a line takes its staff, vehicles and material (tied as the
// generation ties them) and keeps the other line's rows and the surcharges;
// deleting a detail row takes that row only; a line appended gets a new id and
// a time stamp after the others.
TEST_P(Stapelbefehle, DeletingAndAppendingLinesAndDetailRows)
{
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        fuellen(g);
        ASSERT_TRUE(ja(zeileLoeschen(*sitzung, g)));
        EXPECT_EQ(reihen(kCurStapel, {"id"}), QStringList{"2"});
        EXPECT_EQ(cur(kCurStapel).value(QStringLiteral("id")).toInt(), 2) << "the first line is current";
        EXPECT_EQ(reihen(kCurPers, {"pers_nr"}), QStringList{"P2"});
        EXPECT_EQ(reihen(kCurFuma, {"id"}), QStringList{"2"});
        EXPECT_TRUE(reihen(kCurArti, {"id"}).isEmpty());
        EXPECT_EQ(reihen(kCurZeit, {"pers_nr"}), QStringList{"P1"}) << "surcharge rows stay";

        auto id = zeileAnhaengen(*sitzung, stapelVon(g), kTag, {{"auft_nr", "A1"}});
        ASSERT_TRUE(id.ok());
        EXPECT_EQ(*id, 3);
        EXPECT_TRUE(reihen(kCurStapel, {"id", "disp_ts", "stapel", "dispdat"})
                        .contains(QStringLiteral("3|%1|%2|2026-03-16")
                                      .arg(QVariant(um(10).addSecs(1)).toString())
                                      .arg(stapelVon(g))));

        ASSERT_TRUE(ja(cur(kCurStapel).locate(Condition::eq(QStringLiteral("id"), 2))));
        filtern(g);
        ASSERT_TRUE(ja(detailzeileLoeschen(*sitzung, kCurPers)));
        EXPECT_TRUE(reihen(kCurPers, {"pers_nr"}).isEmpty());
        EXPECT_TRUE(nein(detailzeileLoeschen(*sitzung, kCurPers))) << "nothing marked";
        EXPECT_TRUE(nein(detailzeileLoeschen(*sitzung, kCurArti)));
    }
}

// Adding staff: the person selection's key list, each chosen person not yet on
// the line gets a row tied to it with the line's times, the name or the
// hand-added marker, the day figures and (newer) the standard accounts; a
// team adds its members not yet on the line; an unknown team adds nobody.
TEST_P(Stapelbefehle, AddingPersonsAndTeams)
{
    EXPECT_EQ(awKeyPersonen(QStringLiteral("P1        P9        ") + QString(10, u' ') + QStringLiteral("P2")),
              (QStringList{"P1", "P9", "P2"}));
    EXPECT_EQ(teamMitglieder(*sitzung, QStringLiteral("TEAM1")).value(), (QStringList{"P1", "P3"}));
    EXPECT_TRUE(teamMitglieder(*sitzung, QStringLiteral("TEAM2")).value().isEmpty()) << "no head in tepekopf";
    EXPECT_TRUE(teamMitglieder(*sitzung, QString()).value().isEmpty());

    const Tagesquelle tage = [](const QString &nr, const QDate &tag) {
        EXPECT_EQ(tag, kTag);
        Tageszahlen t = tageszahlen(480, nr == u"P2" ? 120 : 0, 480, -480);
        t.sonder1 = u'U';
        return t;
    };
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        fuellen(g);
        auto n = personenHinzufuegen(*sitzung, g, {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P9"),
                                                   QStringLiteral("P2")},
                                     tage);
        ASSERT_TRUE(n.ok()) << n.error().text.toStdString();
        EXPECT_EQ(*n, 2) << "P1 is on the line already, P2 once";
        EXPECT_EQ(cur(kCurPers).trimmedText("pers_nr"), QStringLiteral("P9")) << "stands on the last one added";
        // the rows the staff grid shows for line 1 now, P1 left out
        QStringList neu;
        Cursor &p = cur(kCurPers);
        ASSERT_TRUE(p.first().ok());
        for (bool weiter = true; weiter && !p.eof(); weiter = p.skip().ok())
            if (p.trimmedText("pers_nr") != u"P1") {
                QStringList teile;
                for (const char *f : {"pers_nr", "name", "vonuhr", "bisuhr", "anzstd", "anzmin", "soll", "ist", "uk",
                                      "zkto_abf", "zkto_mehr", "stapel"}) {
                    const QVariant v = p.value(QString::fromLatin1(f));
                    teile.append(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed());
                }
                neu.append(teile.join(u'|'));
            }
        const QString konten = g == Generation::Neuer ? QStringLiteral("FEHL|MEHR") : QStringLiteral("|");
        const QString stapel = QString::number(stapelVon(g));
        EXPECT_EQ(neu, (QStringList{QStringLiteral("P9|>>>>> Fehlt <<<<<|07:00|09:00|2|120|8|0|U/|") + konten + u'|' + stapel,
                                    QStringLiteral("P2|Berg, Bernd|07:00|09:00|2|120|8|2|U/|") + konten + u'|' + stapel}));
        // tied to line 1 as the generation ties: the filtered grid shows them
        EXPECT_EQ(cur(kCurPers).count().value(), 3);

        // the team on line 2: P1 and P3 are new there, P2 is on it
        ASSERT_TRUE(cur(kCurStapel).go(2).ok());
        filtern(g);
        const QStringList team = teamMitglieder(*sitzung, QStringLiteral("TEAM1")).value();
        EXPECT_EQ(personenHinzufuegen(*sitzung, g, team, tage).value(), 2);
        EXPECT_EQ(cur(kCurPers).count().value(), 3);
        EXPECT_EQ(personenHinzufuegen(*sitzung, g, team, tage).value(), 0) << "a second time adds nobody";
    }
}

// A vehicle row for the current line takes its order, times and hours; the
// material menu adds a stock (kind 0) or free article (kind 1) row, nothing
// when closed. A vehicle row added and saved is read again with the batch.
TEST_P(Stapelbefehle, AddingVehiclesAndMaterial)
{
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        fuellen(g);
        ASSERT_TRUE(cur(kCurStapel).go(2).ok());
        filtern(g);
        ASSERT_TRUE(ja(fahrzeugHinzufuegen(*sitzung)));
        EXPECT_EQ(cur(kCurFuma).count().value(), 2) << "shown with the line's rows";
        EXPECT_EQ(reihen(kCurFuma, {"id", "auft_nr", "satzart", "fuma_nr", "vonuhr", "bisuhr", "anzstd", "km", "stapel"})
                      .last(),
                  QStringLiteral("3|A1|||10:00|11:00|1|0|%1").arg(stapelVon(g)));

        EXPECT_TRUE(nein(materialHinzufuegen(*sitzung, 0)));
        ASSERT_TRUE(ja(materialHinzufuegen(*sitzung, 1)));
        ASSERT_TRUE(ja(materialHinzufuegen(*sitzung, 2)));
        EXPECT_EQ(reihen(kCurArti, {"id", "artiart", "auft_nr"}), (QStringList{"1|1|A1", "2|0|A1", "3|1|A1"}));
        EXPECT_EQ(cur(kCurArti).count().value(), 2);
    }
    // newer: saved with the corrections, the vehicle row comes back on reading
    fuellen(Generation::Neuer);
    ASSERT_TRUE(cur(kCurStapel).go(2).ok());
    filtern(Generation::Neuer);
    ASSERT_TRUE(ja(fahrzeugHinzufuegen(*sitzung)));
    ASSERT_TRUE(cur(kCurFuma).replace({{"satzart", "F"}, {"fuma_nr", "LKW1"}}).ok());
    Befehlsstand b = stand(Generation::Neuer);
    b.scanModus = 1;
    ASSERT_TRUE(stapelSpeichern(*sitzung, Generation::Neuer, e, b).value().ergebnis.gespeichert);
    auto gelesen = stapelLesen(*sitzung, 1, e);
    ASSERT_TRUE(gelesen.ok()) << gelesen.error().text.toStdString();
    EXPECT_TRUE(reihen(kCurFuma, {"id_disp", "fuma_nr", "fuma_bez"}).contains(QStringLiteral("2|LKW1|Kipper")));
}

// "Tagesübersicht": the marked person with the batch day; a marked person
// without a day opens nothing; no person marked: the line's first person
// (newer) or no arguments (older).
TEST_P(Stapelbefehle, TheDayOverviewsPerson)
{
    const QDate stapeltag(2026, 3, 15);
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        fuellen(g);
        auto t = tagesuebersicht(*sitzung, g, stapeltag);
        ASSERT_TRUE(t.ok());
        EXPECT_TRUE(t->oeffnen);
        EXPECT_EQ(t->pers_nr, QStringLiteral("P1"));
        EXPECT_EQ(t->datum, stapeltag);

        ASSERT_TRUE(cur(kCurPers).replace(QStringLiteral("datum"), QDate()).ok());
        EXPECT_FALSE(tagesuebersicht(*sitzung, g, stapeltag).value().oeffnen);

        ASSERT_TRUE(cur(kCurPers).replace(QStringLiteral("datum"), kTag).ok());
        ASSERT_TRUE(cur(kCurPers).skip().ok()); // nothing marked
        t = tagesuebersicht(*sitzung, g, stapeltag);
        ASSERT_TRUE(t.ok());
        EXPECT_TRUE(t->oeffnen);
        EXPECT_EQ(t->pers_nr, g == Generation::Neuer ? QStringLiteral("P1") : QString());
    }
}

// An empty batch: no batch shown, Save stores nothing; every line deleted,
// the book command saves the empty corrections and books nothing.
TEST_P(Stapelbefehle, AnEmptyBatchIsNeverBooked)
{
    for (Generation g : kBeide) {
        SCOPED_TRACE(name(g));
        fuellen(g);
        Befehlsstand keiner;
        auto s = stapelSpeichern(*sitzung, g, e, keiner);
        ASSERT_TRUE(s.ok());
        EXPECT_FALSE(s->ergebnis.ok);
        EXPECT_EQ(s->ergebnis.meldungen, QStringList{QStringLiteral("Sie haben keine Buchungsdaten zugeordnet!")});

        Befehlsstand b = stand(g);
        b.geprueft = true;
        ASSERT_TRUE(ja(zeileLoeschen(*sitzung, g)));
        ASSERT_TRUE(ja(zeileLoeschen(*sitzung, g)));
        auto r = stapelBuchen(*sitzung, g, e, b, Blaetterliste{{1, 2}, 0});
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(r->speichern.gebucht);
        ASSERT_FALSE(r->speichern.ergebnis.meldungen.isEmpty());
        EXPECT_EQ(r->speichern.ergebnis.meldungen.front(), QStringLiteral("Keine Datensätze im Stapel vorhanden!"));
        EXPECT_EQ(kopf(stapelVon(g)), QStringLiteral("C|U7"));
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {auftdisp}"), 0);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM {zeitwert}"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Stapelbefehle, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         vz::test::engineName);
