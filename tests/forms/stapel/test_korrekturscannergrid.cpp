// The line grid of the scanner batch correction (document reader and Opticon
// as one class), offscreen on both engines: the columns, captions, order,
// hidden and read-only cells per variant and installation; each key cell's
// lookup (hit, miss with its marker and the line's "F", a closed order, a tour
// line, the selection's answer, zero padding); the time, hours and date cells
// with their refusals; the marks; a re-sort that keeps the edited line
// current; the double click; closing with a cell editor open.

#include "forms/stapel/korrekturscannergrid.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/stapelutil/scankorrektur.h"
#include "tests/support/formdatentest.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

using namespace vz::test;
using namespace Qt::StringLiterals;
using vz::db::Cursor;
using vz::db::RowValues;
using vz::stap::Nachschlagmodus;
using vz::stap::Scanvariante;
using vz::stap::Stammschluessel;
using Taste = KorrekturScannerGrid::Taste;

namespace {

const QColor kWeiss(255, 255, 255);
const QColor kHellrot(255, 200, 200);
const QColor kBlassrot(255, 230, 230);
const QColor kGrau(230, 230, 230);
const QColor kRot(255, 0, 0);
const QDate kDonnerstag(2026, 3, 19);

std::string s(const QString &t)
{
    return t.toStdString();
}

vz::stap::Scanregeln regeln(int plz)
{
    return *vz::stap::scanregeln(static_cast<vz::Installation>(plz));
}

class Scannergrid : public FormDatenTest {
protected:
    const char *dictionary() const override
    {
        static const QByteArray text = dictionaryTables(
            {"glprog", "auftkopf", "aart", "kost", "obje", "fuma", "karb", "tourkopf", "info", "pers"});
        return text.constData();
    }
    QList<vz::db::SeedRows> seeds() const override
    {
        return {
            {u"auftkopf"_s,
             {{{u"auft_nr"_s, u"A1"_s}, {u"status"_s, 1}, {u"auft_text"_s, u"Hecke"_s}, {u"aart_nr"_s, u"T1"_s}},
              {{u"auft_nr"_s, u"A3"_s}, {u"status"_s, 3}, {u"auft_text"_s, u"erledigt"_s}}}},
            {u"aart"_s,
             {{{u"aart_nr"_s, u"T1"_s}, {u"bez"_s, u"Mähen"_s}}, {{u"aart_nr"_s, u"007"_s}, {u"bez"_s, u"Fegen"_s}}}},
            {u"obje"_s, {{{u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}},
            {u"karb"_s,
             {{{u"karb_nr"_s, u"LV1"_s}, {u"lv"_s, u"V"_s}, {u"auft_nr"_s, u"A1"_s}, {u"pos"_s, u"P1"_s},
               {u"key_nr"_s, u"A1-P1"_s}, {u"obje_nr"_s, u"O1"_s}, {u"bez"_s, u"Rathaus"_s}}}},
            {u"tourkopf"_s, {{{u"tour_nr"_s, u"5"_s}, {u"bez"_s, u"Winterdienst"_s}}}},
            {u"fuma"_s, {{{u"satzart"_s, u"F"_s}, {u"fuma_nr"_s, u"12"_s}, {u"bez1"_s, u"Pritsche"_s}}}},
            {u"info"_s, {{{u"plz"_s, 106}, {u"vvdat"_s, QDate(2026, 4, 30)}}}},
            {u"pers"_s, {{{u"pers_nr"_s, u"P1"_s}, {u"name1"_s, u"Albers"_s}}}},
        };
    }

    void SetUp() override
    {
        FormDatenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sitzung = &session();
        env.set(u"buchungsperiode"_s, QDate(2026, 3, 1));
    }

    Cursor &stapel() { return *sitzung->cursor(QString(vz::stap::kCurScanStapel)); }

    // Two lines of order A1 on one day, 07:00–09:30 and 10:00–12:00, the first
    // with vehicle 12 in slot 1; a third, when asked, is a tour line.
    void stapelFuellen(Scanvariante variante, bool tour = false)
    {
        VZ_ASSERT_OK(vz::stap::scancursorAnlegen(*sitzung, variante));
        const auto linie = [](const char *von, const char *bis, double std) {
            return RowValues{{u"stapel"_s, 7},
                             {u"pers_nr"_s, u"P1"_s},
                             {u"auft_nr"_s, u"A1"_s},
                             {u"auft_text"_s, u"Hecke"_s},
                             {u"aart_nr"_s, u"T1"_s},
                             {u"aart_bez"_s, u"Mähen"_s},
                             {u"dispdat"_s, kDonnerstag},
                             {u"dispvonuhr"_s, QString::fromLatin1(von)},
                             {u"dispbisuhr"_s, QString::fromLatin1(bis)},
                             {u"dispanzstd"_s, std},
                             {u"status"_s, u""_s}};
        };
        RowValues erste = linie("07:00", "09:30", 2.5);
        erste.insert(u"fmart1"_s, u"F"_s);
        erste.insert(u"fm1"_s, u"12"_s);
        erste.insert(u"fmbez1"_s, u"Pritsche"_s);
        erste.insert(u"fmstd1"_s, 2.5);
        VZ_ASSERT_OK(stapel().append(erste));
        VZ_ASSERT_OK(stapel().append(linie("10:00", "12:00", 2.0)));
        if (tour) {
            RowValues t = linie("13:00", "14:00", 1.0);
            t.insert(u"auft_nr"_s, u"T-5"_s);
            t.insert(u"tour_nr"_s, u"5"_s);
            t.insert(u"auft_text"_s, u">>>>> Auftrag fehlt <<<<<"_s);
            VZ_ASSERT_OK(stapel().append(t));
        }
        VZ_ASSERT_OK(stapel().first());
    }

    std::unique_ptr<KorrekturScannerGrid> grid(int plz, bool hmm = false)
    {
        auto w = std::make_unique<KorrekturScannerGrid>(*sitzung, regeln(plz), hmm);
        w->setStammauswahl([this](Stammschluessel k, Nachschlagmodus m, const QString &wert) {
            gefragt << QStringLiteral("%1:%2:%3").arg(static_cast<int>(k)).arg(static_cast<int>(m)).arg(wert);
            return auswahlAntwort;
        });
        // no pause in any span
        w->setDauerquellen({[](const QString &, const QDate &, const QString &) {
                                return std::optional<vz::stap::Pausenregeln>();
                            },
                            [](const vz::stap::Pausenregeln &, const QString &, const QString &) { return 0.0; },
                            {}});
        w->setHauptperson(u"P1"_s);
        return w;
    }

    static QString zelle(const KorrekturScannerGrid &w, int zeile, const char *spalte)
    {
        const QTableWidgetItem *it = w.grid()->item(zeile, w.spalte(QString::fromLatin1(spalte)));
        return it ? it->text() : u"<keine>"_s;
    }
    static Qt::ItemFlags flags(const KorrekturScannerGrid &w, int zeile, const char *spalte)
    {
        const QTableWidgetItem *it = w.grid()->item(zeile, w.spalte(QString::fromLatin1(spalte)));
        return it ? it->flags() : Qt::ItemFlags{};
    }

    // The field of a column of the installation's grid.
    QString w0feld(int plz, const char *spalte)
    {
        KorrekturScannerGrid w(*sitzung, regeln(plz), false);
        return w.feld(w.spalte(QString::fromLatin1(spalte)));
    }

    vz::db::Session *sitzung = nullptr;
    QString auswahlAntwort;
    QStringList gefragt;
};

// The visible columns in screen order, the hidden ones, the captions of the
// variant, the cells never entered and the read-only ones, and Tab's way, per
// installation.
TEST_P(Scannergrid, ColumnsAndHeadersPerVariantAndInstallation)
{
    const QStringList fahrzeuge{"ColFmArt1", "ColFm1", "ColfmBez1", "Colfmstd1", "ColFmArt2", "ColFm2",
                                "ColfmBez2", "Colfmstd2", "ColFmArt3", "ColFm3",   "ColfmBez3", "Colfmstd3",
                                "ColFmArt4", "ColFm4",   "ColfmBez4", "Colfmstd4"};
    const struct Fall {
        int plz;
        QStringList sichtbar;
        const char *kopfStd, *kopfFm2, *kopfObjeNr;
        bool datumOffen, objektOffen;
        const char *tabNachDatum; // where Tab goes from the date
    } faelle[] = {
        {106, QStringList{"ColStatus", "ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "ColDispDat", "ColStd"}
                  + fahrzeuge,
         "Stunden  ", " FZG /Ger. 2", "Objekt", true, true, "ColFm1"},
        {148,
         QStringList{"ColStatus", "ColAuftNr", "colAuftObje", "colObjeNr", "colObjeBez", "ColAartNr", "ColAartBez",
                     "ColDispDat", "ColStd"}
             + fahrzeuge,
         "Stunden  ", " FZG /Ger. 2", "Objekt", true, true, "ColFm1"},
        {167,
         QStringList{"ColStatus", "ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "colObjeNr", "colObjeBez",
                     "ColDispDat", "colVonZeit", "colBisZeit", "ColStd"}
             + fahrzeuge,
         "Stunden  ", " FZG /Ger. 2", "Objekt", true, true, "colVonZeit"},
        {134,
         QStringList{"ColStatus", "ColAuftNr", "ColAuftText", "colObjeNr", "colObjeBez", "ColAartNr", "ColAartBez",
                     "ColDispDat", "colVonZeit", "colBisZeit", "ColStd"}
             + fahrzeuge,
         " Dauer", "  F/G2 Nr.", " Objekt Nr.", false, true, "colVonZeit"},
        {160,
         QStringList{"ColStatus", "ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "ColDispDat", "colVonZeit",
                     "colBisZeit", "ColStd"}
             + fahrzeuge,
         " Dauer", "  F/G2 Nr.", " Objekt Nr.", false, false, "colVonZeit"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.plz);
        const Scanvariante v = regeln(f.plz).variante;
        stapelFuellen(v);
        auto w = grid(f.plz);
        VZ_ASSERT_OK(w->neuLaden());
        getgrid *g = w->grid();
        ASSERT_EQ(g->columnCount(), 28);
        QStringList sichtbar;
        for (int i = 0; i < g->columnCount(); ++i)
            if (!g->isColumnHidden(i))
                sichtbar << w->spaltenname(i);
        EXPECT_EQ(sichtbar, f.sichtbar);
        const auto kopf = [&](const char *name) {
            return s(g->horizontalHeaderItem(w->spalte(QString::fromLatin1(name)))->text());
        };
        EXPECT_EQ(kopf("ColStd"), f.kopfStd);
        EXPECT_EQ(kopf("ColFm2"), f.kopfFm2);
        EXPECT_EQ(kopf("colObjeNr"), f.kopfObjeNr);
        EXPECT_EQ(s(g->horizontalHeaderItem(w->spalte(u"colAuftObje"_s))->toolTip()), "Auftrag-Objekt Kombination");
        EXPECT_EQ(w->feld(w->spalte(u"ColFm3"_s)), u"fm3"_s);

        // never entered: no focus; read-only: the focus, no input
        for (const char *nie : {"ColAuftText", "ColAartBez", "ColFmArt1", "ColFmArt4"})
            EXPECT_FALSE(flags(*w, 0, nie) & Qt::ItemIsSelectable) << nie;
        for (const char *lesen : {"ColfmBez1", "ColfmBez3"}) {
            EXPECT_TRUE(flags(*w, 0, lesen) & Qt::ItemIsSelectable) << lesen;
            EXPECT_FALSE(flags(*w, 0, lesen) & Qt::ItemIsEditable) << lesen;
        }
        EXPECT_EQ(bool(flags(*w, 0, "ColDispDat") & Qt::ItemIsEditable), f.datumOffen);
        EXPECT_TRUE(flags(*w, 0, "ColDispDat") & Qt::ItemIsSelectable);
        EXPECT_EQ(bool(flags(*w, 0, "colObjeNr") & Qt::ItemIsEditable), f.objektOffen && sichtbar.contains(u"colObjeNr"_s));
        for (const char *offen : {"ColStatus", "ColAuftNr", "ColAartNr", "ColStd", "ColFm2", "Colfmstd2"})
            EXPECT_TRUE(flags(*w, 0, offen) & Qt::ItemIsEditable) << offen;

        EXPECT_EQ(s(w->spaltenname(w->naechsteTabspalte(0, w->spalte(u"ColDispDat"_s)))), f.tabNachDatum);
        EXPECT_EQ(s(w->spaltenname(w->naechsteTabspalte(0, w->spalte(u"ColFm1"_s)))), "ColfmBez1");
    }
}

// Each key cell's lookup: what the line shows afterwards, the mark of the
// cell, the line's "F", whether the key goes on, and what the selection form
// was asked.
TEST_P(Scannergrid, KeyCellsLookUpWithMarkersAndStatus)
{
    const struct Fall {
        const char *was;
        int plz;
        const char *spalte;
        const char *eingabe;
        Taste taste;
        const char *antwort; // of the selection form
        bool weiter;
        const char *namensspalte;
        const char *name;
        bool rot, linieF;
        int auswahl; // calls of the selection form
    } faelle[] = {
        {"order hit", 106, "ColAuftNr", "A1", Taste::Enter, "", true, "ColAuftText", "Hecke", false, false, 0},
        {"order unknown", 106, "ColAuftNr", "Z9", Taste::Enter, "", true, "ColAuftText", ">>>>> Auftrag fehlt <<<<<",
         true, true, 1},
        {"order closed, nothing chosen", 106, "ColAuftNr", "A3", Taste::Tab, "", true, "ColAuftText",
         ">>>>> Auftrag erledigt <<<<<", true, true, 1},
        {"order chosen from the selection", 106, "ColAuftNr", "Z9", Taste::Enter, "A1", true, "ColAuftText", "Hecke",
         false, false, 1},
        {"order emptied: the focus stays", 106, "ColAuftNr", "", Taste::Enter, "", false, "ColAuftText",
         ">>>>> Auftrag fehlt <<<<<", true, true, 1},
        {"tour line", 106, "ColAuftNr", "T-5", Taste::Enter, "", true, "ColAuftNr", "T-5", false, false, 0},
        {"tour unknown", 106, "ColAuftNr", "T-9", Taste::Enter, "", true, "ColAuftNr", "T-9", false, true, 1},
        {"activity hit", 106, "ColAartNr", "T1", Taste::Enter, "", true, "ColAartBez", "Mähen", false, false, 0},
        {"activity unknown", 106, "ColAartNr", "T9", Taste::Runter, "", true, "ColAartBez",
         ">>>>> Tätigkeit fehlt <<<<<", true, true, 1},
        {"vehicle typed without kind: the selection's key", 106, "ColFm2", "12", Taste::Enter, "F12", true, "ColfmBez2",
         "Pritsche", false, false, 1},
        {"vehicle unknown: the key goes on", 106, "ColFm2", "X9", Taste::Tab, "", true, "ColfmBez2",
         ">>>>> Fahrzeug 2 fehlt <<<<<", true, true, 1},
        {"object not mandatory: unchanged", 106, "colObjeNr", "O9", Taste::Enter, "", true, "colObjeBez", "", false,
         false, 1},
        {"object mandatory", 148, "colObjeNr", "O9", Taste::Enter, "", true, "colObjeBez", ">>>>> Objekt fehlt <<<<<",
         false, true, 1},
        {"order-object hit", 148, "colAuftObje", "P1", Taste::Enter, "", true, "colObjeBez", "Rathaus", false, false, 0},
        {"order-object unknown", 148, "colAuftObje", "P9", Taste::Enter, "", true, "colObjeBez",
         ">>>>> Auftrag/Objekt Kombi fehlt <<<<<", false, true, 1},
        {"Opticon order unknown", 160, "ColAuftNr", "Z9", Taste::Enter, "", true, "ColAuftText",
         ">>>>> Auftrag fehlt <<<<<", false, true, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        stapelFuellen(regeln(f.plz).variante);
        // the cell's own key not read yet
        const QString feld = w0feld(f.plz, f.spalte);
        VZ_ASSERT_OK(stapel().replace(feld, QString()));
        auto w = grid(f.plz);
        VZ_ASSERT_OK(w->neuLaden());
        QSignalSpy geaendert(w.get(), &KorrekturScannerGrid::geaendert);
        QSignalSpy tour(w.get(), &KorrekturScannerGrid::tourGefunden);
        auswahlAntwort = QString::fromLatin1(f.antwort);
        if (auswahlAntwort.startsWith(u'F'))
            auswahlAntwort = auswahlAntwort.leftJustified(21, u' ');
        gefragt.clear();
        EXPECT_EQ(w->zelleVerlassen(0, feld, QString::fromLatin1(f.eingabe), f.taste), f.weiter);
        EXPECT_EQ(s(zelle(*w, 0, f.namensspalte)), f.name);
        EXPECT_EQ(w->zellfarbe(0, QString::fromLatin1(f.spalte)) == kHellrot, f.rot);
        EXPECT_EQ(zelle(*w, 0, "ColStatus") == u"F"_s, f.linieF);
        EXPECT_EQ(w->zellfarbe(0, u"ColStatus"_s) == kBlassrot, f.linieF);
        EXPECT_EQ(gefragt.size(), f.auswahl) << s(gefragt.join(u' '));
        EXPECT_EQ(geaendert.size(), 1) << "every lookup changed the line";
        EXPECT_EQ(tour.size(), std::string(f.was) == "tour line" ? 1 : 0);
    }

    // the tour line: its number in `tour_nr`, its order cell never marked
    stapelFuellen(Scanvariante::Belegleser);
    auto w = grid(106);
    VZ_ASSERT_OK(w->neuLaden());
    EXPECT_TRUE(w->zelleVerlassen(1, u"auft_nr"_s, u"T-5"_s, Taste::Enter));
    VZ_ASSERT_OK(stapel().go(w->satz(1)));
    EXPECT_EQ(s(stapel().trimmedText(u"tour_nr")), "5");
    EXPECT_EQ(w->zellfarbe(1, u"ColAuftNr"_s), kWeiss);

    // a vehicle chosen: the number without its kind letter, the kind in its column
    auswahlAntwort = u"F12"_s.leftJustified(21, u' ');
    EXPECT_TRUE(w->zelleVerlassen(1, u"fm3"_s, QString(), Taste::StrgEnter));
    EXPECT_EQ(zelle(*w, 1, "ColFm3"), u"12"_s);
    EXPECT_EQ(zelle(*w, 1, "ColFmArt3"), u"F"_s);
    // confirmed again unchanged: no second lookup
    gefragt.clear();
    EXPECT_TRUE(w->zelleVerlassen(1, u"fm3"_s, u"12"_s, Taste::Enter));
    EXPECT_TRUE(gefragt.isEmpty());
}

// The activity is padded with the zeros of `VornullenAart` when it was typed
// and confirmed with a lookup key; Ctrl+Enter searches the text as typed.
TEST_P(Scannergrid, ActivityZeroPadding)
{
    env.set(u"VornullenAart"_s, 3);
    stapelFuellen(Scanvariante::Belegleser);
    auto w = grid(106);
    VZ_ASSERT_OK(w->neuLaden());
    gefragt.clear();
    EXPECT_TRUE(w->zelleVerlassen(0, u"aart_nr"_s, u"7"_s, Taste::Enter));
    EXPECT_EQ(zelle(*w, 0, "ColAartNr"), u"007"_s);
    EXPECT_EQ(zelle(*w, 0, "ColAartBez"), u"Fegen"_s);
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_TRUE(w->zelleVerlassen(1, u"aart_nr"_s, u"7"_s, Taste::StrgEnter));
    ASSERT_EQ(gefragt.size(), 1);
    EXPECT_TRUE(gefragt.first().endsWith(u":2:7"_s)) << s(gefragt.first());
}

// Times: blanks become zeros, hours past 23 and minutes past 59 are refused
// with their message and change nothing, a valid time recomputes the line's
// and the vehicle's hours, an empty time computes nothing. Hours: h.mm past
// 59 minutes refused, a figure outside the mask refused. The date: outside
// the booking period emptied with the period's message.
TEST_P(Scannergrid, TimeHoursAndDateEntry)
{
    stapelFuellen(Scanvariante::Belegleser);
    auto w = grid(167);
    VZ_ASSERT_OK(w->neuLaden());
    const struct Fall {
        const char *spalte;
        const char *eingabe;
        bool weiter;
        const char *gezeigt; // the cell afterwards
        const char *stunden; // the line's hours afterwards
        const char *meldung;
    } faelle[] = {
        {"colVonZeit", " 7: 5", true, "07:05", "2,42", ""},
        {"colVonZeit", "25:00", false, "07:05", "2,42", "ungültige Stundenangabe in Uhrzeit"},
        {"colBisZeit", "12:60", false, "09:30", "2,42", "ungültige Minutenangabe in Uhrzeit"},
        {"colBisZeit", "10:05", true, "10:05", "3,00", ""},
        {"colBisZeit", "", true, "", "3,00", ""},
        {"ColStd", "7,75", true, "7,75", "7,75", ""},
        {"ColStd", "-1", false, "7,75", "7,75", "Bitte geben Sie eine Stundenzahl von 0 bis 999,99 ein."},
        {"ColStd", "1000", false, "7,75", "7,75", "Bitte geben Sie eine Stundenzahl von 0 bis 999,99 ein."},
        {"ColStd", "7,125", false, "7,75", "7,75", "Bitte geben Sie eine Stundenzahl von 0 bis 999,99 ein."},
        {"ColDispDat", "20.3.26", true, "20.03.2026", "7,75", ""},
        {"ColDispDat", "31.02.2026", false, "20.03.2026", "7,75", "Ungültiges Datum (Eingabe TT.MM.JJJJ)"},
        {"ColDispDat", "28.02.2026", true, "", "7,75", "Sie können nicht in abgeschlossene Perioden buchen !"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.spalte) + " " + f.eingabe);
        const qsizetype vorher = boxen().size();
        const quint64 stand = vz::stap::scancursorStand(*sitzung);
        EXPECT_EQ(w->zelleVerlassen(0, w->feld(w->spalte(QString::fromLatin1(f.spalte))),
                                    QString::fromUtf8(f.eingabe), Taste::Tab),
                  f.weiter);
        EXPECT_EQ(s(zelle(*w, 0, f.spalte)), f.gezeigt);
        EXPECT_EQ(s(zelle(*w, 0, "ColStd")), f.stunden);
        const QStringList neu = boxen().mid(vorher);
        EXPECT_EQ(neu.isEmpty() ? std::string() : s(neu.join(u'|')).substr(0, std::strlen(f.meldung)), f.meldung);
        if (!f.weiter) {
            EXPECT_EQ(vz::stap::scancursorStand(*sitzung), stand) << "a refusal changes nothing";
        }
    }
    // the vehicle followed the computed hours; the second line's empty slot did not
    EXPECT_EQ(zelle(*w, 0, "Colfmstd1"), u"3,00"_s);
    EXPECT_EQ(zelle(*w, 0, "Colfmstd2"), u"0,00"_s);

    // hours as h.mm: 7.30 taken, 7.75 refused
    stapelFuellen(Scanvariante::Belegleser);
    auto hmm = grid(148, true);
    VZ_ASSERT_OK(hmm->neuLaden());
    EXPECT_TRUE(hmm->zelleVerlassen(0, u"dispanzstd"_s, u"7,30"_s, Taste::Tab));
    const qsizetype vorher = boxen().size();
    EXPECT_FALSE(hmm->zelleVerlassen(0, u"fmstd1"_s, u"7,75"_s, Taste::Tab));
    ASSERT_EQ(boxen().size(), vorher + 1);
    EXPECT_EQ(s(boxen().last()), "Ungültige Uhrzeit! (Eingabe hh,mm)");
    VZ_ASSERT_OK(stapel().go(hmm->satz(0)));
    EXPECT_DOUBLE_EQ(stapel().number(u"dispanzstd"_s), 7.30);
    EXPECT_DOUBLE_EQ(stapel().number(u"fmstd1"_s), 2.5);
}

// The marks of each variant: the document reader marks a missing order or
// activity (not on a tour line), a vehicle's marker, a line of 0 hours and a
// given vehicle without hours; the Opticon form greys a time-off line and
// shows its hours in red.
TEST_P(Scannergrid, MarksPerVariant)
{
    const auto setzen = [&](const KorrekturScannerGrid &w, int zeile, const RowValues &werte) {
        VZ_ASSERT_OK(stapel().go(w.satz(zeile)));
        VZ_ASSERT_OK(stapel().replace(werte));
    };
    stapelFuellen(Scanvariante::Belegleser, true);
    auto w = grid(106);
    VZ_ASSERT_OK(w->neuLaden());
    setzen(*w, 0, {{u"aart_bez"_s, u">>>>> Tätigkeit fehlt <<<<<"_s}, {u"fmstd1"_s, 0.0},
                   {u"fmbez2"_s, u">>>>> Fahrzeug 2 fehlt <<<<<"_s}});
    setzen(*w, 1, {{u"auft_text"_s, u">>>>> Auftrag fehlt <<<<<"_s}, {u"dispanzstd"_s, 0.0}, {u"status"_s, u"F"_s}});
    VZ_ASSERT_OK(w->aktualisieren());
    const struct Fall {
        int zeile;
        const char *spalte;
        QColor farbe;
    } beleg[] = {
        {0, "ColAartNr", kHellrot}, {0, "ColAuftNr", kWeiss},   {0, "Colfmstd1", kHellrot}, {0, "ColFm2", kHellrot},
        {0, "ColFm1", kWeiss},      {0, "Colfmstd2", kWeiss},   {0, "ColStd", kWeiss},      {0, "ColStatus", kWeiss},
        {1, "ColAuftNr", kHellrot}, {1, "ColStd", kHellrot},    {1, "ColStatus", kBlassrot},
        {2, "ColAuftNr", kWeiss}, // a tour line's order text is no missing order
    };
    for (const Fall &f : beleg)
        EXPECT_EQ(w->zellfarbe(f.zeile, QString::fromLatin1(f.spalte)), f.farbe) << f.zeile << " " << f.spalte;

    stapelFuellen(Scanvariante::Opticon);
    auto o = grid(160);
    VZ_ASSERT_OK(o->neuLaden());
    setzen(*o, 1, {{u"aart_nr"_s, u"- ABF -"_s}, {u"auft_nr"_s, u"XMEHR"_s}, {u"aart_bez"_s, u" - ABFEIERN -"_s},
                   {u"auft_text"_s, u">>>>> Auftrag fehlt <<<<<"_s}});
    setzen(*o, 0, {{u"auft_text"_s, u">>>>> Auftrag fehlt <<<<<"_s}, {u"dispanzstd"_s, 0.0}});
    VZ_ASSERT_OK(o->aktualisieren());
    for (const char *spalte : {"ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "ColDispDat", "colVonZeit",
                               "colBisZeit", "ColStd"}) {
        EXPECT_EQ(o->zellfarbe(1, QString::fromLatin1(spalte)), kGrau) << spalte;
        EXPECT_EQ(o->zellfarbe(0, QString::fromLatin1(spalte)), kWeiss) << spalte;
    }
    EXPECT_EQ(o->textfarbe(1, u"ColStd"_s), kRot);
    EXPECT_EQ(o->textfarbe(0, u"ColStd"_s), QColor(0, 0, 0));
    EXPECT_EQ(o->zellfarbe(1, u"ColFm1"_s), kWeiss);
}

// The Opticon lines stand in date and time order: a start time edited past
// the next line's moves the line down, and it stays the current line with
// the cursor on its record.
TEST_P(Scannergrid, AResortKeepsTheEditedLineCurrent)
{
    stapelFuellen(Scanvariante::Opticon);
    auto w = grid(160);
    VZ_ASSERT_OK(w->neuLaden());
    QSignalSpy gewechselt(w.get(), &KorrekturScannerGrid::zeileGewechselt);
    const qint64 satz = w->satz(0);
    EXPECT_TRUE(w->zelleVerlassen(0, u"dispbisuhr"_s, u"12:30"_s, Taste::Tab));
    EXPECT_EQ(w->satz(0), satz) << "the end time moves nothing";
    gewechselt.clear();
    EXPECT_TRUE(w->zelleVerlassen(0, u"dispvonuhr"_s, u"11:00"_s, Taste::Tab));
    EXPECT_EQ(w->satz(1), satz);
    EXPECT_EQ(w->aktuelleZeile(), 1);
    EXPECT_EQ(w->grid()->currentRow(), 1);
    EXPECT_EQ(stapel().recno(), satz);
    EXPECT_EQ(zelle(*w, 1, "colVonZeit"), u"11:00"_s);
    EXPECT_EQ(zelle(*w, 1, "ColStd"), u"1,50"_s) << "11:00 to 12:30 without pause";
    EXPECT_EQ(zelle(*w, 0, "colVonZeit"), u"10:00"_s);
    ASSERT_FALSE(gewechselt.isEmpty());
    EXPECT_EQ(gewechselt.last().at(0).toInt(), 1);
}

// A double click edits the line, except on a tour line (its message) and
// on the cells whose double click sits on their header.
TEST_P(Scannergrid, DoubleClickEditsTheLine)
{
    stapelFuellen(Scanvariante::Belegleser, true);
    auto w = grid(106);
    VZ_ASSERT_OK(w->neuLaden());
    QSignalSpy bearbeiten(w.get(), &KorrekturScannerGrid::bearbeiten);
    const struct Fall {
        int zeile;
        const char *spalte;
        bool kopf;
        int bearbeitet; // -1: none
        const char *meldung;
    } faelle[] = {
        {1, "ColAuftNr", false, 1, ""},
        {0, "ColAuftText", false, 0, ""},
        {0, "ColfmBez1", false, -1, ""},
        {0, "ColfmBez1", true, 0, ""},
        {0, "ColfmBez2", false, 0, ""},
        {0, "colAuftObje", false, -1, ""},
        {0, "colObjeBez", true, 0, ""},
        {2, "ColAuftNr", false, -1, "Tourbuchungnen können nicht bearbeitet werden!"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.zeile) + " " + f.spalte);
        bearbeiten.clear();
        const qsizetype vorher = boxen().size();
        w->doppelklick(f.zeile, w->spalte(QString::fromLatin1(f.spalte)), f.kopf);
        EXPECT_EQ(bearbeiten.isEmpty() ? -1 : bearbeiten.first().at(0).toInt(), f.bearbeitet);
        const QStringList neu = boxen().mid(vorher);
        EXPECT_EQ(s(neu.join(u'|')), f.meldung);
    }
}

// Typed through the cell editor: Enter on an emptied order keeps the editor
// open; Tab from the date passes the hours to vehicle 1 with its editor open.
// The widget closed while an editor is open goes without running the cell's
// rule and without a change.
TEST_P(Scannergrid, CellEditorKeysAndClosingWithAnEditorOpen)
{
    stapelFuellen(Scanvariante::Belegleser);
    auto w = grid(106);
    VZ_ASSERT_OK(w->neuLaden());
    w->resize(1200, 400);
    w->show();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    getgrid *g = w->grid();
    const auto oeffnen = [&](int zeile, const char *spalte) -> QLineEdit * {
        g->setFocus();
        g->setCurrentCell(zeile, w->spalte(QString::fromLatin1(spalte)));
        g->editItem(g->currentItem());
        QApplication::processEvents();
        return qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
    };
    const auto offen = [&] { return g->indexWidget(g->currentIndex()) != nullptr; };

    QLineEdit *ed = oeffnen(0, "ColAuftNr");
    ASSERT_TRUE(ed);
    ed->clear();
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(offen()) << "an empty order keeps the focus";
    EXPECT_EQ(zelle(*w, 0, "ColAuftText"), u">>>>> Auftrag fehlt <<<<<"_s);
    ed->setText(u"A1"_s);
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(offen());
    EXPECT_EQ(zelle(*w, 0, "ColAuftText"), u"Hecke"_s);

    ed = oeffnen(0, "ColDispDat");
    ASSERT_TRUE(ed);
    QTest::keyClick(ed, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(s(w->spaltenname(g->currentColumn())), "ColFm1");
    EXPECT_TRUE(offen());

    // closed with the editor open: what was typed goes through its rule, so
    // the form's save question sees the change
    ed = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
    ASSERT_TRUE(ed);
    ed->setText(u"X9"_s);
    QSignalSpy geaendert(w.get(), &KorrekturScannerGrid::geaendert);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(geaendert.size(), 1);
    EXPECT_EQ(zelle(*w, 0, "ColfmBez1"), u">>>>> Fahrzeug 1 fehlt <<<<<"_s);

    // destroyed with an editor open: nothing runs any more
    w->show();
    QApplication::processEvents();
    ed = oeffnen(1, "ColFm1");
    ASSERT_TRUE(ed);
    ed->setText(u"X8"_s);
    const quint64 stand = vz::stap::scancursorStand(*sitzung);
    gefragt.clear();
    w.reset();
    QApplication::processEvents();
    EXPECT_TRUE(gefragt.isEmpty()) << "no lookup after the grid is gone";
    EXPECT_EQ(vz::stap::scancursorStand(*sitzung), stand);
    VZ_ASSERT_OK(stapel().first());
    VZ_ASSERT_OK(stapel().skip());
    EXPECT_EQ(s(stapel().trimmedText(u"fm1"_s)), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Scannergrid, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
