#include "anwendung/projektumgebung_report.h"

#include <QDate>

namespace {

// The settings of projektumgebung that the report program lacks.
constexpr const char16_t *kFehlend[] = {
    u"abschreibungpfad", u"allesaldengleich", u"anfragen", u"anfragenalsemail", u"anfrüb_ausführung",
    u"anfrüb_rtextvorbesetzen", u"anfrüb_tagezukunft", u"anfrüb_verantwortlich", u"angebotpfad",
    u"anlagenpfad", u"archivart", u"archivdokartid", u"archivpfad", u"archivprgpfad", u"archivvorg",
    u"artibuchtagdat", u"aufprozent", u"aufprozent2", u"aufprozentex", u"auftaart", u"auftdatpfad",
    u"auftragindiv", u"auftragss", u"bildbetrachter", u"bilderpfad", u"budgetkontrollieren",
    u"case_vepers_vorsaldo", u"case_vepersta_vorsaldo", u"case_vorsummen", u"druckanfangsbestand",
    u"druckauanliste", u"druckauftplanue", u"druckauftrechue", u"druckenrganor", u"druckfumakalk",
    u"druckplanung", u"druckrganla", u"druckrganor", u"druckrgausor", u"druckstempelkarte", u"eingabezeitteam",
    u"emailadresse", u"emailmeldbest", u"emailmeldbestadrs", u"errorhandling", u"exportDbKvbBau",
    u"exportdbprgpfad", u"exporthkrextern", u"exportlager", u"filesize", u"fontue",
    u"fxp_zusatzfelderimauftrag", u"inipfad", u"lagerinventurpreis", u"lagermaterialnk", u"lagernettopreis",
    u"lagerstandardtätigkeit", u"lfdjahr", u"lvanzeigen", u"lzermitteln", u"mail_anfragen_ueber",
    u"mail_arb_erledigt", u"mail_auftrag_abgelehnt", u"mail_auftrag_abgeschlossen", u"mobil_anztage",
    u"mobil_buchmaskekorr", u"mobil_buchmodus", u"mobil_buchmodusfuhr", u"mobil_buchmodusmas",
    u"mobil_datumaendern", u"mobil_disptextanzeigen", u"mobil_dmyauft_nr", u"mobil_exporteinzeln",
    u"mobil_fumaappend", u"mobil_fumagridnurdauer", u"mobil_fxpautobuchung", u"mobil_gridpersreadonly",
    u"mobil_hinweisgleichbuchtext", u"mobil_istzeitpersrechnen", u"mobil_karenzregel", u"mobil_opticon",
    u"mobil_opticontest", u"mobil_orderby_be", u"mobil_orderby_ue", u"mobil_pb", u"mobil_pbtest",
    u"mobil_rechtefirm", u"mobil_redari", u"mobil_saskiatest", u"mobil_zeitansicht", u"mobil_zkto1",
    u"mobil_zkto11", u"mobil_zkto12", u"mobil_zkto2", u"mobil_zuschlagtag", u"mobilimportpfad",
    u"mobilimportstapel", u"mwsttabelle", u"odbcweb", u"orderbybezpers", u"pausegesetz", u"planerledigen",
    u"planung", u"planung_zeitraum", u"rechteaemt", u"rgartisort", u"rgb_budget", u"rgb_fumawert",
    u"rgb_nurfest", u"rgb_text", u"rgvazidoformular", u"rgvazidogroupby", u"rgvazidoorder",
    u"rgvazidoordertext", u"rge_budget", u"rge_fumawert", u"rge_nurfest", u"rge_text",
    u"rgeinzelinterngroupby", u"rgexportweb", u"rgexterngroupby", u"rgmailexternan", u"rgmailinternan",
    u"rgpdfablage", u"rgrechposi", u"rgs_budget", u"rgs_fumawert", u"rgs_nurfest", u"rgs_text",
    u"rgsammelinterngroupby", u"rguser", u"rgworkflow", u"rgx_budget", u"rgx_fumawert", u"rgx_nurfest",
    u"rgx_text", u"schadengleichauftrag", u"schnittstelleauftrag", u"smtp_logfile", u"smtp_sendmail",
    u"smtp_sendname", u"smtp_sendpw", u"smtp_senduser", u"sortierungobje", u"startenmitreorg", u"startveplan",
    u"stexauft_mitprodukt", u"tabkostpers", u"tabobjektpers", u"tabortpers", u"tabstrassepers", u"tabtext",
    u"tabtextpers", u"tabtxt", u"teamwechsel", u"tourautobuch", u"updatetrigger", u"urlaub1übernehmen",
    u"urlaub2übernehmen", u"urlaub3übernehmen", u"user_anlapfad", u"user_pers_nr", u"veauftff_plannr_anzeigen",
    u"veauftfffumaverwerfen", u"veauftffstundenprofuma", u"veauftffzktodel", u"veauftffzuschlaege",
    u"veauftfm_vorspeichern", u"veauftue_erledigt", u"versionupdateftp", u"vonbisvebuch",
    u"vorverarbeitungreorg", u"webauftrag", u"zkto_anwzeplus", u"zkto_sum", u"zuschlagkarb_nr", u"zusvebuch",
};

struct Vorgabe {
    const char16_t *name;
    const char16_t *wert;
};

// The texts whose defaults differ from projektumgebung's.
constexpr Vorgabe kTexte[] = {
    {u"pictwährung", u"##,###,###.## DM"},
    {u"pictsumme", u"##,###,###,###.## DM"},
    {u"importpfad", u"C:\\TAVIK\\IMPORT\\"},
    {u"exportpfad", u"C:\\TAVIK\\EXPORT\\"},
    {u"vr_report", u"0"},
    {u"bezu2", u"AZV"},
    {u"bezu3", u"Sonder."},
    {u"labahst", u"Ausgabe-Hhst"},
    {u"labuhst", u"Ausgabe-Hhst"},
    {u"labehst", u"Einnahme-Hhst"},
    {u"veauftffstundenprotag", u"9"},
    {u"einzelpers", u".t."},
    {u"einzelfuma", u".t."},
    {u"tabobjekt", u".T."},
    {u"tabort", u".T."},
    {u"tabstrasse", u".T."},
    {u"tabkost", u".T."},
    {u"exportkost", u"0"},
    {u"exportlohn", u"0"},
    {u"exporthkr", u"0"},
    {u"artikelauswahlnurlager", u"0"},
    {u"mwst", u"0"},
    {u"modusändernneu", u"0"},
    {u"htmlhilfe", u"0"},
    {u"hilfetest", u"N"},
    {u"setdatabase", u""},
    {u"sethelp", u""},
    {u"mittelbild", u""},
    {u"colorpers", u""},
    {u"colorfuma", u""},
    {u"colorarti", u""},
    {u"rgsammelformular", u"ARECH     03"},
    {u"rgexternformular", u"ARECH     02"},
    {u"tourdruck", u"ZSTAMM    04"},
    {u"etikettendruck", u"QLAGER    16"},
    {u"druckexporech", u"ARECH     12"},
    {u"drucklv", u"ARPO      30"},
    {u"auftragskartekopf", u""},
    {u"auftragskartedispo", u""},
    {u"bestellscheinformular", u""},
    {u"druckinventur", u""},
    {u"druckfuma", u""},
    {u"mietelieferschein", u""},
    {u"druckobjeaart", u""},
    {u"druckauan", u""},
    {u"druckinventarinventur", u""},
    {u"druckauftplan", u""},
    // the start-mask colours of the base class
    {u"startmaske_kopffarbe", u"128,128,128"},
    {u"startmaske_menüfarbe", u"128,128,128"},
    // settings of its own; nothing reads them
    {u"autoeinzel", u""},
    {u"tabobjebut", u".T."},
    {u"tabstrabut", u".T."},
    {u"tabkostbut", u".T."},
};

} // namespace

const QStringList &projektumgebung_report::fehlendeEinstellungen()
{
    static const QStringList namen = [] {
        QStringList out;
        for (const char16_t *n : kFehlend)
            out.append(QString::fromUtf16(n).toLower());
        return out;
    }();
    return namen;
}

projektumgebung_report::projektumgebung_report()
{
    for (const QString &name : fehlendeEinstellungen())
        entfernen(name);
    for (const Vorgabe &v : kTexte)
        set(QString::fromUtf16(v.name), QString::fromUtf16(v.wert));
    set(QStringLiteral("euro"), 0.0);
    set(QStringLiteral("plz"), 0.0);
    set(QStringLiteral("aktujahr"), QDate(1998, 12, 31));
    set(QStringLiteral("vorjahr"), QDate(1997, 1, 1));
}
