/*
 * Sets up tests for filter panels: it supplies table definitions and linked seed rows, opens a
 * host form, and offers helpers to build a panel, operate it and read its result. SetUp leaves the
 * opened form in host, which panel() and panelhost() then rely on. From panel() a test can go to
 * waehlen(), which sets a choice and its two values, let queued keys run with tasten(), and read
 * the panel's cursor through spalte(). The row builders for orders, plans, invoices and reports
 * share keys with the rows in seeds(), so one changed row can alter the results of several panels.
 */
#pragma once

// The fixture of the filter panel tests: the lookup fixture's host form and
// tables, with rows of their own for the panels' choices, and a host that
// counts the calls of its list methods.

#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanel.h"
#include "platform/core/clock.h"
#include "tests/klassen/suchentest.h"

#include <QApplication>
#include <QTest>

namespace vz::test {

// The host form of the panels; it counts the calls of its list methods.
class Panelhost : public Suchhost {
public:
    // Both counters belong to one host object. SetUp makes a new host for a test, so counts don't
    // carry over, but the host is also opened there: calls made while opening are already included
    // when the test body starts.
    int maskeFuellen = 0;
    int listboxFuellen = 0;
    QString modus;
};

// Made where the host's list methods are declared to the meta-object system.
Panelhost *panelhostErzeugen();

// One order is spread over several methods. A5, for example, has its header in auftraege(), its
// four dispositions in seeds() and the invoices 17 and 18 they name in rechnungen(). Change such
// rows together, or the links between them break.
class FilterpanelTest : public SuchenTest {
protected:
    const char *dictionary() const override
    {
        // Built on the first call and shared by later ones, so the text can't differ between tests
        // of one run. Twelve tables are added to those of suchtabellen(). A seeded table that
        // isn't in this list, such as pers or kund, has to be defined there.
        static const std::string text =
            std::string(suchtabellen()) + dictionaryTables({"tepe", "gluser", "mob_unit", "gltodo", "tefm", "rechkonr", "glregr", "info",
                                                                "artibest", "liefbewe", "bestbewe", "auftrech"}).toStdString();
        // The pointer outlives the call because the string is static; with an ordinary local
        // string it would dangle as soon as the method returned.
        return text.c_str();
    }

    // Rows name just the columns that matter to them. Customer 1099 carries deaktiv = true, for
    // instance, while the other customers leave the column out instead of setting it to false.
    QList<db::SeedRows> seeds() const override
    {
        // Read once, so that the relative dates all count from the same day. In lobe, P1 has rows
        // dated a year ago, three days ago and a month ahead: the newest one already in force is
        // the middle one, while the newest of all lies in the future. F1 in fumavesa follows the
        // same pattern, and F2 has just a future row.
        const QDate heute = Clock::today();
        // Takes the six columns that the five people have in common; birth dates and the other
        // extras are inserted afterwards by list position.
        auto person = [](const char *nr, const char *name1, const char *name2, const char *werk, const char *gruppe,
                         const char *lohn) {
            return zeile({{"pers_nr", QString::fromUtf8(nr)},
                          {"name1", QString::fromUtf8(name1)},
                          {"name2", QString::fromUtf8(name2)},
                          {"ogr3", QString::fromUtf8(werk)},
                          {"ogr1", QString::fromUtf8(gruppe)},
                          {"ogr4", QString::fromUtf8(lohn)}});
        };
        // The order follows neither number nor name, so a sorted result can't come from insertion
        // order by chance. By name it is P3, P1, P2, P10, P4. P10 tells text order from numeric
        // order: as text it comes right after P1, as a number after P4.
        QList<db::RowValues> personen = {
            person("P2", "Meier", "Anna", "W2", "G2", "L1"), person("P1", "Becker", "Bernd", "W1", "G1", "L1"),
            person("P3", "Adler", "Carl", "W3", "G1", "L2"), person("P4", "Zorn", "Dora", "", "G2", "L2"),
            person("P10", "Neumann", "Emre", "W1", "G1", "L1")};
        // The indexes are list positions, not personnel numbers: 0 is P2, 1 is P1, 2 is P3 and 3
        // is P4. Reordering the list above would silently give these values to other people. P2
        // and P3 have birthdays in the same month of different years; P4 and P10 have no birth
        // date.
        personen[0].insert(u"gebdat"_s, QDate(2019, 3, 5));
        personen[1].insert(u"gebdat"_s, QDate(1980, 7, 12));
        personen[2].insert(u"gebdat"_s, QDate(2000, 3, 15));
        personen[2].insert(u"kost_nr"_s, u"K1"_s);
        personen[3].insert(u"saldo"_s, 4120);
        // Several rows differ in one detail on purpose-built keys. "50% Winterdienst" next to "50
        // Tonnen" tells a literal percent sign from a LIKE wildcard, which would find both.
        // Numbers aren't unique without their type: fumavesa has F1 under F and M, and grup has G1
        // under A and T, so a lookup by number alone finds too much. W2 is used by person P2,
        // vehicle F2 and order A2 but has no row in firm. The order list of group G1 contains a
        // trailing blank and a final line break, which a reader of the list has to cope with.
        return {
            {u"pers"_s, personen},
            {u"tepe"_s,
             {zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P2"_s}}), zeile({{"team_nr", u"T1"_s}, {"pers_nr", u"P3"_s}}),
              zeile({{"team_nr", u"T2"_s}, {"pers_nr", u"P1"_s}})}},
            {u"tepekopf"_s, {zeile({{"team_nr", u"T1"_s}, {"bez", u"Grün"_s}}), zeile({{"team_nr", u"T2"_s}, {"bez", u"Bau"_s}})}},
            {u"kund"_s,
             {zeile({{"kund_nr", u"1012"_s}, {"name1", u"Meier"_s}, {"plz", 12345}}),
              zeile({{"kund_nr", u"1001"_s}, {"name1", u"Zander"_s}, {"name2", u"Heimeier"_s}, {"plz", 54321}}),
              zeile({{"kund_nr", u"2120"_s}, {"name1", u"meissner"_s}, {"plz", 12000}}),
              zeile({{"kund_nr", u"1099"_s}, {"name1", u"Alt"_s}, {"deaktiv", true}}),
              zeile({{"kund_nr", u"k12"_s}, {"name1", u"Klein"_s}})}},
            {u"lief"_s,
             {zeile({{"lief_nr", u"L2"_s}, {"name1", u"Bau"_s}, {"ort", u"Neudorf"_s}, {"ansprech2", u"Frau Roth"_s}}),
              zeile({{"lief_nr", u"L1"_s}, {"name1", u"Stein"_s}, {"ort", u"Dorfen"_s}, {"angelegtda", QDate(2024, 5, 1)}})}},
            {u"abam"_s,
             {zeile({{"abam_nr", u"A20"_s}, {"bez", u"Tiefbau"_s}, {"ort", u"Neudorf"_s}, {"mwst", true}}),
              zeile({{"abam_nr", u"A10"_s}, {"bez", u"Hochbau"_s}, {"ort", u"Dorfen"_s}, {"debitor", u"D-1"_s}}),
              zeile({{"abam_nr", u"B10"_s}, {"bez", u"Alt"_s}, {"deaktiv", true}, {"mwst", true}})}},
            {u"kost"_s, {zeile({{"kost_nr", u"K1"_s}, {"bez", u"Abteilung Bau"_s}}), zeile({{"kost_nr", u"K2"_s}, {"bez", u"Grün"_s}})}},
            {u"firm"_s, {zeile({{"firm_nr", u"W1"_s}, {"bez", u"Bauhof"_s}}), zeile({{"firm_nr", u"W3"_s}, {"bez", u"Gärtnerei"_s}})}},
            {u"pegp"_s, {zeile({{"pegp_nr", u"G1"_s}, {"bez", u"Arbeiter"_s}}), zeile({{"pegp_nr", u"G2"_s}, {"bez", u"Büro"_s}})}},
            {u"logp"_s, {zeile({{"logp_nr", u"L1"_s}, {"bez", u"Eins"_s}}), zeile({{"logp_nr", u"L2"_s}, {"bez", u"Zwei"_s}})}},
            {u"tourkopf"_s,
             {zeile({{"tour_nr", u"03"_s}, {"bez", u"50% Winterdienst"_s}}),
              zeile({{"tour_nr", u"07"_s}, {"bez", u"50 Tonnen"_s}}),
              zeile({{"tour_nr", u"12"_s}, {"bez", u"O'Brien Straße"_s}}),
              zeile({{"tour_nr", u"2"_s}, {"bez", u"Zwei"_s}}),
              zeile({{"tour_nr", u"13"_s}, {"bez", u"Übergabe"_s}})}},
            {u"aart"_s,
             {zeile({{"aart_nr", u"A2"_s}, {"bez", u"Mähen"_s}}), zeile({{"aart_nr", u"A1"_s}, {"bez", u"mähen am Hang"_s}}),
              zeile({{"aart_nr", u"A3"_s}, {"bez", u"Räumen"_s}})}},
            {u"karb"_s,
             {zeile({{"karb_nr", u"K2"_s}, {"bez", u"Pflaster a_b"_s}, {"lv", u"F"_s}}),
              zeile({{"karb_nr", u"K1"_s}, {"bez", u"Pflaster ab"_s}, {"lv", u"F"_s}}),
              zeile({{"karb_nr", u"K3"_s}, {"bez", u"Pflaster"_s}, {"lv", u"V"_s}})}},
            {u"lobe"_s,
             {zeile({{"typ", 1}, {"pers_nr", u"P1"_s}, {"giltab", heute.addYears(-1)}}),
              zeile({{"typ", 1}, {"pers_nr", u"P1"_s}, {"giltab", heute.addDays(-3)}}),
              zeile({{"typ", 1}, {"pers_nr", u"P1"_s}, {"giltab", heute.addMonths(1)}}),
              zeile({{"typ", 1}, {"pers_nr", u"P2"_s}, {"giltab", heute.addYears(-1)}}),
              zeile({{"typ", 2}, {"pers_nr", u"P3"_s}, {"giltab", heute}})}},
            {u"fumavesa"_s,
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}, {"giltab", heute.addYears(-1)}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}, {"giltab", heute.addDays(-3)}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}, {"giltab", heute.addMonths(1)}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"F2"_s}, {"giltab", heute.addMonths(1)}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"F1"_s}, {"giltab", heute}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"M7"_s}, {"giltab", heute}})}},
            {u"fuma"_s,
             {zeile({{"satzart", u"F"_s}, {"fuma_nr", u"F1"_s}, {"bez1", u"Lkw"_s}, {"fmgp_nr", u"LKW"_s}, {"firm_nr", u"W1"_s}}),
              zeile({{"satzart", u"F"_s}, {"fuma_nr", u"F2"_s}, {"bez1", u"Pkw"_s}, {"fmgp_nr", u"PKW"_s}, {"firm_nr", u"W2"_s}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"M7"_s}, {"bez1", u"Bagger"_s}, {"fmgp_nr", u"LKW"_s}}),
              // an inventory item, and a machine that left yesterday
              zeile({{"satzart", u"I"_s}, {"fuma_nr", u"I1"_s}, {"bez1", u"Zelt"_s}, {"fmgp_nr", u"INV"_s},
                     {"firm_nr", u"W1"_s}, {"kost_nr", u"K1"_s}}),
              zeile({{"satzart", u"M"_s}, {"fuma_nr", u"M8"_s}, {"bez1", u"Walze"_s}, {"fmgp_nr", u"BAG"_s},
                     {"firm_nr", u"W3"_s}, {"kost_nr", u"K2"_s}, {"vkdat", heute.addDays(-1)}})}},
            {u"fmgp"_s,
             {zeile({{"satzart", u"F"_s}, {"fmgp_nr", u"LKW"_s}, {"bez", u"Lastwagen"_s}}),
              zeile({{"satzart", u"F"_s}, {"fmgp_nr", u"PKW"_s}, {"bez", u"Personenwagen"_s}})}},
            {u"liefkopf"_s,
             {zeile({{"liefkopf_nr", 123}, {"lsnr", u"LS-123"_s}, {"rgnr", u"R-1"_s}, {"rgdatum", QDate(2024, 3, 5)}}),
              zeile({{"liefkopf_nr", 124}, {"lsnr", u"LS-124"_s}, {"rgnr", u"R-2"_s}}),
              zeile({{"liefkopf_nr", 125}, {"lsnr", u"AB-125"_s}, {"lsdatum", QDate(2024, 3, 1)}, {"storno", true}})}},
            {u"bestkopf"_s,
             {zeile({{"best_nr", 5}, {"bsnr", u"B-5"_s}, {"lief_nr", u"L1"_s}}), zeile({{"best_nr", 6}, {"bsnr", u"B-6"_s}})}},
            {u"tefm"_s,
             {zeile({{"team_nr", u"TF"_s}, {"satzart", u"M"_s}, {"fuma_nr", u"M7"_s}}),
              zeile({{"team_nr", u"TF"_s}, {"satzart", u"F"_s}, {"fuma_nr", u"F2"_s}})}},
            {u"gluser"_s, {zeile({{"user_nr", u"ZZ"_s}}), zeile({{"user_nr", u"AA"_s}})}},
            {u"auftkopf"_s, auftraege()},
            {u"auftdisp"_s,
             {zeile({{"auft_nr", u"A5"_s}, {"disp_nr", 1}, {"rgnr", 17}}),
              zeile({{"auft_nr", u"A5"_s}, {"disp_nr", 2}, {"rgnr", 18}}),
              zeile({{"auft_nr", u"A3"_s}, {"disp_nr", 1}, {"rgnr", 19}, {"eperskostbg", 400.0}}),
              zeile({{"auft_nr", u"A3"_s}, {"disp_nr", 2}, {"rgnr", 0}, {"auftstatus", 5}}),
              zeile({{"auft_nr", u"A6"_s}, {"disp_nr", 1}, {"rgnr", 0}}),
              zeile({{"auft_nr", u"A4"_s}, {"disp_nr", 1}, {"rgnr", 0}, {"auftstatus", 5}}),
              // three dispositions of A5 on invoice 17, one with its budget posts and works
              zeile({{"auft_nr", u"A5"_s}, {"disp_nr", 3}, {"rgnr", 17}, {"ehst_nr", u"E1"_s}, {"uhst_nr", u"U1"_s},
                     {"firm_nr", u"W1"_s}, {"dispdat", QDate(2024, 2, 10)}}),
              zeile({{"auft_nr", u"A5"_s}, {"disp_nr", 4}, {"rgnr", 17}}),
              // rental dispositions
              zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 1}, {"rgnr", 0}, {"miete", true}, {"kund_nr", u"1012"_s},
                     {"dispdat", QDate(2024, 3, 1)}}),
              zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 2}, {"rgnr", 0}, {"miete", true}, {"abam_nr", u"A10"_s},
                     {"dispdat", QDate(2024, 2, 1)}}),
              zeile({{"auft_nr", u"M9"_s}, {"disp_nr", 1}, {"rgnr", 0}, {"miete", true}, {"kund_nr", u"1012"_s},
                     {"dispdat", QDate(2024, 1, 15)}})}},
            {u"rechkonr"_s, rechnungen()},
            {u"auftplan"_s, plaene()},
            {u"grup"_s,
             {zeile({{"typ", u"A"_s}, {"grup_nr", u"G1"_s}, {"beweg", u"A1\r\nA6 \r\n"_s}}),
              zeile({{"typ", u"A"_s}, {"grup_nr", u"G2"_s}, {"beweg", u"A4"_s}}),
              zeile({{"typ", u"T"_s}, {"grup_nr", u"G1"_s}, {"beweg", u"A2"_s}})}},
            {u"mob_unit"_s, {}},
            {u"info"_s, {zeile({{"ort", u" Bad X/Y "_s}})}},
            {u"glregr"_s,
             {zeile({{"regr_nr", u"G2"_s}, {"bez", u"Zwei"_s}}), zeile({{"regr_nr", u"G1"_s}, {"bez", u"Eins"_s}}),
              zeile({{"regr_nr", u"G10"_s}, {"bez", u"Zehn"_s}})}},
            {u"glrepo"_s, berichte()},
            // articles: stock A1 at its minimum, A2 no stock article at its
            // reorder level, A3 at neither
            {u"arti"_s,
             {zeile({{"arti_nr", u"A1"_s}, {"lager", true}, {"artigrup_nr", u"AG1"_s}, {"lief_nr1", u"L1"_s},
                     {"bestand", 5}, {"minbest", 5}}),
              zeile({{"arti_nr", u"A3"_s}, {"lager", true}, {"artigrup_nr", u"AG2"_s}, {"bestand", 10}, {"minbest", 2},
                     {"meldbest", 20}}),
              zeile({{"arti_nr", u"A2"_s}, {"lief_nr2", u"L1"_s}, {"meldbest", 3}})}},
            {u"artibest"_s,
             {zeile({{"lort_nr", u"O1"_s}, {"arti_nr", u"A1"_s}, {"lage_nr", u"L1"_s}}),
              zeile({{"lort_nr", u"O2"_s}, {"arti_nr", u"A3"_s}, {"lage_nr", u"L2"_s}}),
              zeile({{"lort_nr", u"O1"_s}, {"arti_nr", u"A3"_s}, {"lage_nr", u"L1"_s}})}},
            {u"liefbewe"_s,
             {zeile({{"liefkopf_nr", 123}, {"posnr", 1}, {"arti_nr", u"A1"_s}}),
              zeile({{"liefkopf_nr", 123}, {"posnr", 2}, {"arti_nr", u"A1"_s}}),
              zeile({{"liefkopf_nr", 124}, {"posnr", 1}, {"arti_nr", u"A3"_s}}),
              zeile({{"liefkopf_nr", 125}, {"posnr", 1}, {"arti_nr", u"A1"_s}})}},
            {u"bestbewe"_s,
             {zeile({{"best_nr", 5}, {"posnr", 1}, {"arti_nr", u"A3"_s}}),
              zeile({{"best_nr", 6}, {"posnr", 1}, {"arti_nr", u"A3"_s}}),
              zeile({{"best_nr", 6}, {"posnr", 2}, {"arti_nr", u"A3"_s}}),
              zeile({{"best_nr", 6}, {"posnr", 3}, {"arti_nr", u"A1"_s}})}},
            // outside invoices on dispositions; A5/3 is booked on budget post U1
            {u"auftrech"_s,
             {zeile({{"auft_nr", u"A1"_s}, {"disp_nr", 1}, {"lief_nr", u"L1"_s}, {"rgnr", u"20-11"_s},
                     {"rgdat", QDate(2024, 3, 1)}, {"faelligdat", QDate(2024, 3, 31)}, {"ergbetrag", 150.0}}),
              zeile({{"auft_nr", u"A3"_s}, {"disp_nr", 1}, {"lief_nr", u"L2"_s}, {"rgnr", u"2"_s},
                     {"rgdat", QDate(2024, 4, 1)}, {"ergbetrag", 99.5}}),
              zeile({{"auft_nr", u"A5"_s}, {"disp_nr", 3}, {"lief_nr", u"L1"_s}, {"faelligdat", QDate(2024, 4, 15)},
                     {"ergbetrag", 100.0}}),
              zeile({{"auft_nr", u"A5"_s}, {"disp_nr", 4}, {"lief_nr", u"L1"_s}, {"rgnr", u"300"_s},
                     {"rgdat", QDate(2024, 2, 10)}, {"ergbetrag", 400.0}})}},
        };
    }

    // The report catalogue of the town "Bad X/Y" (its layouts begin with
    // BADXY_): entries of one layout, of several layouts in `bericht`, of
    // layout lines in `berichte`, and one named with a folder.
    static QList<db::RowValues> berichte()
    {
        // The title is decoded as UTF-8 because it may hold umlauts; read as Latin-1, the "Ü" of
        // entry 2 would become two characters. The other arguments are plain ASCII, where both
        // decodings agree. The remaining columns have the same values in all entries.
        auto bericht = [](const char *nr, const char *gruppe, const char *bez, const char *eine, const char *zeilen) {
            return zeile({{"repo_nr", QString::fromLatin1(nr)}, {"regr_nr", QString::fromLatin1(gruppe)},
                          {"bez", QString::fromUtf8(bez)}, {"bericht", QString::fromLatin1(eine)},
                          {"berichte", QString::fromLatin1(zeilen)}, {"doform", u"frm"_s}, {"parameter", u"par"_s},
                          {"anzeigen", true}, {"pdf", u"aus.pdf"_s}, {"pos", 4}});
        };
        // A line in `berichte` is a layout name, a semicolon and a title. The entries vary that
        // form: 2 ends its lines with CR LF and has a final line break, 6 uses a bare LF, and the
        // last line of 5 has no title. Entry 4 has BADXY_ in the middle of the name, not at its
        // start, and 5 writes the prefix in mixed case. Group G3 of entries 6 and 7 has no row in
        // glregr.
        return {bericht("1", "G1", "Bauhof", "std_liste", ""),
                bericht("2", "G10", "Übersicht O'Brien", "", "BADXY_eins;Erste\r\nstd_liste;Zweite\r\nBADXY_zwei;Dritte\r\n"),
                bericht("3", "G2", "Kosten", "a,b", ""),
                bericht("4", "G1", "Eigene", "xx_BADXY_liste", ""),
                bericht("5", "G2", "Gemischt", "", "BadXY_liste;Titel\r\nstd_liste"),
                bericht("6", "G3", "Zweite fehlt", "", "std_liste;A\nfehlt_x;B"),
                bericht("7", "G3", "Mit Ordner", "..\\std_liste", "")};
    }

    // The invoice number register: taken numbers of every kind, a free one
    // (103) with a batch and the dispatch state 1.
    static QList<db::RowValues> rechnungen()
    {
        // Batch and date are optional: 0 for the batch or an invalid date leaves the column out of
        // the row altogether.
        auto rechnung = [](int nr, int belegt, const char *art, const char *auge, double betrag, int status, int stapel,
                           QDate datum) {
            db::RowValues r = zeile({{"rgnr", nr}, {"belegt", belegt}, {"rgart", QString::fromLatin1(art)},
                                     {"auge_nr", QString::fromLatin1(auge)}, {"ebetrag", betrag}, {"wfstatus", status}});
            // A batch number of 0 therefore can't be seeded through this helper; it means that
            // there is no batch.
            if (stapel)
                r.insert(u"int_stap_nr"_s, stapel);
            // The {} passed for some rows is a default QDate, which is invalid, so those invoices
            // get no date.
            if (datum.isValid())
                r.insert(u"datum"_s, datum);
            return r;
        };
        // Not in number order, so sorting shows. 106 and 100 share 1 March 2024, which leaves a
        // sort by date alone undecided between them. 101 and 106 have negative amounts. 17, 18 and
        // 19 are the numbers that dispositions in auftdisp carry in rgnr; a disposition with 0
        // there matches no invoice.
        return {rechnung(105, 1, "S", "A10", 10, 0, 0, QDate(2024, 2, 1)),
                rechnung(101, 1, "X", "1012", -20, 2, 7, QDate(2024, 3, 5)),
                rechnung(103, 0, "", "", 0, 1, 8, {}),
                rechnung(106, 1, "B", "", -5, 1, 0, QDate(2024, 3, 1)),
                rechnung(100, 1, "E", "A10", 50, 1, 0, QDate(2024, 3, 1)),
                rechnung(17, 1, "E", "A20", 80, 3, 0, {}),
                rechnung(18, 1, "X", "A10", 30, 3, 0, {}),
                rechnung(19, 1, "E", "", 40, 3, 0, {})};
    }

    // The plans, one per order (X9 has no order header), planned on 1 to 5
    // March 2024 in the order A2, A3, A1, A6, X9; A3 has no works number.
    static QList<db::RowValues> plaene()
    {
        // `tag` is a day in March 2024. The plan number is fixed at 1, so a second plan for the
        // same order would need another number to be told apart.
        auto plan = [](const char *auftrag, int tag, const char *werk, int wichtig) {
            return zeile({{"auft_nr", QString::fromLatin1(auftrag)}, {"plan_nr", 1}, {"vonplandat", QDate(2024, 3, tag)},
                          {"firm_nr", QString::fromLatin1(werk)}, {"wichtig", wichtig}});
        };
        // Positions 0 to 3 are A1, A2, A3 and A6, and the inserts below depend on that. X9 at
        // position 4 gets no further columns. A3 and X9 share the value 1 in `wichtig`, so sorting
        // by it alone doesn't settle their order.
        QList<db::RowValues> p = {plan("A1", 3, "W1", 3), plan("A2", 1, "W2", 2), plan("A3", 2, "", 1),
                                  plan("A6", 4, "W3", 0), plan("X9", 5, "W1", 1)};
        // Plan A1 names person P1 and team T1, yet the rows in tepe put P2 and P3 into T1. A
        // filter by person and one by team membership thus reach this plan through different
        // people.
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"anpers_nr", u"P1"_s}, {"user_name", u"Müller"_s}, {"teamp_nr", u"T1"_s},
                 {"text", u"Hecke schneiden"_s}, {"einsatzort", u"Park"_s}})
            p[0].insert(QString::fromLatin1(k), v);
        p[1].insert(u"anpers_nr"_s, u"P2"_s);
        p[1].insert(u"user_name"_s, u"Schmidt"_s);
        p[1].insert(u"aart_nr"_s, u"A1"_s);
        // For A3. The apostrophe in the text would end an SQL string literal early if it were
        // pasted into a statement unescaped.
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"kost_nr", u"K1"_s}, {"stra_nr", u"S1"_s}, {"orts_nr", 8}, {"text", u"O'Brien Weg"_s}})
            p[2].insert(QString::fromLatin1(k), v);
        // For A6, which has a team but no person of its own: T2 has P1 as its member in tepe.
        p[3].insert(u"obje_nr"_s, u"O1"_s);
        p[3].insert(u"teamp_nr"_s, u"T2"_s);
        return p;
    }

    // The orders: standing A1, closed single A2, external A3 with a limit,
    // yard order A4, single A5 fully invoiced, single A6 with its work done.
    static QList<db::RowValues> auftraege()
    {
        // Sets the columns that all six orders have; dates, limits and references are inserted
        // below where an order needs them.
        auto auftrag = [](const char *nr, bool kz, bool typ, const char *rgart, int status, const char *werk) {
            return zeile({{"auft_nr", QString::fromLatin1(nr)}, {"kz", kz}, {"typ", typ},
                          {"rgart", QString::fromLatin1(rgart)}, {"status", status}, {"firm_nr", QString::fromLatin1(werk)}});
        };
        // A2 comes before A1, so position 0 is A2 and position 1 is A1; from position 2 on, the
        // index is one below the order number. The fully invoiced state of A5 isn't stored here
        // but follows from auftdisp, where its four dispositions carry invoice 17 or 18. A3 has
        // one disposition on invoice 19 and one with 0.
        QList<db::RowValues> a = {auftrag("A2", false, false, "S", 3, "W2"), auftrag("A1", true, false, "S", 1, "W1"),
                                  auftrag("A3", false, true, "E", 2, "W1"),  auftrag("A4", true, false, "B", 4, "W1"),
                                  auftrag("A5", false, false, "E", 2, "W3"), auftrag("A6", false, false, "E", 5, "W1")};
        a[1].insert(u"datum"_s, QDate(2024, 1, 10));
        a[1].insert(u"anfrage_nr"_s, 7);
        a[1].insert(u"abam_nr"_s, u"AM1"_s);
        // A3's other amounts lie in seeds(): 400 in eperskostbg and an outside invoice of 99.5,
        // together 499.5 and so just under this 500. Changing one of the three can tip that
        // comparison.
        a[2].insert(u"auftlimit"_s, 500.0);
        a[2].insert(u"wiesatz"_s, 2);
        a[2].insert(u"datum"_s, QDate(2024, 2, 1));
        a[3].insert(u"aktiveigen"_s, 1);
        a[5].insert(u"orts_nr"_s, 8);
        a[5].insert(u"wiesatz"_s, 4);
        a[2].insert(u"kund_nr"_s, u"1012"_s);
        a[0].insert(u"ansprech"_s, u"Frau O'Neil"_s);
        return a;
    }

    void SetUp() override
    {
        // Calls FormDatenTest directly and so bypasses any SetUp of SuchenTest. The host is made
        // below instead, and a step added to SuchenTest's own SetUp wouldn't reach these tests.
        FormDatenTest::SetUp();
        // A skip or a fatal failure in the base call returns from that function alone, so it has
        // to be checked here; otherwise the form would be opened without the setup it builds on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both settings are written before the host is made and opened, so that code reading them
        // during opening already finds these values.
        env.set(u"User_Firm_nr"_s, u"*"_s);
        env.set(u"OrderByBezPers"_s, u"0"_s);
        // The factory returns a bare pointer and host takes ownership of it. The object is a
        // Panelhost although host is typed as the base class; panelhost() depends on this.
        host = std::unique_ptr<Suchhost>(panelhostErzeugen());
        // A fatal failure in SetUp keeps googletest from running the test body, so tests can count
        // on an open host.
        ASSERT_TRUE(oeffnen(*host));
    }

    // The cast is unchecked. It holds as long as host contains what SetUp stored there; a test
    // that puts a plain Suchhost into it must not call this.
    Panelhost &panelhost() { return static_cast<Panelhost &>(*host); }

    // A panel of class `klasse` on the host, shown.
    kl::filterpanel *panel(const QString &klasse)
    {
        // The panel gets the host as a plain pointer; the fixture keeps owning the host.
        kl::filterpanel *p = kl::panelErzeugen(klasse, host.get());
        // ADD_FAILURE is used because the fatal ASSERT macros work only in functions returning
        // void. The test goes on after it, so callers have to check for null before using the
        // panel.
        if (!p) {
            ADD_FAILURE() << "no panel class " << klasse.toStdString();
            return nullptr;
        }
        p->move(10, 10);
        p->show();
        // Delivers the events that showing the panel has posted, so that the caller gets it after
        // they have been handled.
        QApplication::processEvents();
        return p;
    }

    // Runs the queued keys first and then the event loop, so that events posted by those keys are
    // handled before the test looks at the result.
    static void tasten()
    {
        kl::tastenpufferAbarbeiten();
        QApplication::processEvents();
    }

    // The trimmed values of `feld` in the panel's cursor, in cursor order.
    static QStringList spalte(const kl::filterpanel &p, const char *feld)
    {
        // Walks the panel's own cursor, not a copy, so its position has changed afterwards.
        // Trimming lets tests compare with plain literals even where a column comes back padded
        // with blanks.
        QStringList out;
        db::Cursor *c = p.ergebnis();
        // The marker tells a panel without a cursor from one whose result has no rows, which gives
        // an empty list.
        if (!c)
            return {u"<kein Cursor>"_s};
        // A failed first() or skip() ends the loop just as the end of the data does; the list then
        // holds the values read up to that point.
        for (db::Status s = c->first(); s && !c->eof(); s = c->skip())
            out.append(c->value(QString::fromLatin1(feld)).toString().trimmed());
        return out;
    }

    // Makes the choice `wahl` and enters the from- and to-value.
    static void waehlen(kl::filterpanel &p, const char *wahl, const QVariant &von, const QVariant &bis)
    {
        // The choice comes first, and the two control pointers are read after it, so the values go
        // into the controls that exist for this choice.
        p.setWahl(QString::fromUtf8(wahl));
        // Drops the keys still queued at this point instead of running them; otherwise a later
        // tasten() would play them after the values have been entered.
        kl::tastenpufferLeeren();
        // A missing control is skipped without a failure, so a value passed for it has no effect.
        // For a choice with one value, the other argument can be an empty QVariant.
        if (p.getVonWasDenn)
            wertSetzen(p.getVonWasDenn, von);
        if (p.getBisWasDenn)
            wertSetzen(p.getBisWasDenn, bis);
    }

    // Writes a value into the panel's value control as the user leaves it:
    // the key of a lookup, the text of an input field, the date of a date field.
    static void wertSetzen(QWidget *feld, const QVariant &wert)
    {
        // In a void function this ends only wertSetzen() itself; the calling helper or test
        // carries on, with the failure recorded.
        ASSERT_NE(feld, nullptr);
        // The first cast that succeeds decides, so a class derived from another one tested here
        // has to stand before it. The variant is converted to suit the control: a date field takes
        // QDate(2024, 3, 5) as it is and turns an empty variant into an invalid date, while an
        // input field gets the text, such as "8" for the number 8. A control of another type is
        // reported as a failure and left unchanged.
        if (auto *s = qobject_cast<kl::suchenfeld *>(feld))
            s->setSchluessel(wert);
        else if (auto *d = qobject_cast<getdatumkalender *>(feld))
            d->getDatum->setDatum(wert.toDate());
        else if (auto *c = qobject_cast<getcombobox *>(feld))
            c->setWert(wert);
        else if (auto *e = qobject_cast<geteingabefeld *>(feld))
            e->setText(wert.toString());
        else
            ADD_FAILURE() << "no value control";
    }
};

} // namespace vz::test
