#include "programs/dictionary/vazidodictionary.h"

#include "platform/db/errors.h"

#include <QDir>
#include <QFile>

vz::db::Result<vz::db::Dictionary> vazidoDictionaryFrom(const QString &folder)
{
    const QDir dir(folder);
    QList<vz::db::DictionarySource> sources;
    const QStringList names = dir.entryList({QStringLiteral("*.tbl")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return vz::db::makeError(vz::db::errc::Dictionary,
                                     QStringLiteral("Die Datei %1 des Tabellenverzeichnisses lässt sich nicht lesen.")
                                         .arg(name));
        sources.append({name, QString::fromUtf8(f.readAll())});
    }
    return vz::db::parseDictionary(sources);
}

const vz::db::Result<vz::db::Dictionary> &vazidoDictionary()
{
    static const vz::db::Result<vz::db::Dictionary> dictionary =
        vazidoDictionaryFrom(QStringLiteral(":/vazido/dictionary"));
    return dictionary;
}

namespace {

using namespace Qt::StringLiterals;
using vz::db::RowValues;

// The report catalogue: the reports every installation starts with. The
// three entries the schema update registers (PERSONAL 091 and 051,
// STKENNZAHL 703) are added by its first run.
QList<RowValues> glrepoZeilen()
{
    struct Z {
        const char16_t *regr, *repo, *bez, *doform, *bericht, *parameter;
        bool anzeigen, pdfprint, pdfopen;
        const char16_t *praefix, *berichte;
    };
    static const Z zeilen[] = {
        {u"ARECH", u"110", u"Fremdrechnungen Übersicht", u"awauftrech", u"STD_AUFTRECHUE", u"",
         false, false, false, u"", u""},
        {u"ARPO", u"01", u"Auftragskarte", u"awauftkart", u"std_auftragskarte", u"", false, false, false, u"", u""},
        // the request desk's print of one request (setting DruckAuan)
        {u"ARPO", u"100", u"Anfrage", u"awauan", u"std_auan", u"", false, false, false, u"", u""},
        {u"ARPO", u"105", u"Anfragenübersichten", u"awauan", u"", u"", false, false, true, u"Anfragenübersichten",
         u"std_bhauanueb; Anfragenübersicht\rstd_bhauanstat;Anfragenstatistik (Tage)"},
        {u"ARPO", u"110", u"Objekte zum Auftrag", u"awauftobje", u"std_auftobje", u"", true, false, false, u"", u""},
        {u"PERSONAL", u"021", u"Anwesenheit", u"awpeanwe", u"std_persanwe", u"", true, true, true, u"Anwesenheit", u""},
        {u"PERSONAL", u"82", u"Arbeitskleidung", u"awarbeitsk", u"std_arbkl", u"", true, false, false, u"", u""},
        {u"PERSONAL", u"83", u"Fehlzeiten Übersicht (Bunt)", u"awfehl", u"std_persfehl_bunt", u"",
         true, false, false, u"", u""},
        {u"PERSONAL", u"84", u"Meldeliste", u"awpers", u"std_meld", u"", true, false, false, u"", u""},
        {u"PERSONAL", u"85", u"Urlaubsantrag", u"awpurl", u"std_uran", u"", true, false, false, u"", u""},
        {u"PLANUNG", u"101", u"Auftragsplanung Übersicht", u"awauftplan", u"STD_AUFTPLAN", u"",
         true, false, false, u"", u""},
        // the plan list's overview print (setting DruckAuftplanue)
        {u"PLANUNG", u"102", u"Planung Übersicht", u"awauftplan", u"std_auftplanue", u"", true, false, false, u"",
         u""},
        {u"QFUMA", u"010", u"Lieferantenrechnungen", u"awstfuma", u"std_fumakllief", u"NURLIEF", true, true, true,
         u"FUMA_RGLIEFERANTEN", u""},
        {u"QFUMA", u"50", u"Fahrtenbuch", u"awfmauft", u"std_fumafabu", u"", true, false, false, u"", u""},
        {u"QFUMA", u"100", u"KM / Betriebsstunden Stand Jahr", u"", u"std_fumakostkm", u"", true, false, false, u"",
         u""},
        {u"QLAGER", u"101", u"Artikeljournal", u"awartibewe", u"std_artijour", u"101",
         false, true, true, u"ArtikelJournal", u""},
        // printed from the count form with its rows (setting DruckInventur), not from the catalogue
        {u"QLAGER", u"110", u"Inventurlisten", u"awartiinve", u"std_inventur", u"", false, false, false, u"", u""},
        // printed by the material booking through awartiau, not from the catalogue
        {u"QLAGER", u"130", u"Lieferschein Miete", u"", u"std_artiau", u"", false, false, false, u"", u""},
        // purchase orders and price requests (setting bestellscheinformular); the list's print panel offers it
        {u"QLAGER", u"120", u"Bestellschein", u"awbestell", u"std_bestellschein", u"", true, false, false, u"", u""},
        {u"STATISTIK", u"31", u"STatistik Tätigkeiten variabel", u"awstkostva", u"std_aartgrupdeta", u"2",
         true, false, false, u"", u"std_kostgrup;2GW\rstd_aartgrupdeta;3GW"},
        {u"STKENNZAHL", u"700", u"Sondertage", u"kzzson", u"kza_zson", u"", true, true, true, u"KZAHL_SONDERAGE", u""},
        {u"STKENNZAHL", u"701", u"Zeitkonten", u"kzzkto", u"kza_zkto", u"", true, true, true, u"KZAHL_ZEITKONTO", u""},
        {u"STKENNZAHL", u"702", u"Sondertage Summen", u"kzzsonsum", u"kta_zsonsum", u"",
         true, true, true, u"KZAHL_SONDERTAGE", u""},
        {u"STKENNZAHL", u"750", u"Auslastung FZG / Maschinen", u"kzfumaaula", u"kza_fumaaula", u"", true, true, true,
         u"KZAHL_FUMAAULA", u""},
        {u"STKENNZAHL", u"800", u"Erledigte Aufträge", u"kzaufterl", u"kza_aufterl", u"",
         true, true, true, u"KZAHL_AUFTERL", u""},
        {u"STKENNZAHL", u"900", u"Vorjahresvergleich", u"kzvorjahr", u"kza_vorjahr", u"2",
         true, true, true, u"KZAHL_VORJAHR", u""},
        // from the order overview's print panel: the card of the order chosen there
        {u"ABF", u"01", u"Auftragskarte", u"awauftkart", u"std_auftragskarte", u"", true, false, false, u"", u""},
    };
    // The layouts the forms print themselves, by name or through their program
    // catalogue row: listed (not shown, no form) so that the catalogue names
    // every layout an installation needs.
    struct Versteckt {
        const char16_t *regr, *repo, *bez, *bericht;
    };
    static const Versteckt versteckt[] = {
        {u"ABF", u"100", u"Auftragsübersicht", u"std_ueauftkopf"},
        {u"ARPO", u"120", u"Leistungsverzeichnis", u"std_veleve"},
        // the layout of the request desk's list print through ARPO 105
        {u"ARPO", u"106", u"Anfragenübersicht", u"std_bhauanueb"},
        {u"ARECH", u"100", u"Rechnung (PDF)", u"std_rechnung"},
        {u"PLANUNG", u"103", u"Team Listen", u"std_teamliste"},
        {u"PLANUNG", u"104", u"Übersicht Mobile Buchungsstapel", u"std_uemobstap"},
        {u"PERSONAL", u"100", u"Personenübersicht", u"std_uepers"},
        {u"PERSONAL", u"101", u"Monatsübersicht Gesamt", u"std_uepersmoges"},
        {u"PERSONAL", u"102", u"Monatsübersicht Einzelperson", u"std_uepersmoeinz"},
        {u"PERSONAL", u"103", u"Wochenabschluss", u"std_wopeab"},
        {u"QFUMA", u"101", u"Fahrzeugübersicht", u"std_uefuma"},
        {u"QFUMA", u"102", u"Kosten FZG / Maschinen", u"std_ueFumakost"},
        {u"QFUMA", u"103", u"Termine FZG / Maschinen", u"std_fumawart"},
        {u"QLAGER", u"131", u"Ausgabebeleg", u"std_artilv"},
        {u"QLAGER", u"132", u"Ausgabebeleg (Installation 119)", u"umro_artilv"},
        {u"QLAGER", u"102", u"Materialübersicht", u"std_ueartiue"},
        {u"STAMM", u"10", u"Kunden", u"std_uestkund"},
        {u"STAMM", u"11", u"Lieferanten", u"std_uestlief"},
        {u"STAMM", u"12", u"Ämter", u"std_ueabam"},
        {u"STAMM", u"13", u"Tätigkeiten", u"std_ueaart"},
        {u"STAMM", u"14", u"Festpreise / LV", u"std_uekarb"},
        {u"STAMM", u"15", u"Auftrag / Objekt - LV", u"std_uekarb_lv"},
        {u"SYSTEM", u"10", u"Aufgaben", u"gl_todo"},
        {u"SYSTEM", u"11", u"Fehlerbericht", u"std_errorreport"},
        {u"SYSTEM", u"12", u"Schnittstellen", u"glimex"},
    };
    QList<Z> alle(std::begin(zeilen), std::end(zeilen));
    for (const Versteckt &v : versteckt)
        alle.append({v.regr, v.repo, v.bez, u"", v.bericht, u"", false, false, false, u"", u""});
    QList<RowValues> rows;
    for (const Z &z : alle)
        rows.append({{u"regr_nr"_s, QString::fromUtf16(z.regr)},
                     {u"repo_nr"_s, QString::fromUtf16(z.repo)},
                     {u"bez"_s, QString::fromUtf16(z.bez)},
                     {u"doform"_s, QString::fromUtf16(z.doform)},
                     {u"bericht"_s, QString::fromUtf16(z.bericht)},
                     {u"berichte"_s, QString::fromUtf16(z.berichte)},
                     {u"parameter"_s, QString::fromUtf16(z.parameter)},
                     {u"anzeigen"_s, z.anzeigen},
                     {u"pdfprint"_s, z.pdfprint},
                     {u"pdfopen"_s, z.pdfopen},
                     {u"pdfpräfix"_s, QString::fromUtf16(z.praefix)}});
    return rows;
}

// The report groups: every group the catalogue's entries and the forms'
// print panels name, in the launcher's order (`pos`) with its rights
// position (`byte`); a group without an entry the launcher shows is not shown
// itself (its entries run from their forms).
QList<RowValues> glregrZeilen()
{
    struct Z {
        const char16_t *regr, *bez;
        bool anzeigen;
    };
    static const Z zeilen[] = {
        {u"ARPO", u"Aufträge", true},
        {u"ABF", u"Auftragsübersicht", true},
        {u"ARECH", u"Rechnungen", false},
        {u"PLANUNG", u"Planung", true},
        {u"PERSONAL", u"Personal", true},
        {u"QFUMA", u"Fahrzeuge / Maschinen", true},
        {u"QLAGER", u"Lager", false},
        {u"STATISTIK", u"Statistik", true},
        {u"STKENNZAHL", u"Kennzahlen", true},
        {u"STAMM", u"Stammdaten", false},
        {u"SYSTEM", u"System", false},
    };
    QList<RowValues> rows;
    int pos = 0;
    for (const Z &z : zeilen) {
        ++pos;
        rows.append({{u"regr_nr"_s, QString::fromUtf16(z.regr)},
                     {u"bez"_s, QString::fromUtf16(z.bez)},
                     {u"byte"_s, pos},
                     {u"anzeigen"_s, z.anzeigen},
                     {u"pos"_s, pos}});
    }
    return rows;
}

// The program catalogue: programs ("PROG") and functions ("FUNK") with their
// positions in the rights strings (`byte`) and their display order.
QList<RowValues> glprogZeilen()
{
    struct Z {
        const char16_t *typ, *name, *bez;
        int byte, anzeige;
        const char16_t *bericht;
        int lbfontsize = 0;
    };
    static const Z zeilen[] = {
        {u"FUNK", u"AUFTERL", u"Aufträge abschliessen", 10, 10, u""},
        {u"FUNK", u"AUFTFREI", u"Aufträge wieder freigeben", 11, 11, u""},
        {u"FUNK", u"DATENHOLEN", u"Kommunikation mit Terminals", 51, 51, u""},
        {u"FUNK", u"MNUADMIN", u"Administration (Menü)", 147, 147, u""},
        {u"FUNK", u"VERSION", u"Versionsprüfung", 148, 148, u""},
        {u"FUNK", u"AUFTARTAE", u"Auftragsart ändern", 149, 149, u""},
        {u"FUNK", u"NURPERSBU", u"LE Alle Personen in PL/BU", 151, 151, u""},
        {u"PROG", u"LZ_ANW", u"Anwesenheitsübersicht", 7, 7, u""},
        {u"PROG", u"VEAUFTRECH", u"Fremdrechnungen Übersicht", 23, 209, u"std_ueauftrech"},
        {u"PROG", u"VEPLAN", u"Planung Aufträge", 85, 1012, u""},
        {u"PROG", u"MOBSTAPUE", u"PL: Korrektur Mobile Stapel", 86, 1013, u"std_uemobstap"},
        {u"PROG", u"VEMOKOOPTI", u"PL: Korrektur Opticon", 87, 1014, u""},
        {u"PROG", u"VEMOKOSCAN", u"PL: Korrektur Scanner", 88, 1015, u""},
        {u"PROG", u"STUNITUE", u"PL: Mobile Geräte", 89, 1016, u""},
        {u"PROG", u"STTELIUE", u"PL: Teamlisten", 90, 1017, u""},
        {u"PROG", u"BEPLANKOST", u"PL: Planung Auftrag (KURZ)", 93, 1021, u""},
        {u"PROG", u"VEPLANUE", u"PL: Planungsübersicht", 94, 1022, u""},
        {u"PROG", u"AWAUFTPLAN", u"PL: Drucken Planung", 96, 1018, u""},
        {u"PROG", u"VEPLANAART", u"PL: Tätigkeiten der Planung", 97, 1019, u""},
        {u"PROG", u"VEPLANARTI", u"PL: Material der Planung", 98, 1020, u""},
        {u"PROG", u"VEPLANJAHR", u"PL: Planung Jahr", 99, 1024, u""},
        {u"PROG", u"STPLANPRO", u"PL: Planung Serienprofile", 100, 1025, u""},
        {u"PROG", u"VEAUFTPLTE", u"PL: Termin und Mitarbeiter der Planung ändern", 101, 1026, u""},
        {u"PROG", u"GLIMEX", u"Schnittstellen", 144, 144, u""},
        {u"PROG", u"STREPOUE", u"Berichte verwalten", 145, 145, u""},
        {u"PROG", u"SYPFAD", u"Pfadeinstellungen", 226, 1440, u""},
        {u"PROG", u"SYOPTION", u"Programm-Optionen", 227, 1441, u""},
        {u"PROG", u"VEDOPPIK", u"Kennzahlen ändern für Doppik", 228, 1442, u""},
        // the master lists' prints; no rights position: every user may open them
        {u"PROG", u"STKUNDUE", u"Kunden", 0, 0, u"std_uestkund", 10},
        {u"PROG", u"STLIEFUE", u"Lieferanten", 0, 0, u"std_uestlief", 10},
        {u"PROG", u"STABAMUE", u"Ämter", 0, 0, u"std_ueabam", 10},
        {u"PROG", u"STAARTUE", u"Tätigkeiten", 0, 0, u"std_ueaart", 10},
        {u"PROG", u"VEPERSUE", u"Personenübersicht", 0, 0, u"std_uepers", 10},
        {u"PROG", u"VEFUMAUE", u"Fahrzeugübersicht", 0, 0, u"std_uefuma", 10},
        {u"PROG", u"VEAUFTUE", u"Auftragsübersicht", 0, 0, u"std_ueauftkopf", 10},
        {u"PROG", u"VEARTIUE", u"Materialübersicht", 0, 0, u"std_ueartiue", 10},
    };
    QList<RowValues> rows;
    for (const Z &z : zeilen)
        rows.append({{u"typ"_s, QString::fromUtf16(z.typ)},
                     {u"name"_s, QString::fromUtf16(z.name)},
                     {u"bez"_s, QString::fromUtf16(z.bez)},
                     {u"byte"_s, z.byte},
                     {u"anzeige"_s, z.anzeige},
                     {u"bericht"_s, QString::fromUtf16(z.bericht)},
                     {u"lbfontsize"_s, z.lbfontsize}});
    return rows;
}

// The time accounts of attendance and pause.
QList<RowValues> zktoZeilen()
{
    RowValues anwesenheit{{u"zkto_nr"_s, u"ANWZE"_s}, {u"bez"_s, u"Anwesenheit laut Zeiterfassung"_s},
                          {u"kbez"_s, u"ANWZE"_s},   {u"typ"_s, 1},
                          {u"format1"_s, 1},         {u"format2"_s, 2}};
    RowValues pause{{u"zkto_nr"_s, u"PAUSE"_s}, {u"bez"_s, u"Pause"_s}, {u"kbez"_s, u"Pause"_s},
                    {u"typ"_s, 1},              {u"format1"_s, 1},      {u"format2"_s, 3}};
    for (const char16_t *tag : {u"mo", u"di", u"mi", u"do", u"fr", u"sa", u"so", u"fe"}) {
        const QString feld = u"giltam"_s + QString::fromUtf16(tag);
        anwesenheit.insert(feld, true);
        const bool werktag = feld != u"giltamsa"_s && feld != u"giltamso"_s && feld != u"giltamfe"_s;
        pause.insert(feld, werktag);
    }
    return {anwesenheit, pause};
}

// The masks of the quick-entry form "VEAUFTFF": every settings memo begins
// with the six header lines; masks 7 and 8 list their controls.
QList<RowValues> mastZeilen()
{
    const QString kopf = QStringLiteral(
        ";***** 1.Spalte = Typ Maske=Maskensteuerung,Liste=Listenaufbau,Andere = wie in anderen Ini´s*****\r"
        ";***** 2.Spalte = Objekt-Name *****\r"
        ";***** 3.Spalte = Enabled *****\r"
        ";***** 4.Spalte = Visible *****\r"
        ";***** 5.Spalte = Tabstop *****\r"
        ";***** 6.Spalte = Pflichtfeld *****\r");
    struct Steuerung {
        const char16_t *name, *maske7, *maske8; // empty: no line
    };
    static const Steuerung steuerungen[] = {
        {u"getZeitVon", u"1;1;1;0", u"1;1;1;0"},
        {u"getZeitBis", u"1;1;1;0", u"1;1;1;0"},
        {u"getPause", u"1;1;0;0", u""},
        {u"getObje_Nr", u"1;1;1;1", u"1;1;0;1"},
        {u"getStra_Nr", u"1;1;1;1", u"1;1;0;1"},
        {u"getOrts_Nr", u"1;1;1;1", u"1;1;0;1"},
        {u"getKost_Nr", u"1;1;1;1", u"1;1;0;1"},
        {u"getDisp_Text", u"1;1;0;1", u"1;1;0;1"},
        {u"labZeitVon", u"1;1;0;1", u"1;1;0;1"},
        {u"labZeitBis", u"1;1;0;1", u"1;1;0;1"},
        {u"labPause", u"1;1;0;1", u"1;1;0;1"},
        {u"labObjeStraOrtsKost", u"1;1;0;1", u"1;1;0;1"},
        {u"labFZG1234", u"1;1;0;1", u"1;1;0;1"},
    };
    const auto zeilen = [](bool maske7) {
        QString text;
        for (const Steuerung &s : steuerungen) {
            const QString flags = QString::fromUtf16(maske7 ? s.maske7 : s.maske8);
            if (!flags.isEmpty())
                text += u"MASKE;"_s + QString::fromUtf16(s.name) + u';' + flags + u'\r';
        }
        return text;
    };
    struct Maske {
        int nr;
        const char16_t *bez;
    };
    static const Maske masken[] = {
        {1, u"Auftrag-Tätigkeit-6 FZG/Maschinen"},
        {2, u"Auftrag-Tätigkeit-Objekt-2 FZG/Maschinen"},
        {3, u"Auftrag-Tätigkeit-Objekt-Von-Bis Zeitraum"},
        {4, u"Auftrag-Tätigkeit-Datum-Zeit-Objekt"},
        {5, u"Auftrag-Tätigkeit-Objekt-2 FZG/Maschinen STD+KM"},
        {6, u"Auftrag-Tätigkeit-Disp-Text"},
        {7, u"Komplett"},
        {8, u"Leistungserfassung"},
        {99, u"Summen Auftrag-Tätigkeit"},
    };
    QList<RowValues> rows;
    for (const Maske &m : masken) {
        QString mini = kopf;
        if (m.nr == 7 || m.nr == 8)
            mini += zeilen(m.nr == 7);
        rows.append({{u"mast_nr"_s, u"VEAUFTFF"_s},
                     {u"mask_nr"_s, m.nr},
                     {u"aktiv"_s, true},
                     {u"bez"_s, QString::fromUtf16(m.bez)},
                     {u"mini"_s, mini}});
    }
    return rows;
}

} // namespace

QList<vz::db::SeedRows> vazidoSeedRows()
{
    using vz::db::SeedRows;
    return {
        SeedRows{u"info"_s, {RowValues{}}},
        SeedRows{u"glregr"_s, glregrZeilen()},
        SeedRows{u"glrepo"_s, glrepoZeilen()},
        SeedRows{u"glprog"_s, glprogZeilen()},
        SeedRows{u"stat"_s,
                 {{{u"stat_nr"_s, u"STD_01"_s}, {u"bez"_s, u"stornieren"_s}},
                  {{u"stat_nr"_s, u"STD_02"_s}, {u"bez"_s, u"Arbeit erledigt"_s}},
                  {{u"stat_nr"_s, u"PREIS"_s}, {u"bez"_s, u"PA zurückgemeldet"_s}}}},
        SeedRows{u"artieinh"_s, {{{u"artieinh_nr"_s, 99}, {u"bez"_s, u"pro DG"_s}}}},
        SeedRows{u"tebagrup"_s, {{{u"tebagrup_nr"_s, u"ANGEBOT"_s}, {u"bez"_s, u"Angebot"_s}}}},
        SeedRows{u"zkto"_s, zktoZeilen()},
        SeedRows{u"mast"_s, mastZeilen()},
    };
}

QList<vz::db::SeedRows> vazidoInstallationsZeilen(const QDate &tag)
{
    QList<vz::db::SeedRows> seeds = vazidoSeedRows();
    const QDate monatsanfang(tag.year(), tag.month(), 1);
    for (vz::db::SeedRows &s : seeds)
        if (s.table == u"info"_s)
            s.rows = {{{u"jaabdatum"_s, QDate(tag.year(), 12, 31)},
                       {u"instdat"_s, tag},
                       {u"vvdat"_s, tag},
                       {u"erstvvdat"_s, tag},
                       {u"pvondat"_s, monatsanfang},
                       {u"bvondatum"_s, monatsanfang},
                       {u"pbisdat"_s, monatsanfang.addMonths(1).addDays(-1)},
                       // the leave days by age (up to 30, up to 40, from 41), as an updated installation holds them
                       {u"tubis30"_s, 26},
                       {u"tubis40"_s, 29},
                       {u"tuab41"_s, 30}}};
    seeds.append({u"jaab"_s, {{{u"jahr"_s, tag.year()}, {u"funktion"_s, QString(100, u'0')}}}});
    return seeds;
}

vz::db::Status vazidoCreateDatabase(vz::db::Database &db, const QList<vz::db::SeedRows> &seeds)
{
    const auto &dictionary = vazidoDictionary();
    if (!dictionary)
        return dictionary.error();
    return vz::db::createDatabase(db, *dictionary, seeds);
}
