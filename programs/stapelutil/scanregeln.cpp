/*
 * Answers, per installation code, how scanner batches are entered: columns, pause rule, hours
 * format, file names, single-line settings. One builder presets the document reader rows and
 * another the Opticon rows; `tabelleBauen` then adjusts single rows and collects them in a table
 * that is built at first use and only read afterwards. The public lookups search this table by
 * installation and hand out copies. An installation without a row becomes an empty optional, an
 * error text or a default, depending on the lookup asked.
 */
#include "programs/stapelutil/scanregeln.h"

#include "programs/umgebung/umgebung.h"

#include <QDir>

namespace vz::stap {

namespace {

using vz::Installation;

// Installations only the scanner batches tell apart (codes as `info.plz` holds them).
constexpr Installation Pendroth = Installation::DmsD3;               // 106, document reader, week sheets
constexpr Installation Quenta = Installation::StapelInStunden;       // 148, document reader, day sheets in h.mm
// The number itself is the key: rows are found by comparing `Installation` values, so a cast code
// must equal the one `vz::installation` delivers.
constexpr Installation Keldrup = static_cast<Installation>(167);     // document reader, day sheets, surcharges
constexpr Installation Molvaren = Installation::Molvaren;            // 108, document reader, day sheets
constexpr Installation Kirrow = Installation::AndereBuchen;          // 134, Opticon
constexpr Installation Lunzwald = static_cast<Installation>(160);    // Opticon
constexpr Installation Zirbelgrund = static_cast<Installation>(161); // Opticon, Lunzwald's settings
constexpr Installation Morquenau = static_cast<Installation>(162);   // Opticon
constexpr Installation Vobrisow = static_cast<Installation>(123);    // Opticon
constexpr Installation Eschquart = static_cast<Installation>(163);   // Opticon
constexpr Installation Nimmerfurt = static_cast<Installation>(164);  // Opticon
constexpr Installation OpticonTest1 = static_cast<Installation>(165);
constexpr Installation OpticonTest2 = static_cast<Installation>(156);
constexpr Installation OpticonTest3 = static_cast<Installation>(169);
// The enumerator's own name speaks of something else; here only its value counts, as the key of a
// test row.
constexpr Installation OpticonTest4 = Installation::ZuschlagNachUebernahme; // 137

// Four columns for each vehicle slot 1 to 4, 16 names in all; slot 2 gives ColFmArt2, ColFm2,
// ColfmBez2, Colfmstd2. Every visible column list built in `opticon` or by the `spalten` helper
// ends with this block.
QStringList fahrzeuggruppen()
{
    QStringList l;
    for (int n = 1; n <= 4; ++n)
        l << QStringLiteral("ColFmArt%1").arg(n) << QStringLiteral("ColFm%1").arg(n) << QStringLiteral("ColfmBez%1").arg(n)
          << QStringLiteral("Colfmstd%1").arg(n);
    return l;
}

// Common part of a document reader row. `stadt` goes into three names: "quenta" gives the reader
// scan_quenta, the scan file scan_quenta.dbf and the template std_scan_quenta.dbf. Column lists
// are left to the caller, and whatever is not set here keeps the default of `Scanregeln`.
Scanregeln belegleser(Installation i, const char *stadt, const QString &beschriftung)
{
    Scanregeln r;
    r.installation = i;
    r.variante = Scanvariante::Belegleser;
    r.beschriftung = beschriftung;
    r.leser = QStringLiteral("scan_") + QLatin1String(stadt);
    r.scandatei = QStringLiteral("scan_%1.dbf").arg(QLatin1String(stadt));
    r.vorlage = QStringLiteral("std_scan_%1.dbf").arg(QLatin1String(stadt));
    r.maximiert = true;
    return r;
}

// Common part of an Opticon row, column lists included. `mitObjekten` decides several things
// together: where the object columns stand, whether they are hidden, whether the number is
// read-only, and whether object and cost centre come from the order. Change these together, or a
// row could hide an object that nobody fills.
Scanregeln opticon(Installation i, const char *methode, const char *leser, const QString &beschriftung, bool mitObjekten)
{
    Scanregeln r;
    r.installation = i;
    r.variante = Scanvariante::Opticon;
    r.methode = QLatin1String(methode);
    r.leser = QLatin1String(leser);
    r.beschriftung = beschriftung;
    r.pausenregel = Pausenregel::TagesmodellWerktags;
    r.mitObjekten = mitObjekten;
    // Without an object column to type into, the line takes the order's object and cost centre
    // instead.
    r.kostAusAuft = r.objeAusAuft = !mitObjekten;
    r.weiterePersonenOffen = true;
    r.zeilenbefehle = true;
    r.betriebOffen = false;
    // after status, order and order text: with objects the object first; without them the object
    // columns go hidden behind the vehicles, the number read-only
    QStringList l{QStringLiteral("ColStatus"), QStringLiteral("ColAuftNr"), QStringLiteral("ColAuftText")};
    if (mitObjekten)
        l << QStringLiteral("colObjeNr") << QStringLiteral("colObjeBez");
    // With the 16 vehicle columns the list has 27 entries with objects and 25 without.
    l << QStringLiteral("ColAartNr") << QStringLiteral("ColAartBez") << QStringLiteral("ColDispDat")
      << QStringLiteral("colVonZeit") << QStringLiteral("colBisZeit") << QStringLiteral("ColStd");
    r.spalten = l + fahrzeuggruppen();
    // The lines below append, so the list must start empty whatever `Scanregeln` presets.
    r.verborgen.clear();
    if (!mitObjekten)
        r.verborgen << QStringLiteral("colObjeNr") << QStringLiteral("colObjeBez");
    r.verborgen << QStringLiteral("colAuftObje");
    r.nurLesen = {QStringLiteral("ColDispDat")};
    if (!mitObjekten)
        r.nurLesen << QStringLiteral("colObjeNr");
    return r;
}

// Each block changes a local copy and appends it at the end; a setting made after `t << r` would
// not reach the table. Installation codes must stay unique, because the search stops at the first
// match and a second row for the same code would never be found.
QList<Scanregeln> tabelleBauen()
{
    QList<Scanregeln> t;
    const QStringList fm = fahrzeuggruppen();
    // Appends the vehicle block to the leading columns, so callers name only what stands before
    // it. `namen` below does the same without vehicles, for the hidden columns.
    auto spalten = [&](std::initializer_list<const char *> vorn) {
        QStringList l;
        for (const char *s : vorn)
            l << QLatin1String(s);
        return l + fm;
    };
    auto namen = [](std::initializer_list<const char *> n) {
        QStringList l;
        for (const char *s : n)
            l << QLatin1String(s);
        return l;
    };

    {
        Scanregeln r = belegleser(Pendroth, "pendroth", QStringLiteral(" - Wochenzettel"));
        r.betriebOffen = false;
        r.spalten = spalten({"ColStatus", "ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "ColDispDat", "ColStd"});
        r.verborgen = namen({"colVonZeit", "colBisZeit", "colObjeNr", "colObjeBez", "colAuftObje"});
        t << r;
    }
    {
        Scanregeln r = belegleser(Quenta, "quenta", QStringLiteral(" - Tageszettel"));
        // Fixes h.mm entry, so `stundenMinuten` answers true without asking the settings. The flag
        // in `einzelzeile` further down is separate, since `einzelzeilenregeln` hands out only
        // that part; keep both in step.
        r.stundeneingabe = Stundeneingabe::StundenMinuten;
        r.objektPflicht = true;
        r.weiterePersonenOffen = true;
        r.zeilenbefehle = true;
        r.spalten = spalten({"ColStatus", "ColAuftNr", "colAuftObje", "colObjeNr", "colObjeBez", "ColAartNr", "ColAartBez",
                             "ColDispDat", "ColStd"});
        r.verborgen = namen({"ColAuftText", "colVonZeit", "colBisZeit"});
        r.tagAusErsterZeile = true;
        r.leerdatum = Leerdatum::Erfragen;
        r.einzelzeile.stundenMinuten = true;
        r.einzelzeile.aok = true;
        t << r;
    }
    {
        Scanregeln r = belegleser(Keldrup, "keldrup", QStringLiteral(" - Tageszettel"));
        r.stundeneingabe = Stundeneingabe::Dezimal;
        r.zeitrechnen = true;
        r.dauerZuFmDauer = true;
        r.pausenregel = Pausenregel::Tagesmodell;
        r.pause1 = QStringLiteral("006");
        r.tageszettel = true;
        r.zuschlaege = true;
        r.weiterePersonenOffen = true;
        r.zeilenbefehle = true;
        r.zuschlagbefehl = Zuschlagbefehl::Immer;
        r.spalten = spalten({"ColStatus", "ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "colObjeNr", "colObjeBez",
                             "ColDispDat", "colVonZeit", "colBisZeit", "ColStd"});
        r.verborgen = namen({"colAuftObje"});
        r.breit = true;
        r.tagAusErsterZeile = true;
        r.leerdatum = Leerdatum::JahrErfragen;
        r.einzelzeile.uhrzeitenSichtbar = r.einzelzeile.uhrzeitenOffen = r.einzelzeile.dauerBerechnet = true;
        t << r;
    }
    {
        Scanregeln r = belegleser(Molvaren, "molvaren", QStringLiteral(" - Tageszettel"));
        r.stundeneingabe = Stundeneingabe::Dezimal;
        r.zeitrechnen = true;
        r.pause1 = QStringLiteral("0001");
        r.tageszettel = true;
        r.zuschlaege = true;
        r.maxStunden = 9.0;
        r.zeilenbefehle = true;
        r.zuschlagbefehl = Zuschlagbefehl::NachZeilen;
        r.spalten = spalten({"ColStatus", "ColAuftNr", "ColAuftText", "ColAartNr", "ColAartBez", "ColDispDat", "colVonZeit",
                             "colBisZeit", "ColStd"});
        r.verborgen = namen({"colObjeNr", "colObjeBez", "colAuftObje"});
        r.breit = true;
        r.tagAusErsterZeile = true;
        r.leerdatum = Leerdatum::JahrErfragen;
        t << r;
    }
    {
        // a scan file and template only: the batch selection's template copy
        Scanregeln r;
        // No variant is set, so this row keeps the default one. `scandateiname` still finds its
        // file, as it does not look at the variant.
        r.installation = Installation::Orvik;
        r.scandatei = QStringLiteral("scan_orvik.dbf");
        r.vorlage = QStringLiteral("std_scan_orvik.dbf");
        t << r;
    }

    {
        Scanregeln r = opticon(Kirrow, "init_kirrow", "scan_kirrow", QStringLiteral(" - Wochenzettel Kirrow"), true);
        r.einzelzeile.uhrzeitenSichtbar = r.einzelzeile.uhrzeitenOffen = r.einzelzeile.dauerBerechnet = true;
        t << r;
    }
    {
        Scanregeln r = opticon(Lunzwald, "init_lunzwald", "scan_lunzwald", QStringLiteral(" - Wochenzettel Lunzwald"), false);
        r.einzelzeile.uhrzeitenSichtbar = true;
        r.einzelzeile.objektSuche = false;
        // These are the single-line flags, not the batch flags of the same names that `opticon`
        // has already set; one pair does not follow from the other.
        r.einzelzeile.objeAusAuft = r.einzelzeile.kostAusAuft = true;
        t << r;
    }
    {
        // Shares the init method with the row above but has its own reader. The single-line
        // settings are not shared: here the times are open and the duration is calculated, while
        // the object is neither shown nor mandatory.
        Scanregeln r =
            opticon(Zirbelgrund, "init_lunzwald", "scan_zirbelgrund", QStringLiteral(" - Wochenzettel Zirbelgrund"), false);
        r.einzelzeile.beschriftungZusatz = QStringLiteral(" - Zirbelgrund");
        r.einzelzeile.uhrzeitenSichtbar = r.einzelzeile.uhrzeitenOffen = r.einzelzeile.dauerBerechnet = true;
        r.einzelzeile.objektPflicht = r.einzelzeile.objektSichtbar = false;
        t << r;
    }
    t << opticon(Morquenau, "init_morquenau", "scan_morquenau", QStringLiteral(" - Wochenzettel Morquenau"), false);
    {
        Scanregeln r = opticon(Vobrisow, "init_vobrisow", "scan_vobrisow", QStringLiteral(" - Wochenzettel Vobrisow"), false);
        r.einzelzeile.uhrzeitenSichtbar = true;
        r.einzelzeile.objektSuche = false;
        r.einzelzeile.objeAusAuft = r.einzelzeile.kostAusAuft = true;
        r.einzelzeile.objektPflicht = false;
        t << r;
    }
    {
        Scanregeln r = opticon(Eschquart, "init_eschquart", "scan_eschquart", QStringLiteral(" - Wochenzettel Eschquart"), true);
        r.einzelzeile.uhrzeitenSichtbar = r.einzelzeile.uhrzeitenOffen = r.einzelzeile.dauerBerechnet = true;
        t << r;
    }
    t << opticon(Nimmerfurt, "init_nimmerfurt", "scan_nimmerfurt", QStringLiteral(" - Wochenzettel Nimmerfurt"), true);
    // The four test codes differ in nothing but the installation, so a change to this call applies
    // to all of them.
    for (Installation i : {OpticonTest1, OpticonTest2, OpticonTest3, OpticonTest4})
        t << opticon(i, "init_test", "scan_test", QStringLiteral(" - Wochenzettel TEST OPTICON"), false);
    return t;
}

const QList<Scanregeln> &tabelle()
{
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so the returned reference stays valid.
    static const QList<Scanregeln> t = tabelleBauen();
    return t;
}

} // namespace

// Returns a copy, so a caller can alter its rules without touching the table. Empty when no row
// carries the code.
std::optional<Scanregeln> scanregeln(Installation installation)
{
    for (const Scanregeln &r : tabelle())
        if (r.installation == installation)
            return r;
    return std::nullopt;
}

QString keineSchnittstelleMeldung()
{
    return QStringLiteral("Es ist keine Schnittstelle für eine Beleglesererfassung eingetragen.\n\nDas Programm wird beendet!");
}

// Succeeds only if the row's variant is the one asked for: code 148 is a document reader row, so
// asking for it as Opticon gives the error. Asking for `Keine` always fails, even if a row holds
// that value. The empty case is tested first because the next test reads the row.
vz::db::Result<Scanregeln> scanregelnFuer(Installation installation, Scanvariante variante)
{
    const std::optional<Scanregeln> r = scanregeln(installation);
    if (!r || r->variante != variante || variante == Scanvariante::Keine)
        return vz::db::Error{0, keineSchnittstelleMeldung(), {}, {}};
    return *r;
}

vz::db::Result<Scanregeln> scanregelnFuer(const umgebung &settings, Scanvariante variante)
{
    return scanregelnFuer(vz::installation(settings), variante);
}

bool stundenMinuten(const Scanregeln &r, const umgebung &settings)
{
    switch (r.stundeneingabe) {
    case Stundeneingabe::StundenMinuten:
        return true;
    case Stundeneingabe::Dezimal:
        return false;
    case Stundeneingabe::AusEinstellung:
        break;
    }
    // Reached only when the row leaves the choice to the settings. Exactly "1" means h.mm,
    // surrounding blanks ignored; an empty or other text means decimal.
    return settings.text(u"VEAUFTFFEingabeInStundenMinuten").trimmed() == QLatin1String("1");
}

// Does not check the variant, and an installation without a row gets default rules rather than an
// error.
Einzelzeilenregeln einzelzeilenregeln(Installation installation)
{
    const std::optional<Scanregeln> r = scanregeln(installation);
    return r ? r->einzelzeile : Einzelzeilenregeln{};
}

QString mobilImportPfad(const umgebung &settings, bool mitTrenner)
{
    QString pfad = settings.text(u"MobilImportPfad").trimmed();
    // An empty path stays empty, because a lone "/" would point to the root directory. Either kind
    // of slash at the end counts as a separator: "C:/import" becomes "C:/import/", while
    // "C:\import\" is left as it is.
    if (mitTrenner && !pfad.isEmpty() && !pfad.endsWith(u'/') && !pfad.endsWith(u'\\'))
        pfad += u'/';
    return pfad;
}

// Always yields a name: an installation without a row, or a row whose `scandatei` is empty, gets
// the fixed fallback below.
QString scandateiname(Installation installation)
{
    const std::optional<Scanregeln> r = scanregeln(installation);
    if (r && !r->scandatei.isEmpty())
        return r->scandatei;
    return QStringLiteral("scan_pendroth.dbf");
}

QString getscanfile(const umgebung &settings)
{
    return mobilImportPfad(settings, false) + scandateiname(vz::installation(settings));
}

} // namespace vz::stap
