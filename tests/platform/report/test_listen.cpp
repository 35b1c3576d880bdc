// The layouts shipped in the lists folder: every one loads, binds to the
// columns its working cursor has, and prints its sample rows to PDF.

#include "platform/db/dictionary.h"
#include "platform/db/fieldlist.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "platform/report/paint.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>
#include <map>

using namespace vz::report;

namespace {

// The text of a PDF as pdftotext reads it: all pages, or the page `page`.
QString pdfText(const QString &pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

void expectInOrder(const QString &text, const QStringList &expected, const QString &layout)
{
    qsizetype from = 0;
    for (const QString &e : expected) {
        const qsizetype at = text.indexOf(e, from);
        EXPECT_GE(at, 0) << layout.toStdString() << ": not found after position " << from << ": "
                         << e.toStdString() << "\nin:\n" << text.toStdString();
        if (at < 0)
            return;
        from = at + e.size();
    }
}

// The columns of a table of the dictionary, as its cursor hands them to a report.
QList<Column> tableColumns(const QString &tblFile, const QString &table)
{
    QFile f(vz::test::sourceRoot() + QStringLiteral("/programs/dictionary/tables/") + tblFile);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tblFile.toStdString();
    const auto dictionary = vz::db::parseDictionary({{tblFile, QString::fromUtf8(f.readAll())}});
    EXPECT_TRUE(dictionary.ok());
    QList<Column> columns;
    if (!dictionary.ok() || !dictionary->table(table))
        return columns;
    for (const vz::db::FieldDef &field : dictionary->table(table)->fields) {
        static const std::map<vz::db::FieldType, ColumnType> types{
            {vz::db::FieldType::Character, ColumnType::Character}, {vz::db::FieldType::Numeric, ColumnType::Numeric},
            {vz::db::FieldType::Integer, ColumnType::Integer},     {vz::db::FieldType::Double, ColumnType::Double},
            {vz::db::FieldType::Logical, ColumnType::Logical},     {vz::db::FieldType::Date, ColumnType::Date},
            {vz::db::FieldType::DateTime, ColumnType::DateTime},   {vz::db::FieldType::Memo, ColumnType::Memo},
            {vz::db::FieldType::MemoBinary, ColumnType::Memo}};
        columns.append({field.name, types.at(field.type), field.width, field.decimals});
    }
    return columns;
}

// Adds a row given by column name; columns not named stay empty.
void addNamed(MemoryRowSource &source, const QList<std::pair<QString, QVariant>> &values)
{
    QList<QVariant> row(source.columns().size());
    for (const auto &[name, value] : values) {
        const int at = columnIndex(source, name);
        EXPECT_GE(at, 0) << name.toStdString();
        if (at >= 0)
            row[at] = value;
    }
    source.addRow(row);
}

struct Sample;
Sample planDruck(bool jobSheet);

struct Sample {
    MemoryRowSource rows;
    QStringList expected; // in the order the PDF shows them
    QList<MemoryRowSource> others{}; // read by their alias (first row)
};


// The columns of a working cursor made from a field list ("NAME C (20),...").
QList<Column> fieldListColumns(const QString &list)
{
    static const std::map<vz::db::FieldType, ColumnType> types{
        {vz::db::FieldType::Character, ColumnType::Character}, {vz::db::FieldType::Numeric, ColumnType::Numeric},
        {vz::db::FieldType::Integer, ColumnType::Integer},     {vz::db::FieldType::Double, ColumnType::Double},
        {vz::db::FieldType::Logical, ColumnType::Logical},     {vz::db::FieldType::Date, ColumnType::Date},
        {vz::db::FieldType::DateTime, ColumnType::DateTime},   {vz::db::FieldType::Memo, ColumnType::Memo},
        {vz::db::FieldType::MemoBinary, ColumnType::Memo}};
    const auto fields = vz::db::parseFieldList(list);
    EXPECT_TRUE(fields.ok());
    QList<Column> columns;
    if (fields.ok())
        for (const vz::db::FieldDef &f : *fields)
            columns.append({f.name, types.at(f.type), f.width, f.decimals});
    return columns;
}

// The plan print's records (the columns its layouts read) and its headings.
Sample planDruck(bool jobSheet)
{
    MemoryRowSource rows(QStringLiteral("curDrucken"),
                         fieldListColumns(QStringLiteral(
                             "grup1_nr C (20),grup1_bez C (100),grup2_nr C (20),grup2_bez C (100),grup3_nr C (20),"
                             "grup3_bez C (100),Auft_nr C (20),Plan_nr N (10,0),Planvonuhr C (5),Planbisuhr C (5),"
                             "vonplandat D,bisplandat D,plananzstd B (2),Plan_text M,planstatus N (1,0),"
                             "pFirm_bez C (30),Orts_bez C (30),Stra_bez C (50),Obje_bez C (50),Kost_nr C (20),"
                             "Kost_bez C (50),Eort M,Aart_nr C (10),Aart_bez C (100),fuma_bez C (150),"
                             "teamp_nr C (10),teamp_bez C (50),teamP M,barcodep M,teamfm_nr C (10),"
                             "teamfm_bez C (50),teamfm M,barcodefm M,material M,taetigkeiten M,barcodeaart M,"
                             "anpers_Nr C (10),anpers_Name C (50),Auft_text M,ansprech C (50),auge_nr C (10),"
                             "auge_name1 C (50),auge_name2 C (50),auge_strasse C (50),auge_plz C (5),"
                             "auge_ort C (50),auge_Tel1 C (20),AUser_Name C (50),aWunschDat D,anfrage_nr I,"
                             "aEilAuftrag L,aEilbem C (100),anhang C (254)")));
    addNamed(rows, {{QStringLiteral("grup1_nr"), QStringLiteral("P1")}, {QStringLiteral("grup1_bez"), QStringLiteral("Anna Groß")},
                    {QStringLiteral("Auft_nr"), QStringLiteral("A-17")}, {QStringLiteral("Plan_nr"), 3},
                    {QStringLiteral("vonplandat"), QDate(2026, 3, 2)}, {QStringLiteral("bisplandat"), QDate(2026, 3, 4)},
                    {QStringLiteral("plananzstd"), 4.5}, {QStringLiteral("planstatus"), 7},
                    {QStringLiteral("Plan_text"), QStringLiteral("Wiese am Teich mähen")},
                    {QStringLiteral("Aart_nr"), QStringLiteral("10")}, {QStringLiteral("Aart_bez"), QStringLiteral("Rasen mähen")},
                    {QStringLiteral("anpers_Nr"), QStringLiteral("P1")}, {QStringLiteral("anpers_Name"), QStringLiteral("Anna Groß")},
                    {QStringLiteral("teamp_nr"), QStringLiteral("T1")}, {QStringLiteral("teamp_bez"), QStringLiteral("Kolonne Nord")},
                    {QStringLiteral("teamP"), QStringLiteral("P1        \rP2        \r")},
                    {QStringLiteral("barcodep"), QStringLiteral("*PP1*\r*PP2*\r")},
                    {QStringLiteral("taetigkeiten"), QStringLiteral("10 Rasen mähen\r")},
                    {QStringLiteral("barcodeaart"), QStringLiteral("*T10*\r")},
                    {QStringLiteral("material"), QStringLiteral("12,00\t\tStück \tRasensamen \t(Nr.: 4711 )\r")},
                    {QStringLiteral("Auft_text"), QStringLiteral("Grünpflege Stadtpark")},
                    {QStringLiteral("auge_name1"), QStringLiteral("Grünflächenamt")}, {QStringLiteral("auge_plz"), QStringLiteral("01067")},
                    {QStringLiteral("auge_ort"), QStringLiteral("Dresden")}});
    MemoryRowSource variablen(QStringLiteral("curDruckenVariablen"),
                              fieldListColumns(QStringLiteral("grup1_text C (50),grup2_text C (50),grup3_text C (50),"
                                                              "VonDatum D,BisDatum D")));
    variablen.addRow({QStringLiteral("Mitarbeiter"), QStringLiteral("Tag"), QStringLiteral("Auftrag"), QDate(2026, 3, 1),
                      QDate(2026, 3, 31)});
    if (jobSheet)
        return Sample{rows,
                      {QStringLiteral("Arbeitszettel"), QStringLiteral("A-17"), QStringLiteral("Grünpflege Stadtpark"),
                       QStringLiteral("Grünflächenamt"), QStringLiteral("01067 Dresden"), QStringLiteral("02.03.2026 - 04.03.2026"),
                       QStringLiteral("10 Rasen mähen"), QStringLiteral("Anna Groß"), QStringLiteral("Wiese am Teich mähen"),
                       QStringLiteral("Kolonne Nord"), QStringLiteral("12,00"), QStringLiteral("Rasensamen"),
                       QStringLiteral("(Nr.: 4711 )")},
                      {variablen}};
    return Sample{rows,
                  {QStringLiteral("Planung Übersicht"), QStringLiteral("01.03.2026 - 31.03.2026"), QStringLiteral("Mitarbeiter"),
                   QStringLiteral("Anna Groß"), QStringLiteral("A-17"), QStringLiteral("Rasen mähen"),
                   QStringLiteral("zurückgestellt"), QStringLiteral("4,50"), QStringLiteral("1 Planungen")},
                  {variablen}};
}

std::map<QString, std::function<Sample()>> samples()
{
    std::map<QString, std::function<Sample()>> s;
    s[QStringLiteral("beispiel.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("kst"), ColumnType::Character, 10, 0},
                              {QStringLiteral("kstbez"), ColumnType::Character, 30, 0},
                              {QStringLiteral("datum"), ColumnType::Date, 8, 0},
                              {QStringLiteral("name"), ColumnType::Character, 30, 0},
                              {QStringLiteral("taetigkeit"), ColumnType::Character, 40, 0},
                              {QStringLiteral("stunden"), ColumnType::Numeric, 8, 2},
                              {QStringLiteral("betrag"), ColumnType::Numeric, 12, 2}});
        rows.addRow({QStringLiteral("100"), QStringLiteral("Verwaltung"), QDate(2024, 3, 4), QStringLiteral("Jörg Weiß"),
                     QStringLiteral("Buchhaltung"), 7.5, 412.5});
        rows.addRow({QStringLiteral("200"), QStringLiteral("Werkstatt"), QDate(2024, 3, 5), QStringLiteral("Anna Groß"),
                     QStringLiteral("Montage"), 4.0, 220.0});
        return Sample{rows,
                      {QStringLiteral("Stundennachweis nach Kostenstellen"), QStringLiteral("Kostenstelle 100"),
                       QStringLiteral("04.03.2024"), QStringLiteral("Jörg Weiß"), QStringLiteral("412,50 €"),
                       QStringLiteral("Kostenstelle 200"), QStringLiteral("Anna Groß"), QStringLiteral("Gesamtsumme"),
                       QStringLiteral("632,50 €")}};
    };
    s[QStringLiteral("std_errorreport.frx")] = [] {
        // The columns the error handler's output fills curDrucken with.
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("meldung"), ColumnType::Memo, 0, 0},
                              {QStringLiteral("zeile"), ColumnType::Numeric, 4, 0},
                              {QStringLiteral("fehlerid"), ColumnType::Numeric, 4, 0},
                              {QStringLiteral("programm"), ColumnType::Character, 200, 0},
                              {QStringLiteral("source"), ColumnType::Memo, 0, 0}});
        rows.addRow({QStringLiteral("Variable 'lnSumme' ist nicht vorhanden."), 1234, 12,
                     QStringLiteral("frmbuchung(Buchungen erfassen)"),
                     QStringLiteral("lnGesamt = lnSumme + lnBetrag")});
        return Sample{rows,
                      {QStringLiteral("Fehlerreport"), QStringLiteral("Fehlernummer:"), QStringLiteral("12"),
                       QStringLiteral("frmbuchung(Buchungen erfassen)"),
                       QStringLiteral("Variable 'lnSumme' ist nicht vorhanden."), QStringLiteral("Zeile:"),
                       QStringLiteral("1234"), QStringLiteral("lnGesamt = lnSumme + lnBetrag"), QStringLiteral("Seite 1")}};
    };
    s[QStringLiteral("gl_todo.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("gltodo"), tableColumns(QStringLiteral("gltodo.tbl"), QStringLiteral("gltodo")));
        addNamed(rows, {{QStringLiteral("gltodo_nr"), 1}, {QStringLiteral("vonuser_nr"), QStringLiteral("MEIER")},
                        {QStringLiteral("vondatum"), QDate(2024, 5, 2)}, {QStringLiteral("erldatum"), QDate(2024, 5, 6)},
                        {QStringLiteral("betreff"), QStringLiteral("Jahresabschluss vorbereiten")},
                        {QStringLiteral("text"), QStringLiteral("Belege für März prüfen")},
                        {QStringLiteral("erledigt"), 100}, {QStringLiteral("prior"), 1},
                        {QStringLiteral("anuser_nr"), QStringLiteral("SCHULZE")}});
        addNamed(rows, {{QStringLiteral("gltodo_nr"), 2}, {QStringLiteral("vonuser_nr"), QStringLiteral("SCHULZE")},
                        {QStringLiteral("vondatum"), QDate(2024, 5, 3)},
                        {QStringLiteral("betreff"), QStringLiteral("Drucker im Lager tauschen")},
                        {QStringLiteral("erledigt"), 40}, {QStringLiteral("anuser_nr"), QStringLiteral("MEIER")}});
        return Sample{rows,
                      {QStringLiteral("Aufgabenliste"), QStringLiteral("Datum"), QStringLiteral("Erledigt"),
                       QStringLiteral("02.05.2024"), QStringLiteral("MEIER"), QStringLiteral("SCHULZE"),
                       QStringLiteral("Jahresabschluss vorbereiten"), QStringLiteral("erledigt 06.05.2024"),
                       QStringLiteral("Belege für März prüfen"), QStringLiteral("03.05.2024"),
                       QStringLiteral("Drucker im Lager tauschen"), QStringLiteral("40 %"),
                       QStringLiteral("2 Aufgaben, davon 1 o"), QStringLiteral("Seite 1 von 1")}};
    };
    // the record layout of an interface definition: the working list of the form glimex
    s[QStringLiteral("glimex.frx")] = [] {
        MemoryRowSource rows(
            QStringLiteral("curMemo"),
            fieldListColumns(QStringLiteral(
                "kopf_nr C (30),kopf_bez C (50),kopf_typ C (1),kopf_neu D,kopf_upd D,kopf_laenge C (5),prog C (50),"
                "pfad C (100),namevor C (100),namedatei C (100),namenach C (100),startwo C (10),posnr C (3),"
                "satzart C (1),bez C (100),laenge C (5),befehl C (150),trennz C (5)")));
        const auto zeile = [&](const char *posnr, const char *art, const char *bez, const char *laenge,
                               const char *befehl) {
            addNamed(rows, {{QStringLiteral("kopf_nr"), QStringLiteral("FIBU")}, {QStringLiteral("kopf_typ"), QStringLiteral("P")},
                            {QStringLiteral("kopf_bez"), QStringLiteral("Finanzbuchhaltung Ausgang")},
                            {QStringLiteral("kopf_neu"), QDate(2026, 1, 5)}, {QStringLiteral("kopf_upd"), QDate(2026, 3, 2)},
                            {QStringLiteral("kopf_laenge"), QStringLiteral("23")},
                            {QStringLiteral("prog"), QStringLiteral("kunden\\fibu")}, {QStringLiteral("pfad"), QStringLiteral("/srv/export/")},
                            {QStringLiteral("namedatei"), QStringLiteral("FIBUJJMMTT##.TXT")},
                            {QStringLiteral("startwo"), QStringLiteral("J")}, {QStringLiteral("posnr"), QString::fromLatin1(posnr)},
                            {QStringLiteral("satzart"), QString::fromLatin1(art)}, {QStringLiteral("bez"), QString::fromLatin1(bez)},
                            {QStringLiteral("laenge"), QString::fromLatin1(laenge)},
                            {QStringLiteral("befehl"), QString::fromLatin1(befehl)}});
        };
        zeile("  1", "V", "Kopfsatz", "10", "\"K\"+DTOS(DATE())");
        zeile("  2", "P", "Kontonummer", "5", "PADL(konto,5)");
        zeile("  3", "N", "Summe", "8", "STR(summe,8,2)");
        return Sample{rows,
                      {QStringLiteral("Schnittstelle"), QStringLiteral("FIBU (P)"), QStringLiteral("Finanzbuchhaltung Ausgang"),
                       QStringLiteral("kunden\\fibu"), QStringLiteral("FIBUJJMMTT##.TXT"), QStringLiteral("05.01.2026"),
                       QStringLiteral("02.03.2026"), QStringLiteral("Kopfsatz"), QStringLiteral("PADL(konto,5)"),
                       QStringLiteral("16"), QStringLiteral("3 Einträge, Satzlänge 23 (angegeben 23)"),
                       QStringLiteral("Seite 1 von 1")}};
    };
    // the master lists: curDrucken as the lists build it from their cells
    const auto partner = [](const QString &nummer, bool ust) {
        QList<Column> spalten{{nummer, ColumnType::Character, 10, 0}};
        if (ust)
            spalten.append({QStringLiteral("ust"), ColumnType::Character, 4, 0});
        for (const char *f : {"anrede", "name1", "name2", "strasse"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        spalten.append({QStringLiteral("plz"), ColumnType::Integer, 0, 0});
        for (const char *f : {"ort", "ansprech", "tel", "fax", "email"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        QList<std::pair<QString, QVariant>> erste{{nummer, QStringLiteral("1000")}};
        if (ust)
            erste.append({QStringLiteral("ust"), QStringLiteral("Ja")});
        addNamed(rows, erste + QList<std::pair<QString, QVariant>>{
                        {QStringLiteral("anrede"), QStringLiteral("Firma")}, {QStringLiteral("name1"), QStringLiteral("Müller")},
                        {QStringLiteral("name2"), QStringLiteral("Bau")}, {QStringLiteral("strasse"), QStringLiteral("Hafenweg 2")},
                        {QStringLiteral("plz"), 815}, {QStringLiteral("ort"), QStringLiteral("Tarvenau")},
                        {QStringLiteral("ansprech"), QStringLiteral("Frau Abel")}, {QStringLiteral("tel"), QStringLiteral("0123")},
                        {QStringLiteral("email"), QStringLiteral("info@mueller.de")}});
        addNamed(rows, {{nummer, QStringLiteral("1001")}, {QStringLiteral("name1"), QStringLiteral("Zander")}});
        return rows;
    };
    s[QStringLiteral("std_uestkund.frx")] = [partner] {
        return Sample{partner(QStringLiteral("kund_nr"), true),
                      {QStringLiteral("Kundenübersicht"), QStringLiteral("1000"), QStringLiteral("Ja"),
                       QStringLiteral("Müller Bau"), QStringLiteral("Hafenweg 2"), QStringLiteral("00815 Tarvenau"),
                       QStringLiteral("Frau Abel"), QStringLiteral("0123"), QStringLiteral("Firma"),
                       QStringLiteral("info@mueller.de"), QStringLiteral("1001"), QStringLiteral("Zander"),
                       QStringLiteral("2 Kunden")}};
    };
    s[QStringLiteral("std_uestlief.frx")] = [partner] {
        return Sample{partner(QStringLiteral("lief_nr"), false),
                      {QStringLiteral("Lieferantenübersicht"), QStringLiteral("1000"), QStringLiteral("Müller Bau"),
                       QStringLiteral("00815 Tarvenau"), QStringLiteral("1001"), QStringLiteral("Zander"),
                       QStringLiteral("2 Lieferanten")}};
    };
    s[QStringLiteral("std_ueabam.frx")] = [] {
        QList<Column> spalten{{QStringLiteral("abam_nr"), ColumnType::Character, 10, 0}};
        for (const char *f : {"abam_bez", "abam_bez2", "ansprech", "strasse"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        spalten.append({QStringLiteral("plz"), ColumnType::Integer, 0, 0});
        for (const char *f : {"ort", "ortsteil", "debitor", "tel", "tel_dienst", "fax", "email"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("abam_nr"), QStringLiteral("66")}, {QStringLiteral("abam_bez"), QStringLiteral("Tiefbauamt")},
                        {QStringLiteral("abam_bez2"), QStringLiteral("Abteilung Straßen")}, {QStringLiteral("plz"), 12345},
                        {QStringLiteral("ort"), QStringLiteral("Musterstadt")}, {QStringLiteral("ortsteil"), QStringLiteral("Altstadt")}});
        return Sample{rows,
                      {QStringLiteral("Übersicht Ämter / Abteilungen"), QStringLiteral("66"), QStringLiteral("Tiefbauamt"),
                       QStringLiteral("12345 Musterstadt"), QStringLiteral("Abteilung Straßen"), QStringLiteral("Altstadt"),
                       QStringLiteral("1 Ämter / Abteilungen")}};
    };
    s[QStringLiteral("std_ueaart.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("nummer"), ColumnType::Character, 10, 0},
                                                            {QStringLiteral("bez"), ColumnType::Character, 100, 0}});
        addNamed(rows, {{QStringLiteral("nummer"), QStringLiteral("0042")}, {QStringLiteral("bez"), QStringLiteral("Winterdienst")}});
        addNamed(rows, {{QStringLiteral("nummer"), QStringLiteral("0043")}, {QStringLiteral("bez"), QStringLiteral("Grünschnitt")}});
        return Sample{rows,
                      {QStringLiteral("Übersicht Tätigkeiten"), QStringLiteral("0042"), QStringLiteral("Winterdienst"),
                       QStringLiteral("0043"), QStringLiteral("Grünschnitt"), QStringLiteral("2 Tätigkeiten")}};
    };
    s[QStringLiteral("std_auftobje.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("auft_nr"), ColumnType::Character, 20, 0},
                                                            {QStringLiteral("obje_nr"), ColumnType::Character, 20, 0},
                                                            {QStringLiteral("bez"), ColumnType::Character, 100, 0},
                                                            {QStringLiteral("pos"), ColumnType::Character, 10, 0},
                                                            {QStringLiteral("key_nr"), ColumnType::Character, 20, 0}});
        addNamed(rows, {{QStringLiteral("auft_nr"), QStringLiteral("A-7")}, {QStringLiteral("obje_nr"), QStringLiteral("O-12")},
                        {QStringLiteral("bez"), QStringLiteral("Rathaus")}, {QStringLiteral("pos"), QStringLiteral("01")},
                        {QStringLiteral("key_nr"), QStringLiteral("A-7-01")}});
        return Sample{rows,
                      {QStringLiteral("Objekte zum Auftrag"), QStringLiteral("O-12"), QStringLiteral("Rathaus"),
                       QStringLiteral("A-7-01"), QStringLiteral("1 Objekte")}};
    };
    s[QStringLiteral("std_artiau.frx")] = [] {
        QList<Column> spalten;
        for (const char *name : {"titel", "auft_nr", "auft_text", "obje", "aart", "kost_nr", "disp_text", "arti_nr",
                                 "bez", "lort_nr", "lort", "einheittext"})
            spalten.append({QString::fromLatin1(name), ColumnType::Character, 50, 0});
        spalten.append({QStringLiteral("disp_nr"), ColumnType::Numeric, 6, 0});
        spalten.append({QStringLiteral("dispdat"), ColumnType::Date, 8, 0});
        spalten.append({QStringLiteral("lfd_nr"), ColumnType::Numeric, 6, 0});
        spalten.append({QStringLiteral("menge"), ColumnType::Numeric, 10, 4});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("titel"), QStringLiteral("Materialentnahmeschein")},
                        {QStringLiteral("auft_nr"), QStringLiteral("A-7")}, {QStringLiteral("disp_nr"), 4},
                        {QStringLiteral("dispdat"), QDate(2026, 3, 2)}, {QStringLiteral("obje"), QStringLiteral("Rathaus")},
                        {QStringLiteral("lfd_nr"), 1}, {QStringLiteral("arti_nr"), QStringLiteral("S100")},
                        {QStringLiteral("bez"), QStringLiteral("Streusalz")}, {QStringLiteral("lort"), QStringLiteral("Halle Nord")},
                        {QStringLiteral("menge"), 12.5}, {QStringLiteral("einheittext"), QStringLiteral("kg")}});
        return Sample{rows,
                      {QStringLiteral("Materialentnahmeschein"), QStringLiteral("02.03.2026"), QStringLiteral("Rathaus"),
                       QStringLiteral("Streusalz"), QStringLiteral("Halle Nord"), QStringLiteral("12,50"),
                       QStringLiteral("1 Positionen")}};
    };
    for (const char *datei : {"std_artilv.frx", "umro_artilv.frx"}) {
        const bool umro = QLatin1String(datei).startsWith(QLatin1String("umro"));
        s[QString::fromLatin1(datei)] = [umro] {
            QList<Column> spalten;
            for (const char *name : {"auft_nr", "obje_bez", "stra_bez", "orts_bez", "kost_nr", "kost_bez", "ansprech",
                                     "pos", "arti_nr", "arti_bez", "einheit_bez", "Titel"})
                spalten.append({QString::fromLatin1(name), ColumnType::Character, 50, 0});
            for (const char *name : {"adrs1", "auft_text", "text", "aufmass", "aufmass_sm"})
                spalten.append({QString::fromLatin1(name), ColumnType::Memo, 0, 0});
            spalten.append({QStringLiteral("disp_nr"), ColumnType::Numeric, 10, 0});
            spalten.append({QStringLiteral("dispdat"), ColumnType::Date, 8, 0});
            spalten.append({QStringLiteral("datum"), ColumnType::Date, 8, 0});
            spalten.append({QStringLiteral("menge"), ColumnType::Numeric, 10, 4});
            MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
            addNamed(rows, {{QStringLiteral("auft_nr"), QStringLiteral("A-7")}, {QStringLiteral("disp_nr"), 2},
                            {QStringLiteral("dispdat"), QDate(2026, 3, 2)}, {QStringLiteral("datum"), QDate(2026, 1, 15)},
                            {QStringLiteral("adrs1"), QStringLiteral("Gemeinde Ost\rHauptstr. 1\r\r00000 Oststadt")},
                            {QStringLiteral("obje_bez"), QStringLiteral("Marktplatz")},
                            {QStringLiteral("Titel"), QStringLiteral("Pflaster legen")},
                            {QStringLiteral("pos"), QStringLiteral("1.1")}, {QStringLiteral("arti_nr"), QStringLiteral("LV-01")},
                            {QStringLiteral("arti_bez"), QStringLiteral("Pflaster")}, {QStringLiteral("menge"), 20.0},
                            {QStringLiteral("einheit_bez"), QStringLiteral("m²")},
                            {QStringLiteral("aufmass"), QStringLiteral("2,5*4\r2.5*4")},
                            {QStringLiteral("aufmass_sm"), QStringLiteral("     10,00\r     10,00")}});
            return Sample{rows,
                          {QStringLiteral("Ausgabebeleg"), QStringLiteral("Gemeinde Ost"), QStringLiteral("00000 Oststadt"),
                           QStringLiteral("Pflaster legen"), QStringLiteral("LV-01"),
                           umro ? QStringLiteral("20,000") : QStringLiteral("20,00"), QStringLiteral("10,00"),
                           QStringLiteral("1 Positionen")}};
        };
    }
    s[QStringLiteral("std_veleve.frx")] = [] {
        QList<Column> spalten;
        for (const auto &[name, breite] : {std::pair{"datum", 10}, {"disp_nr", 6}, {"karb_nr", 10}, {"bez", 100},
                                           {"menge", 15}, {"einheit", 15}, {"status", 10}})
            spalten.append({QString::fromLatin1(name), ColumnType::Character, breite, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("datum"), QStringLiteral("02.03.2026")}, {QStringLiteral("disp_nr"), QStringLiteral("4")},
                        {QStringLiteral("karb_nr"), QStringLiteral("K1")}, {QStringLiteral("bez"), QStringLiteral("Rasen mähen")},
                        {QStringLiteral("menge"), QStringLiteral("1.000,00")}, {QStringLiteral("einheit"), QStringLiteral("m²")},
                        {QStringLiteral("status"), QStringLiteral("gebucht")}});
        return Sample{rows,
                      {QStringLiteral("Leistungsverzeichnis"), QStringLiteral("02.03.2026"), QStringLiteral("Rasen mähen"),
                       QStringLiteral("1.000,00"), QStringLiteral("gebucht"), QStringLiteral("1 Leistungen")}};
    };
    s[QStringLiteral("std_ueauftkopf.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("auft_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("art"), ColumnType::Character, 1, 0},
                              {QStringLiteral("aufttext"), ColumnType::Character, 250, 0},
                              {QStringLiteral("Status"), ColumnType::Character, 50, 0},
                              {QStringLiteral("gedruckt"), ColumnType::Date, 8, 0},
                              {QStringLiteral("Betrieb"), ColumnType::Character, 50, 0},
                              {QStringLiteral("ahhst"), ColumnType::Character, 20, 0},
                              {QStringLiteral("Auftgeb"), ColumnType::Character, 100, 0}});
        addNamed(rows, {{QStringLiteral("auft_nr"), QStringLiteral("A1")}, {QStringLiteral("art"), QStringLiteral("E")},
                        {QStringLiteral("aufttext"), QStringLiteral("Hecke schneiden")},
                        {QStringLiteral("Status"), QStringLiteral("disponiert")},
                        {QStringLiteral("gedruckt"), QDate(2026, 2, 3)}, {QStringLiteral("Betrieb"), QStringLiteral("W1")},
                        {QStringLiteral("Auftgeb"), QStringLiteral("AM1 Bauamt - Frau Amt")}});
        return Sample{rows,
                      {QStringLiteral("Auftragsübersicht"), QStringLiteral("A1"), QStringLiteral("Hecke schneiden"),
                       QStringLiteral("disponiert"), QStringLiteral("03.02.2026"), QStringLiteral("AM1 Bauamt - Frau Amt"),
                       QStringLiteral("1 Aufträge")}};
    };
    s[QStringLiteral("std_uepers.frx")] = [] {
        QList<Column> spalten{{QStringLiteral("pers_nr"), ColumnType::Character, 19, 0},
                              {QStringLiteral("name"), ColumnType::Character, 100, 0}};
        for (const char *f : {"saldo", "saldo2", "url_ans", "url_gen", "url_ver", "url_rest"})
            spalten.append({QString::fromLatin1(f), ColumnType::Numeric, 12, 2});
        for (const char *f : {"stage", "abwStatus", "ogr3", "ogr4"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("pers_nr"), QStringLiteral("100")}, {QStringLiteral("name"), QStringLiteral("Adler, Anna")},
                        {QStringLiteral("saldo"), 1234.5}, {QStringLiteral("saldo2"), -3.25},
                        {QStringLiteral("url_ans"), 30.0}, {QStringLiteral("url_gen"), 12.5},
                        {QStringLiteral("url_ver"), 2.0}, {QStringLiteral("url_rest"), 15.5},
                        {QStringLiteral("stage"), QStringLiteral("Urlaub //")},
                        {QStringLiteral("abwStatus"), QStringLiteral("falsch gestempelt")},
                        {QStringLiteral("ogr3"), QStringLiteral("Bauhof")}, {QStringLiteral("ogr4"), QStringLiteral("Lohn eins")}});
        addNamed(rows, {{QStringLiteral("pers_nr"), QStringLiteral("200")}, {QStringLiteral("name"), QStringLiteral("Zorn, Max")}});
        return Sample{rows,
                      {QStringLiteral("Personenübersicht"), QStringLiteral("100"), QStringLiteral("Adler, Anna"),
                       QStringLiteral("1234,50"), QStringLiteral("-3,25"), QStringLiteral("30,0"), QStringLiteral("12,5"),
                       QStringLiteral("15,5"), QStringLiteral("Urlaub //"), QStringLiteral("falsch gestempelt"),
                       QStringLiteral("Bauhof"), QStringLiteral("Lohn eins"), QStringLiteral("200"),
                       QStringLiteral("Zorn, Max"), QStringLiteral("2 Personen")}};
    };
    s[QStringLiteral("std_rechnung.frx")] = [] {
        // The positions of one invoice, as the invoice print reads them from rechposi.
        MemoryRowSource rows(QStringLiteral("curRechnung"),
                             tableColumns(QStringLiteral("rechposi.tbl"), QStringLiteral("rechposi")));
        for (int posi : {1, 2})
            addNamed(rows, {{QStringLiteral("rgnr"), 20240815}, {QStringLiteral("rgdatum"), QDate(2024, 8, 15)},
                            {QStringLiteral("faelldatum"), QDate(2024, 9, 14)},
                            {QStringLiteral("abam_bez"), QStringLiteral("Tiefbauamt")},
                            {QStringLiteral("ansprech"), QStringLiteral("Frau Weiß")},
                            {QStringLiteral("strasse"), QStringLiteral("Rathausplatz 1")},
                            {QStringLiteral("plz"), 12345}, {QStringLiteral("ort"), QStringLiteral("Musterstadt")},
                            {QStringLiteral("posi_nr"), posi},
                            {QStringLiteral("auft_nr"), posi == 1 ? QStringLiteral("A-100") : QStringLiteral("A-200")},
                            {QStringLiteral("aart_bez"), posi == 1 ? QStringLiteral("Winterdienst Straßen")
                                                                   : QStringLiteral("Grünschnitt")},
                            {QStringLiteral("aart_menge"), posi == 1 ? 12.5 : 3.0},
                            {QStringLiteral("aart_einheit"), QStringLiteral("Std")},
                            {QStringLiteral("betrag"), posi == 1 ? 1234.5 : 210.0}});
        return Sample{rows,
                      {QStringLiteral("Tiefbauamt"), QStringLiteral("Frau Weiß"), QStringLiteral("12345 Musterstadt"),
                       QStringLiteral("Rechnung"), QStringLiteral("Rechnungsnummer: 20240815"),
                       QStringLiteral("Datum: 15.08.2024"), QStringLiteral("Zahlbar bis: 14.09.2024"),
                       QStringLiteral("A-100"), QStringLiteral("Winterdienst Straßen"), QStringLiteral("12,50 Std"),
                       QStringLiteral("1.234,50 €"), QStringLiteral("A-200"), QStringLiteral("Grünschnitt"),
                       QStringLiteral("210,00 €"), QStringLiteral("Gesamtbetrag"), QStringLiteral("1.444,50 €"),
                       QStringLiteral("Seite 1 von 1")}};
    };
    // The service catalogue's print cursor, as the catalogue list builds it.
    const auto katalog = [](bool verzeichnis) {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("karb_nr"), ColumnType::Character, 10, 0},
                              {QStringLiteral("bez"), ColumnType::Character, 100, 0},
                              {QStringLiteral("einheitbez"), ColumnType::Character, 50, 0},
                              {QStringLiteral("epreis"), ColumnType::Numeric, 10, 4},
                              {QStringLiteral("AngeDisp"), ColumnType::Character, 14, 0},
                              {QStringLiteral("auft_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("obje_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("aart_nr"), ColumnType::Character, 10, 0},
                              {QStringLiteral("lv_menge"), ColumnType::Numeric, 10, 2},
                              {QStringLiteral("lv_einheit"), ColumnType::Character, 10, 0}});
        rows.addRow({QStringLiteral("10"), QStringLiteral("Streugut liefern"), QStringLiteral("Stück"), 1234.5,
                     QStringLiteral("0000012/000003"), QStringLiteral("AUFTRAG-2024-0000123"),
                     QStringLiteral("OBJEKT-2024-00000456"), QString(), 0.0, QString()});
        rows.addRow({QStringLiteral("2"), QStringLiteral("Rasen mähen"), QStringLiteral("m²"), 0.0, QString(),
                     QString(), QString(), QString(), 0.0, QString()});
        QStringList expected{QStringLiteral("Nummer"), QStringLiteral("Einzelpreis"), QStringLiteral("10"),
                             QStringLiteral("Streugut liefern"), QStringLiteral("Stück"), QStringLiteral("1.234,5000")};
        if (verzeichnis)
            expected << QStringLiteral("0000012/000003") << QStringLiteral("AUFTRAG-2024-0000123")
                     << QStringLiteral("OBJEKT-2024-00000456");
        expected << QStringLiteral("Rasen mähen") << QStringLiteral("2 Einträge") << QStringLiteral("Seite 1 von 1");
        return Sample{rows, expected};
    };
    s[QStringLiteral("std_wopeab.frx")] = [] {
        // The weekly close's person rows and its head, as the close builds them.
        QList<Column> spalten{{QStringLiteral("BuchenAls"), ColumnType::Character, 1, 0},
                              {QStringLiteral("pers_nr"), ColumnType::Character, 10, 0},
                              {QStringLiteral("name"), ColumnType::Character, 50, 0},
                              {QStringLiteral("buch_STD"), ColumnType::Numeric, 6, 2}};
        for (const char *art : {"woche", "saldo"})
            for (int i = 1; i <= 6; ++i)
                spalten.append({QStringLiteral("%1%2_STD").arg(QLatin1String(art)).arg(i), ColumnType::Numeric, 6, 2});
        MemoryRowSource rows(QStringLiteral("curWoPeAb"), spalten);
        addNamed(rows, {{QStringLiteral("BuchenAls"), QStringLiteral("B")}, {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                        {QStringLiteral("name"), QStringLiteral("Huber, Anna")}, {QStringLiteral("buch_STD"), 1006.25},
                        {QStringLiteral("woche1_STD"), 51.0}, {QStringLiteral("saldo1_STD"), 6.0}});
        MemoryRowSource info(QStringLiteral("curInfo"), {{QStringLiteral("titel"), ColumnType::Character, 60, 0},
                                                         {QStringLiteral("vondatum"), ColumnType::Date, 8, 0},
                                                         {QStringLiteral("bisdatum"), ColumnType::Date, 8, 0}});
        info.addRow({QStringLiteral("Protokoll Buchugen Periodenabschluß: "), QDate(2026, 3, 2), QDate(2026, 4, 5)});
        return Sample{rows,
                      {QStringLiteral("Protokoll Buchugen Periodenabschluß: 02.03.2026 - 05.04.2026"),
                       QStringLiteral("Huber, Anna"), QStringLiteral("1.006,25"), QStringLiteral("51,00"),
                       QStringLiteral("6,00"), QStringLiteral("Zu buchende Stunden gesamt: 1.006,25")},
                      {info}};
    };
    s[QStringLiteral("std_uekarb.frx")] = [katalog] { return katalog(false); };
    // the maintenance dates of a vehicle
    s[QStringLiteral("std_fumawart.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("status"), ColumnType::Integer, 0, 0},
                              {QStringLiteral("datum"), ColumnType::Date, 0, 0},
                              {QStringLiteral("vonuhr"), ColumnType::Character, 5, 0},
                              {QStringLiteral("bisuhr"), ColumnType::Character, 5, 0},
                              {QStringLiteral("wart_bez"), ColumnType::Character, 50, 0},
                              {QStringLiteral("lief_name"), ColumnType::Character, 100, 0},
                              {QStringLiteral("okdat"), ColumnType::Date, 0, 0},
                              {QStringLiteral("neuerbstdstand"), ColumnType::Numeric, 8, 2},
                              {QStringLiteral("neuerkmstand"), ColumnType::Numeric, 8, 2},
                              {QStringLiteral("bemerkungen"), ColumnType::Memo, 0, 0},
                              {QStringLiteral("satzart"), ColumnType::Character, 1, 0},
                              {QStringLiteral("fuma_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("fuma_bez"), ColumnType::Character, 100, 0}});
        addNamed(rows, {{QStringLiteral("status"), 1}, {QStringLiteral("datum"), QDate(2026, 4, 10)},
                        {QStringLiteral("vonuhr"), QStringLiteral("08:00")}, {QStringLiteral("bisuhr"), QStringLiteral("09:30")},
                        {QStringLiteral("wart_bez"), QStringLiteral("Ölwechsel")}, {QStringLiteral("lief_name"), QStringLiteral("Reifen Abel")},
                        {QStringLiteral("neuerkmstand"), 12345.5}, {QStringLiteral("fuma_nr"), QStringLiteral("K-100")},
                        {QStringLiteral("fuma_bez"), QStringLiteral("Unimog")}});
        return Sample{rows,
                      {QStringLiteral("Planung Wartung"), QStringLiteral("K-100 Unimog"), QStringLiteral("10.04.2026"),
                       QStringLiteral("08:00 - 09:30"), QStringLiteral("Ölwechsel"), QStringLiteral("Reifen Abel"),
                       QStringLiteral("12.345,50"), QStringLiteral("1 Termine")}};
    };
    // the vehicle and machine overview's list as shown
    s[QStringLiteral("std_uefuma.frx")] = [] {
        QList<Column> spalten{{QStringLiteral("art"), ColumnType::Character, 1, 0},
                              {QStringLiteral("fuma_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("bez"), ColumnType::Character, 50, 0},
                              {QStringLiteral("bez2"), ColumnType::Character, 100, 0}};
        for (const char *f : {"versatz", "extversatz", "wartung", "ogr3", "grup"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("art"), QStringLiteral("F")}, {QStringLiteral("fuma_nr"), QStringLiteral("K-100")},
                        {QStringLiteral("bez"), QStringLiteral("Unimog")}, {QStringLiteral("bez2"), QStringLiteral("U400 4x4")},
                        {QStringLiteral("versatz"), QStringLiteral("45,00 €/Std  0,50 €/Km ")},
                        {QStringLiteral("extversatz"), QStringLiteral("100,00 €/Pausch ")},
                        {QStringLiteral("wartung"), QStringLiteral(" 01.04.2026 09:00 Ölwechsel")},
                        {QStringLiteral("ogr3"), QStringLiteral("Bauhof")}, {QStringLiteral("grup"), QStringLiteral("Lastwagen")}});
        addNamed(rows, {{QStringLiteral("art"), QStringLiteral("M")}, {QStringLiteral("fuma_nr"), QStringLiteral("B-7")},
                        {QStringLiteral("bez"), QStringLiteral("Bagger")}, {QStringLiteral("versatz"), QStringLiteral("      0.00 ")}});
        return Sample{rows,
                      {QStringLiteral("Fahrzeug- und Maschinenübersicht"), QStringLiteral("K-100"), QStringLiteral("Unimog"),
                       QStringLiteral("€/Std"), QStringLiteral("100,00 €/Pausch"), QStringLiteral("Ölwechsel"),
                       QStringLiteral("Bauhof"), QStringLiteral("U400 4x4"), QStringLiteral("Lastwagen"),
                       QStringLiteral("B-7"), QStringLiteral("Bagger"), QStringLiteral("0.00"), QStringLiteral("2 Einträge")}};
    };
    // the material overview's list: stock of a thousand and more, a second supplier line
    s[QStringLiteral("std_ueartiue.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("arti_nr"), ColumnType::Character, 20, 0},
                                                            {QStringLiteral("bez"), ColumnType::Character, 50, 0},
                                                            {QStringLiteral("lager"), ColumnType::Logical, 1, 0},
                                                            {QStringLiteral("bestand"), ColumnType::Numeric, 15, 2},
                                                            {QStringLiteral("einheit"), ColumnType::Character, 50, 0},
                                                            {QStringLiteral("vk_preis"), ColumnType::Double, 0, 2},
                                                            {QStringLiteral("lieferant"), ColumnType::Character, 250, 0},
                                                            {QStringLiteral("ek_preis"), ColumnType::Double, 0, 2}});
        addNamed(rows, {{QStringLiteral("arti_nr"), QStringLiteral("M-ZEMENT")}, {QStringLiteral("bez"), QStringLiteral("Zement")},
                        {QStringLiteral("lager"), true}, {QStringLiteral("bestand"), 1520.5},
                        {QStringLiteral("einheit"), QStringLiteral("Sack")}, {QStringLiteral("vk_preis"), 1234.5},
                        {QStringLiteral("lieferant"), QStringLiteral("Baustoffe Krämer\rSchrauben Ulm EK: 6,90")},
                        {QStringLiteral("ek_preis"), 6.45}});
        addNamed(rows, {{QStringLiteral("arti_nr"), QStringLiteral("M-FRACHT")}, {QStringLiteral("bez"), QStringLiteral("Frachtkosten")},
                        {QStringLiteral("lager"), false}});
        return Sample{rows,
                      {QStringLiteral("Materialübersicht"), QStringLiteral("M-ZEMENT"), QStringLiteral("Zement"),
                       QStringLiteral("1.520,50"), QStringLiteral("Sack"), QStringLiteral("1.234,50"),
                       QStringLiteral("Baustoffe Krämer"), QStringLiteral("6,45"), QStringLiteral("Schrauben Ulm"),
                       QStringLiteral("M-FRACHT"), QStringLiteral("2 Artikel")}};
    };
    // the mobile batch overview's list as shown
    s[QStringLiteral("std_uemobstap.frx")] = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"), {{QStringLiteral("stapel"), ColumnType::Numeric, 6, 0},
                                                            {QStringLiteral("bez"), ColumnType::Character, 100, 0},
                                                            {QStringLiteral("dispdat"), ColumnType::Date, 0, 0},
                                                            {QStringLiteral("pers_nr"), ColumnType::Character, 10, 0},
                                                            {QStringLiteral("statusbez"), ColumnType::Character, 15, 0},
                                                            {QStringLiteral("status"), ColumnType::Character, 1, 0},
                                                            {QStringLiteral("firm_nr"), ColumnType::Character, 10, 0}});
        addNamed(rows, {{QStringLiteral("stapel"), 1234}, {QStringLiteral("bez"), QStringLiteral("Maier, Anna")},
                        {QStringLiteral("dispdat"), QDate(2026, 3, 2)}, {QStringLiteral("pers_nr"), QStringLiteral("P1")},
                        {QStringLiteral("statusbez"), QStringLiteral("Geprüft")}, {QStringLiteral("status"), QStringLiteral("C")}});
        addNamed(rows, {{QStringLiteral("stapel"), 7}, {QStringLiteral("bez"), QStringLiteral("02.03.2026 - Gerät 7")},
                        {QStringLiteral("pers_nr"), QStringLiteral("U7")}, {QStringLiteral("statusbez"), QStringLiteral("Fehler")}});
        return Sample{rows,
                      {QStringLiteral("Übersicht Mobile Buchungsstapel"), QStringLiteral("1234"), QStringLiteral("Maier, Anna"),
                       QStringLiteral("02.03.2026"), QStringLiteral("P1"), QStringLiteral("Geprüft"), QStringLiteral("Gerät 7"),
                       QStringLiteral("U7"), QStringLiteral("Fehler"), QStringLiteral("2 Stapel")}};
    };
    // the order card (report ARPO 01)
    s[QStringLiteral("std_auftragskarte.frx")] = [] {
        QList<Column> spalten;
        for (const char *f : {"auft_nr", "art", "firm", "auftraggeber", "ehst_nr", "uhst_nr", "uhst_nrmat", "kost_nr",
                              "kost", "obje_nr", "obje", "aart_nr", "aart", "akz", "ansprech", "statustext", "eilbem"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        for (const char *f : {"datum", "fertigdat"})
            spalten.append({QString::fromLatin1(f), ColumnType::Date, 0, 0});
        for (const char *f : {"auft_text", "einsatzort"})
            spalten.append({QString::fromLatin1(f), ColumnType::Memo, 0, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("auft_nr"), QStringLiteral("26/0000104")}, {QStringLiteral("art"), QStringLiteral("Einzelauftrag")},
                        {QStringLiteral("datum"), QDate(2026, 3, 2)}, {QStringLiteral("firm"), QStringLiteral("Bauhof")},
                        {QStringLiteral("auftraggeber"), QStringLiteral("66 Tiefbau")}, {QStringLiteral("statustext"), QStringLiteral("disponiert")},
                        {QStringLiteral("auft_text"), QStringLiteral("Schlaglöcher ausbessern")}});
        return Sample{rows,
                      {QStringLiteral("Auftragskarte"), QStringLiteral("Einzelauftrag 26/0000104"), QStringLiteral("02.03.2026"),
                       QStringLiteral("Bauhof"), QStringLiteral("66 Tiefbau"), QStringLiteral("disponiert"),
                       QStringLiteral("Schlaglöcher ausbessern")}};
    };
    // the year readings of a kind (report QFUMA 100)
    s[QStringLiteral("std_fumakostkm.frx")] = [] {
        QList<Column> spalten{{QStringLiteral("satzart"), ColumnType::Character, 1, 0},
                              {QStringLiteral("fuma_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("bez1"), ColumnType::Character, 50, 0},
                              {QStringLiteral("giltab"), ColumnType::Date, 0, 0}};
        for (const char *f : {"km_anf", "km_end", "km_jahr", "bstd_anf", "bstd_end", "bstd_jahr"})
            spalten.append({QString::fromLatin1(f), ColumnType::Integer, 0, 0});
        for (const char *f : {"fuma_bez1", "bez2", "bez3"})
            spalten.append({QString::fromLatin1(f), ColumnType::Character, 50, 0});
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("fuma_nr"), QStringLiteral("K-100")}, {QStringLiteral("bez1"), QStringLiteral("Unimog, U400")},
                        {QStringLiteral("km_anf"), 1000}, {QStringLiteral("km_end"), 12500}, {QStringLiteral("km_jahr"), 11500},
                        {QStringLiteral("bstd_anf"), 10}, {QStringLiteral("bstd_end"), 250}, {QStringLiteral("bstd_jahr"), 240}});
        addNamed(rows, {{QStringLiteral("fuma_nr"), QStringLiteral("K-200")}, {QStringLiteral("km_jahr"), 500}});
        return Sample{rows,
                      {QStringLiteral("KM - Betriebsstunden Stand Jahr"), QStringLiteral("K-100"), QStringLiteral("Unimog, U400"),
                       QStringLiteral("1.000"), QStringLiteral("12.500"), QStringLiteral("11.500"), QStringLiteral("240"),
                       QStringLiteral("K-200"), QStringLiteral("Summe"), QStringLiteral("12.000")}};
    };
    // the cost list of the cost capture: its rows and the sums of the vehicle
    s[QStringLiteral("std_ueFumakost.frx")] = [] {
        QList<Column> spalten{{QStringLiteral("fuma_nr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("fuma_bez"), ColumnType::Character, 100, 0},
                              {QStringLiteral("satzart"), ColumnType::Character, 1, 0},
                              {QStringLiteral("datum"), ColumnType::Date, 0, 0},
                              {QStringLiteral("text"), ColumnType::Memo, 0, 0},
                              {QStringLiteral("enetto"), ColumnType::Double, 0, 2},
                              {QStringLiteral("ebrutto"), ColumnType::Double, 0, 2},
                              {QStringLiteral("ustproz"), ColumnType::Numeric, 6, 2},
                              {QStringLiteral("lief_name"), ColumnType::Character, 100, 0},
                              {QStringLiteral("rgnr"), ColumnType::Character, 20, 0},
                              {QStringLiteral("rgdat"), ColumnType::Date, 0, 0},
                              {QStringLiteral("lief_nr"), ColumnType::Character, 10, 0}};
        MemoryRowSource rows(QStringLiteral("curDrucken"), spalten);
        addNamed(rows, {{QStringLiteral("datum"), QDate(2026, 2, 3)}, {QStringLiteral("satzart"), QStringLiteral("F")},
                        {QStringLiteral("text"), QStringLiteral("Reifenwechsel")}, {QStringLiteral("enetto"), 100.0},
                        {QStringLiteral("ustproz"), 19.0}, {QStringLiteral("ebrutto"), 119.0},
                        {QStringLiteral("lief_name"), QStringLiteral("Reifen Abel")},
                        {QStringLiteral("rgnr"), QStringLiteral("RE-2026-000123456789")}, {QStringLiteral("rgdat"), QDate(2026, 2, 4)}});
        QList<Column> summen{{QStringLiteral("fuma_nr"), ColumnType::Character, 20, 0},
                             {QStringLiteral("fuma_bez"), ColumnType::Character, 100, 0}};
        for (const char *f : {"sumFremd", "sumVerbrauch", "sumEigen", "sumMaterial", "sumFix", "sumAfa", "sumZins",
                              "sumSonst", "sumGesamt"})
            summen.append({QString::fromLatin1(f), ColumnType::Numeric, 10, 2});
        MemoryRowSource variablen(QStringLiteral("curDruckenVariablen"), summen);
        addNamed(variablen, {{QStringLiteral("fuma_nr"), QStringLiteral("K-100")}, {QStringLiteral("fuma_bez"), QStringLiteral("Unimog")},
                             {QStringLiteral("sumFremd"), 119.0}, {QStringLiteral("sumGesamt"), 119.0}});
        return Sample{rows,
                      {QStringLiteral("Kostenübersicht"), QStringLiteral("K-100 Unimog"), QStringLiteral("03.02.2026"),
                       QStringLiteral("Reifenwechsel"), QStringLiteral("100,00"), QStringLiteral("19,00"),
                       QStringLiteral("119,00"), QStringLiteral("Reifen Abel"), QStringLiteral("RE-2026-000123456789"),
                       QStringLiteral("GESAMT"), QStringLiteral("119,00")},
                      {variablen}};
    };
    s[QStringLiteral("std_uekarb_lv.frx")] = [katalog] { return katalog(true); };
    // The month overview's print cursors, filled from its computed rows.
    const auto stunden = [](const char *name) { return Column{QString::fromLatin1(name), ColumnType::Numeric, 12, 2}; };
    s[QStringLiteral("std_uepersmoges.frx")] = [stunden] {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("Name"), ColumnType::Character, 100, 0},
                              {QStringLiteral("vonDatum"), ColumnType::Date, 8, 0},
                              {QStringLiteral("bisDatum"), ColumnType::Date, 8, 0},
                              {QStringLiteral("Status"), ColumnType::Character, 20, 0}, stunden("Soll"), stunden("Ist"),
                              stunden("Saldo"), stunden("Mehr"), stunden("Abwesend"),
                              {QStringLiteral("Pers_Nr"), ColumnType::Character, 20, 0}});
        rows.addRow({QStringLiteral("Zett Anna"), QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("abweichend    0,50"),
                     168.0, 167.5, 1234.5, 2.0, 0.5, QStringLiteral("P1")});
        return Sample{rows,
                      {QStringLiteral("Monatsübersicht"), QStringLiteral("Zeitraum: 01.03.2026 bis 31.03.2026"),
                       QStringLiteral("P1"), QStringLiteral("Zett Anna"), QStringLiteral("168,00"),
                       QStringLiteral("1.234,50"), QStringLiteral("1 Personen")}};
    };
    s[QStringLiteral("std_uepersmoeinz.frx")] = [stunden] {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             {{QStringLiteral("Mitarbeiter"), ColumnType::Character, 100, 0},
                              {QStringLiteral("vonDatum"), ColumnType::Date, 8, 0},
                              {QStringLiteral("bisDatum"), ColumnType::Date, 8, 0},
                              {QStringLiteral("Datum"), ColumnType::Date, 8, 0},
                              {QStringLiteral("Tag"), ColumnType::Character, 2, 0},
                              {QStringLiteral("Status"), ColumnType::Character, 20, 0}, stunden("Soll"), stunden("Ist"),
                              stunden("Saldo"), stunden("Mehr"), stunden("Abwesend"),
                              {QStringLiteral("AbwesGrund"), ColumnType::Character, 50, 0}});
        rows.addRow({QStringLiteral("Zett Anna"), QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 3, 2),
                     QStringLiteral("Mo"), QStringLiteral("OK"), 8.0, 8.5, 0.5, 0.5, 0.0, QStringLiteral("Urlaub/Krank")});
        return Sample{rows,
                      {QStringLiteral("Monatsübersicht Mitarbeiter"), QStringLiteral("Zett Anna"),
                       QStringLiteral("02.03.2026"), QStringLiteral("Mo"), QStringLiteral("8,50"),
                       QStringLiteral("Urlaub/Krank")}};
    };
    s[QStringLiteral("std_teamliste.frx")] = [] {
        // the columns of the team lists' print (programs/planutil/teamlistendruck.h)
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             fieldListColumns(QStringLiteral(
                                 "teli_nr C (10),Titel C (100),lfd_nr I,Gruppe C (50),pagebreak I,grup1_nr C (20),"
                                 "Gruppe1 C (200),grup2_nr C (20),Gruppe2 C (200),grup3_nr C (20),Gruppe3 C (200),"
                                 "key C (50),bez1 C (200),bez2 M")));
        rows.addRow({QStringLiteral("KOL1"), QStringLiteral("Kolonne Nord"), 1, QStringLiteral("Team Pers"), 0,
                     QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("P1"),
                     QStringLiteral("Groß Anna"), QString()});
        rows.addRow({QStringLiteral("KOL1"), QStringLiteral("Kolonne Nord"), 7, QStringLiteral("Fahrzeuge"), 1,
                     QStringLiteral("A"), QStringLiteral("Kehrfahrzeuge"), QString(), QString(), QString(), QString(),
                     QStringLiteral("KEHR"), QStringLiteral("Kehrmaschine groß"), QString()});
        return Sample{rows,
                      {QStringLiteral("Kolonne Nord"), QStringLiteral("Team Pers"), QStringLiteral("Groß Anna"),
                       QStringLiteral("Seite 1 von 2"), QStringLiteral("Kolonne Nord"), QStringLiteral("Fahrzeuge"),
                       QStringLiteral("Kehrfahrzeuge"), QStringLiteral("Kehrmaschine groß"),
                       QStringLiteral("Seite 2 von 2")}};
    };
    s[QStringLiteral("std_bestellschein.frx")] = [] {
        // the columns of the purchase-order print (programs/lagerutil/bestelldruck.h)
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             fieldListColumns(QStringLiteral(
                                 "ueberschrift C (20),anfrage C (1),best_nr N (6,0),bsnr C (20),datum D,text M,"
                                 "fusstext M,efrachtbg N (12,2),eversbg N (12,2),mwstproz N (6,2),skontoproz N (6,2),"
                                 "egesamtbg N (10,2),eskontobg N (12,2),az C (20),user_nr C (10),lief_nr C (10),"
                                 "name1 C (50),name2 C (50),name3 C (50),strasse C (30),plz N (5,0),ort C (30),"
                                 "ansprech1 C (50),posnr N (6,0),arti_nr C (10),bez C (100),menge N (15,4),"
                                 "einheit_bez C (20),preis N (12,4),rabattproz N (6,2),liefbestnr C (20)")));
        const auto zeile = [&rows](const char *ueberschrift, const char *anfrage, int pos, const char *bez, double preis) {
            addNamed(rows, {{QStringLiteral("ueberschrift"), QString::fromUtf8(ueberschrift)},
                            {QStringLiteral("anfrage"), QString::fromLatin1(anfrage)}, {QStringLiteral("best_nr"), 12},
                            {QStringLiteral("bsnr"), QStringLiteral("BS-12")}, {QStringLiteral("datum"), QDate(2026, 3, 2)},
                            {QStringLiteral("text"), QStringLiteral("Lieferung bis Freitag")},
                            {QStringLiteral("egesamtbg"), 47.6}, {QStringLiteral("lief_nr"), QString::fromLatin1(*anfrage ? "L2" : "L1")},
                            {QStringLiteral("name1"), QStringLiteral("Baustoffe Krämer")},
                            {QStringLiteral("plz"), 1067}, {QStringLiteral("ort"), QStringLiteral("Dresden")},
                            {QStringLiteral("posnr"), pos}, {QStringLiteral("arti_nr"), QStringLiteral("S100")},
                            {QStringLiteral("bez"), QString::fromUtf8(bez)}, {QStringLiteral("menge"), 4.0},
                            {QStringLiteral("einheit_bez"), QStringLiteral("Sack")}, {QStringLiteral("preis"), preis}});
        };
        zeile("Bestellschein", "", 1, "Streusalz", 10.0);
        zeile("Preisanfrage", "J", 1, "Streusalz", 10.0);
        return Sample{rows,
                      {QStringLiteral("Baustoffe Krämer"), QStringLiteral("1067 Dresden"), QStringLiteral("Bestellschein"),
                       QStringLiteral("BS-12"), QStringLiteral("Lieferung bis Freitag"), QStringLiteral("Streusalz"),
                       QStringLiteral("10,0000"), QStringLiteral("Gesamt 47,60 €"), QStringLiteral("Preisanfrage"),
                       QStringLiteral("Streusalz"), QStringLiteral("Bitte nennen Sie uns Ihre Preise.")}};
    };
    s[QStringLiteral("std_inventur.frx")] = [] {
        // the columns the inventory lists' report form reads (forms/lager/inventurdruck.cpp)
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             fieldListColumns(QStringLiteral(
                                 "arti_nr C (10),arti_bez C (100),lort_nr C (10),einhbez C (20),sollmenge N (15,4),"
                                 "istmenge N (15,4),diffmenge N (15,4),epreis N (15,4),liefkopf_nr I,lsdatum D,"
                                 "lage_nr C (10),lage_bez C (50),inv_lort C (10),abinve L,status I")));
        rows.addRow({QStringLiteral("SAND"), QStringLiteral("Sand 0/2"), QStringLiteral("L1"), QStringLiteral("  t"),
                     8.0, 10.0, 2.0, 2.5, 2026000004, QDate(2026, 12, 30), QStringLiteral("HAUPT"),
                     QStringLiteral("Hauptlager"), QString(), true, 1});
        rows.addRow({QStringLiteral("KIES"), QStringLiteral("Kies 8/16"), QStringLiteral("L2"), QStringLiteral("  t"),
                     1250.5, 1249.0, -1.5, 4.0, 2026000004, QDate(2026, 12, 30), QStringLiteral("HAUPT"),
                     QStringLiteral("Hauptlager"), QString(), true, 1});
        return Sample{rows,
                      {QStringLiteral("Abschluss-Inventur 2026000004"), QStringLiteral("HAUPT Hauptlager"),
                       QStringLiteral("Alle"), QStringLiteral("Lagerort L1"), QStringLiteral("Sand 0/2"),
                       QStringLiteral("8,0000"), QStringLiteral("10,0000"), QStringLiteral("2,0000"),
                       QStringLiteral("Lagerort L2"), QStringLiteral("Kies 8/16"), QStringLiteral("1.250,5000"),
                       QStringLiteral("-1,5000"), QStringLiteral("2 Positionen")}};
    };
    s[QStringLiteral("std_auftplan.frx")] = [] { return planDruck(true); };
    s[QStringLiteral("std_auftplanue.frx")] = [] { return planDruck(false); };
    s[QStringLiteral("std_auftrechue.frx")] = [] {
        // the columns of the incoming-invoice list's print (forms/fremdrechnung/veauftrechue.cpp)
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             fieldListColumns(QStringLiteral(
                                 "splitt L,rgnr C (20),rgdat D,faelligdat D,lief_nr C (20),lief_name C (50),"
                                 "rgbg N (15,2),fk L,integriert L,stornodat D,uhst_nr C (20),auft_nr C (20),"
                                 "auft_text C (100),dispdat D,brutto N (15,2),mwst N (15,2),skonto N (15,2)")));
        rows.addRow({false, QStringLiteral("RE-2001"), QDate(2026, 3, 9), QDate(2026, 3, 23), QStringLiteral("L1"),
                     QStringLiteral("Baustoffe Krämer"), 1166.2, true, false, QDate(), QStringLiteral("1.6300"),
                     QStringLiteral("A-1"), QStringLiteral("Kies geliefert"), QDate(2026, 3, 10), 1166.2, 186.2, 23.32});
        rows.addRow({true, QStringLiteral("SR-77"), QDate(2026, 3, 9), QDate(), QStringLiteral("L2"),
                     QStringLiteral("Schrauben Ulm"), 233.24, false, false, QDate(), QStringLiteral("*"),
                     QStringLiteral("*"), QStringLiteral("*"), QDate(2026, 3, 10), 233.24, 38.0, 4.0});
        return Sample{rows,
                      {QStringLiteral("Fremdrechnungen Übersicht"), QStringLiteral("RE-2001"),
                       QStringLiteral("Baustoffe Krämer"), QStringLiteral("1.166,20"), QStringLiteral("SR-77 (S)"),
                       QStringLiteral("2 Rechnungen"), QStringLiteral("1.399,44")}};
    };
    // the request desk's prints (forms/anfragen/veanueb.cpp, curDrucken)
    const auto anfragen = [] {
        MemoryRowSource rows(QStringLiteral("curDrucken"),
                             fieldListColumns(QStringLiteral(
                                 "anfrage_nr I,status N (2,0),statustext C (10),datum D,wunschdat D,freidat D,"
                                 "druckdat D,auft_text M,auftraggeber C (100),auser_name C (50),auft_nr C (20),"
                                 "art C (1),stat_bez C (100),ruecktext M,rueckemail C (100)")));
        rows.addRow({12, 5, QStringLiteral("übern."), QDate(2026, 3, 2), QDate(2026, 3, 20), QDate(2026, 3, 3), QDate(),
                     QStringLiteral("Baum umgestürzt am Spielplatz"), QStringLiteral("Grünflächenamt"),
                     QStringLiteral("Frau Berger"), QStringLiteral("26-0012"), QStringLiteral("E"),
                     QStringLiteral("In Prüfung"), QStringLiteral("---------- 03.03.2026 - 09:00 --- MUELLER\r\nKommt"),
                     QStringLiteral("berger@example.org")});
        rows.addRow({13, 3, QStringLiteral("freig."), QDate(2026, 3, 4), QDate(), QDate(), QDate(),
                     QStringLiteral("Hecke schneiden"), QString(), QStringLiteral("Herr Kurz"), QString(),
                     QStringLiteral("E"), QString(), QString(), QString()});
        return rows;
    };
    s[QStringLiteral("std_auan.frx")] = [anfragen] {
        return Sample{anfragen(),
                      {QStringLiteral("Anfrage Nr. 12"), QStringLiteral("02.03.2026"), QStringLiteral("übern."),
                       QStringLiteral("Frau Berger"), QStringLiteral("Grünflächenamt"), QStringLiteral("26-0012 (E)"),
                       QStringLiteral("Baum umgestürzt"), QStringLiteral("Kommt"), QStringLiteral("Anfrage Nr. 13")}};
    };
    s[QStringLiteral("std_bhauanueb.frx")] = [anfragen] {
        return Sample{anfragen(),
                      {QStringLiteral("Anfragenübersicht"), QStringLiteral("12"), QStringLiteral("Grünflächenamt"),
                       QStringLiteral("Baum umgestürzt"), QStringLiteral("13"), QStringLiteral("Hecke schneiden"),
                       QStringLiteral("2 Anfragen")}};
    };
    return s;
}

TEST(ShippedLayouts, EveryLayoutOfTheListsFolderPrintsOverRowsWithItsColumns)
{
    const QDir listen(vz::test::sourceRoot() + QStringLiteral("/listen"));
    const QStringList files = listen.entryList({QStringLiteral("*.frx")}, QDir::Files, QDir::Name);
    EXPECT_TRUE(files.contains(QStringLiteral("std_errorreport.frx")));
    EXPECT_TRUE(files.contains(QStringLiteral("gl_todo.frx")));
    const auto known = samples();
    const Parameters pictures{{QStringLiteral("pictsumme"), Value::text(QStringLiteral("##,###,###,###.## €"))},
                              {QStringLiteral("pictwährung"), Value::text(QStringLiteral("##,###,###.## €"))}};
    vz::test::TempDir dir;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const auto sample = known.find(file);
        ASSERT_NE(sample, known.end()) << "no sample rows for " << file.toStdString();
        const Sample s = sample->second();
        const Result<Layout> layout = Layout::load(listen.filePath(file));
        ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
        QList<const RowSource *> others;
        for (const MemoryRowSource &o : s.others)
            others.append(&o);
        const Result<Report> report = Report::prepare(*layout, s.rows, pictures, others);
        ASSERT_TRUE(report.ok()) << report.error().toStdString();
        const Result<Document> document = report->run();
        ASSERT_TRUE(document.ok()) << document.error().toStdString();
        const QString pdf = dir.file(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(writePdf(*document, pdf).ok());
        expectInOrder(pdfText(pdf), s.expected, file);
    }
}

TEST(ShippedLayouts, AGroupThatGoesOnOnTheNextPageShowsItsHeaderThereAgain)
{
    const Parameters pictures{{QStringLiteral("pictsumme"), Value::text(QStringLiteral("##,###,###,###.## €"))},
                              {QStringLiteral("pictwährung"), Value::text(QStringLiteral("##,###,###.## €"))}};
    const QDir listen(vz::test::sourceRoot() + QStringLiteral("/listen"));
    struct Case {
        const char *layout;
        std::function<MemoryRowSource()> rows;
        QStringList page2; // in this order at the top of page 2
        QStringList notOnPage2;
    };
    const Case cases[] = {
        {"beispiel.frx",
         [] {
             MemoryRowSource rows = samples()[QStringLiteral("beispiel.frx")]().rows;
             for (int i = 0; i < 80; ++i)
                 rows.addRow({QStringLiteral("200"), QStringLiteral("Werkstatt"), QDate(2024, 3, 6),
                              QStringLiteral("Anna Groß"), QStringLiteral("Montage %1").arg(i), 1.0, 55.0});
             return rows;
         },
         {QStringLiteral("Datum"), QStringLiteral("Kostenstelle 200 – Werkstatt"), QStringLiteral("Montage")},
         {}},
        {"std_rechnung.frx",
         [] {
             MemoryRowSource rows(QStringLiteral("curRechnung"),
                                  tableColumns(QStringLiteral("rechposi.tbl"), QStringLiteral("rechposi")));
             for (int posi = 1; posi <= 60; ++posi)
                 addNamed(rows, {{QStringLiteral("rgnr"), 20240815}, {QStringLiteral("rgdatum"), QDate(2024, 8, 15)},
                                 {QStringLiteral("abam_bez"), QStringLiteral("Tiefbauamt")},
                                 {QStringLiteral("posi_nr"), posi}, {QStringLiteral("auft_nr"), QStringLiteral("A-100")},
                                 {QStringLiteral("aart_bez"), QStringLiteral("Winterdienst Straßen")},
                                 {QStringLiteral("betrag"), 10.0}});
             return rows;
         },
         {QStringLiteral("Pos."), QStringLiteral("Auftrag"), QStringLiteral("Leistung"), QStringLiteral("Betrag"),
          QStringLiteral("Winterdienst Straßen"), QStringLiteral("Seite 2 von 2")},
         {QStringLiteral("Tiefbauamt"), QStringLiteral("Rechnungsnummer")}},
        {"std_errorreport.frx",
         [] {
             MemoryRowSource rows = samples()[QStringLiteral("std_errorreport.frx")]().rows;
             MemoryRowSource longer(rows.alias(), rows.columns());
             QStringList message;
             for (int i = 1; i <= 120; ++i)
                 message << QStringLiteral("Aufrufstelle %1").arg(i);
             longer.addRow({message.join(u'\n'), 1234, 12, QStringLiteral("frmbuchung(Buchungen erfassen)"),
                            QStringLiteral("lnGesamt = lnSumme + lnBetrag")});
             return longer;
         },
         {QStringLiteral("Fehlernummer:"), QStringLiteral("12"), QStringLiteral("frmbuchung(Buchungen erfassen)"),
          QStringLiteral("Aufrufstelle")},
         {QStringLiteral("Fehlerreport")}},
    };
    vz::test::TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        const MemoryRowSource rows = c.rows();
        const Result<Layout> layout = Layout::load(listen.filePath(QString::fromUtf8(c.layout)));
        ASSERT_TRUE(layout.ok()) << layout.error().toStdString();
        const Result<Report> report = Report::prepare(*layout, rows, pictures);
        ASSERT_TRUE(report.ok()) << report.error().toStdString();
        const Result<Document> document = report->run();
        ASSERT_TRUE(document.ok()) << document.error().toStdString();
        ASSERT_GE(document->pages.size(), 2);
        const QString pdf = dir.file(QFileInfo(QString::fromUtf8(c.layout)).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(writePdf(*document, pdf).ok());
        const QString page2 = pdfText(pdf, 2);
        expectInOrder(page2, c.page2, QString::fromUtf8(c.layout));
        for (const QString &absent : c.notOnPage2)
            EXPECT_FALSE(page2.contains(absent)) << absent.toStdString() << "\n" << page2.toStdString();
    }
}

} // namespace
