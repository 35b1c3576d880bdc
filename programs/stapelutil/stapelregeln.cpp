/*
 * Works out how the correction form behaves by filling one Stapeleinstellungen in layers, where a
 * later layer overwrites an earlier one. init_kunden takes the generation's defaults, lets
 * stapelregeln apply a table row for the older generation, and then lays the changed settings on
 * top. grideinstellen and wochentagsregelAnwenden alter the same struct afterwards, so they must
 * run after init_kunden, which returns a fresh one. autobuchungArgumente shares none of this state
 * and just formats head fields for the hook.
 */
#include "programs/stapelutil/stapelregeln.h"

#include "programs/umgebung/umgebung.h"

#include <QDateTime>

#include <functional>

namespace vz::stap {

namespace {

using vz::Installation;

// Installations only the mobile batches tell apart (codes as `info.plz` holds them).
constexpr Installation MobilPauseTagesmodell = static_cast<Installation>(153); // staff follow typed times, day-model pauses
constexpr Installation MobilZeitstempel = static_cast<Installation>(154);      // time-stamp import, cost centres hidden
constexpr Installation MobilTestimportPausen = static_cast<Installation>(155); // test import, pauses "0001"/"0002"
constexpr Installation MobilTestimport = static_cast<Installation>(156);       // test import
constexpr Installation MobilNetzimport = static_cast<Installation>(158);       // import of mode "NET"
constexpr Installation MobilNetzimportZwei = static_cast<Installation>(159);   // import of mode "NET"
constexpr Installation MobilFahrzeugeMitMinuten = static_cast<Installation>(172); // vehicles with minutes follow line times

// What a row of the installation table sets; an unset member leaves the value.
struct Zeile {
    // These two are written for every installation with a row, also when the row does not name
    // them. Their values equal the defaults in Stapeleinstellungen, so such a row changes nothing;
    // if one default is changed, the other has to follow.
    const char16_t *importprogramm = u"std_pdaimport";
    const char16_t *importmodus = u"PDA";
    bool pausen0001 = false;        // pause1 "0001" (lunch), pause2 "0002" (breakfast)
    bool personenFolgen = false;    // staff rows follow the line's typed times ("TS", and 153)
    bool fahrzeugeFolgen = false;   // vehicles take the line's times and hours
    bool maschinenFolgen = false;   // machines take the line's times and hours
    // The "unchanged" value lies outside the valid levels because 0 is itself a level a row could
    // ask for.
    int hinweis = -1;               // hinweisgleichbuchtext, -1: unchanged
    bool leerzeilen = false;        // three empty vehicle rows per line at first reading
    bool persNurLesen = false;
    bool alsHhmm = false;
    bool nurDauer = false;
    bool dispText = false;
    const char16_t *hook = nullptr;
    bool tagesmodellpause = false;
    bool zeitbuchung = false;
    bool besonders146 = false;      // save/discard off, vehicles by time stamp, no machine pause, surcharges per day,
                                    // the total pause in minutes
    bool wochentag = false;
    bool zuschlagErstePerson = false; // "Zuschläge" on the current line's first staff row
    bool objektAus = false, kostAus = false, kmAus = false;
};

// Ties an installation to its row. The table names members with designated initialisers, which C++
// accepts only in the order of declaration, so moving a member of Zeile can break the rows below.
struct Regel {
    Installation installation;
    Zeile zeile;
};

// The one table of installations for the correction form of mobile batches.
const Regel kTabelle[] = {
    {MobilNetzimport, {.importmodus = u"NET"}},
    {MobilNetzimportZwei, {.importmodus = u"NET"}},
    {Installation::ZuschlagTextspalte, {.importmodus = u"NET", .zeitbuchung = true}},
    {Installation::WebauftragMobil,
     {.importmodus = u"MOBIL_TS", .pausen0001 = true, .personenFolgen = true, .fahrzeugeFolgen = true,
      .maschinenFolgen = true, .hinweis = 1, .wochentag = true, .zuschlagErstePerson = true, .kostAus = true}},
    {Installation::PauseGespeichert,
     {.importmodus = u"MOBIL_TS", .pausen0001 = true, .personenFolgen = true, .hinweis = 1}},
    {Installation::ZuschlagStundenmaske,
     {.importmodus = u"MOBIL_TS", .pausen0001 = true, .personenFolgen = true, .fahrzeugeFolgen = true, .hinweis = 1,
      .leerzeilen = true, .persNurLesen = true, .alsHhmm = true, .nurDauer = true, .tagesmodellpause = true,
      .besonders146 = true, .wochentag = true, .zuschlagErstePerson = true, .objektAus = true, .kostAus = true,
      .kmAus = true}},
    {MobilZeitstempel,
     {.importmodus = u"MOBIL_TS", .pausen0001 = true, .personenFolgen = true, .hinweis = 1, .wochentag = true,
      .kostAus = true, .kmAus = true}},
    {Installation::AndereBuchenAusserLiegenschaft, {.importmodus = u"MOBIL_ANZTAG", .hinweis = 1, .dispText = true}},
    {Installation::PlanungExportMobil,
     {.importprogramm = u"std_pdaimporttest", .importmodus = u"MOBIL_ANZTAG", .fahrzeugeFolgen = true,
      .maschinenFolgen = true, .leerzeilen = true, .persNurLesen = true, .hook = u"drommeln_autobuchung"}},
    {MobilPauseTagesmodell,
     {.personenFolgen = true, .fahrzeugeFolgen = true, .maschinenFolgen = true, .leerzeilen = true,
      .persNurLesen = true, .tagesmodellpause = true}},
    {MobilTestimportPausen,
     {.importprogramm = u"std_pdaimporttest", .importmodus = u"MOBIL_ANZTAG", .pausen0001 = true,
      .fahrzeugeFolgen = true, .maschinenFolgen = true, .leerzeilen = true, .persNurLesen = true}},
    {MobilTestimport,
     {.importprogramm = u"std_pdaimporttest", .importmodus = u"MOBIL_ANZTAG", .fahrzeugeFolgen = true,
      .maschinenFolgen = true, .leerzeilen = true, .persNurLesen = true}},
    // objects and cost centres hidden, no other change
    {Installation::ZeTisotUlmor, {.objektAus = true, .kostAus = true, .kmAus = true}},
};

// Gives an account the fixed width of ten: "12" gets eight blanks behind it, a text of twelve
// characters loses its last two, and an empty one becomes ten blanks.
QString konto(const QString &wert)
{
    return wert.trimmed().left(10).leftJustified(10, u' ');
}

// The class default of a setting, to tell a setting the ini file or a memo
// set from one that was never set.
const projektumgebung &klassenvorgaben()
{
    // Built at the first call and kept, so the reference handed out stays valid and repeated
    // comparisons do not build the object again.
    static const projektumgebung vorgaben;
    return vorgaben;
}

} // namespace

Stapeleinstellungen stapelgrundeinstellungen(Generation generation)
{
    Stapeleinstellungen e;
    if (generation == Generation::Aelter) {
        // the older form adds no empty rows unless its installation does, and
        // takes the standard pause "MOBIL" (where that rule exists)
        e.fumaappend = 0;
        // No installation row raises this again, unlike the vehicle rows above; for the older form
        // only the setting mobil_artiappend would be the natural place, and it is not read here,
        // so the value stays 0.
        e.artiappend = 0;
        e.pause1 = QStringLiteral("MOBIL");
    }
    // Accounts that are not set hold ten blanks and not an empty text, so they have the same width
    // as those a setting fills.
    e.zkto_fehl1 = e.zkto_fehl2 = e.zkto_mehr1 = e.zkto_mehr2 = konto({});
    return e;
}

// Copies the row of the installation into the settings. The on/off members are joined with "or",
// so a row can switch something on but not off, and whatever was on before stays on. The first
// matching row ends the search; a second row for the same installation would have no effect, so
// additions belong in the existing one.
void stapelregeln(Installation installation, Stapeleinstellungen &e)
{
    for (const Regel &r : kTabelle) {
        if (r.installation != installation)
            continue;
        const Zeile &z = r.zeile;
        e.importprogramm = QString::fromUtf16(z.importprogramm);
        e.importmodus = QString::fromUtf16(z.importmodus);
        // Replaces the older form's "MOBIL" as first pause and adds a second one. For a row
        // without this flag both pauses stay as the defaults left them.
        if (z.pausen0001) {
            e.pause1 = QStringLiteral("0001");
            e.pause2 = QStringLiteral("0002");
        }
        e.personenFolgenZeilenzeiten = e.personenFolgenZeilenzeiten || z.personenFolgen;
        // Vehicles and machines are switched separately. A row with only the vehicle flag, such as
        // that of ZuschlagStundenmaske, leaves machines on the captured minutes.
        if (z.fahrzeugeFolgen)
            e.buchmodusfuhr = QString(kModusAuftragszeit);
        if (z.maschinenFolgen)
            e.buchmodusmas = QString(kModusAuftragszeit);
        if (z.hinweis >= 0)
            e.hinweisgleichbuchtext = QString::number(z.hinweis);
        // Raises the vehicle rows from the older form's 0 to 3. The material rows are not touched.
        if (z.leerzeilen)
            e.fumaappend = 3;
        e.gridpersreadonly = e.gridpersreadonly || z.persNurLesen;
        if (z.alsHhmm)
            e.zeitansicht = 1;
        e.fumagridnurdauer = e.fumagridnurdauer || z.nurDauer;
        e.disptextanzeigen = e.disptextanzeigen || z.dispText;
        if (z.hook)
            e.fxpautobuchung = QString::fromUtf16(z.hook);
        e.pauseAusTagesmodell = e.pauseAusTagesmodell || z.tagesmodellpause;
        e.zeitauftragAlsZeitbuchung = e.zeitauftragAlsZeitbuchung || z.zeitbuchung;
        // One flag stands for five settings that occur together at one installation. Another
        // installation needing just some of them needs members of its own in Zeile.
        if (z.besonders146) {
            e.speichernVerwerfenAus = true;
            e.fahrzeugeJeZeitstempel = true;
            e.keineMaschinenpause = true;
            e.zuschlagtag = QStringLiteral("TAG");
            e.pauseInMinuten = true;
        }
        e.wochentagsregel = e.wochentagsregel || z.wochentag;
        e.zuschlagErstePerson = e.zuschlagErstePerson || z.zuschlagErstePerson;
        e.objektSpaltenAus = e.objektSpaltenAus || z.objektAus;
        e.kostSpaltenAus = e.kostSpaltenAus || z.kostAus;
        e.kmPauschalAus = e.kmPauschalAus || z.kmAus;
        return;
    }
}

// Adds the newer form's layout to settings already filled. It only switches members on, so columns
// hidden before stay hidden, and calling it twice gives the same result.
void grideinstellen(Installation installation, Generation generation, Stapeleinstellungen &e)
{
    if (generation == Generation::Aelter)
        return; // its installation row holds the layout
    if (installation == MobilFahrzeugeMitMinuten)
        e.nurFahrzeugeMitMinutenFolgen = true;
    if (installation == Installation::ZeTisotUlmor || installation == Installation::ZuschlagStundenmaske) {
        e.objektSpaltenAus = e.kostSpaltenAus = e.kmPauschalAus = true;
    } else if (installation == Installation::WebauftragMobil) {
        e.kostSpaltenAus = true;
    }
}

Stapeleinstellungen init_kunden(Generation generation, const umgebung &settings)
{
    Stapeleinstellungen e = stapelgrundeinstellungen(generation);
    // The row must come before the settings below. In the other order it would overwrite the
    // import mode, pauses or booking modes a setting had chosen.
    if (generation == Generation::Aelter)
        stapelregeln(vz::installation(settings), e);

    const projektumgebung &vorgabe = klassenvorgaben();
    // a setting counts when its text differs from the class default
    const auto gesetzt = [&](const char16_t *name, const std::function<void(const QString &)> &uebernehmen) {
        // The texts are compared untrimmed. A setting holding exactly the class default cannot be
        // told from one never set, so it does not override the installation row: the row's 3
        // vehicle rows stand even if someone enters the default on purpose.
        const QString wert = settings.text(name);
        if (settings.has(name) && (!vorgabe.has(name) || wert != vorgabe.text(name)))
            uebernehmen(wert);
    };
    // This and the next helpers each build a function that converts a setting's text and stores it
    // in one member of e. They hold a reference to that member, which is fine because gesetzt
    // calls them at once; they must not be kept beyond the life of e.
    const auto modus = [](QString &ziel) { return [&ziel](const QString &w) { ziel = w.trimmed().toUpper(); }; };
    // Text that is no number gives 0, so an unreadable count means no added rows and an unreadable
    // time view means decimal hours.
    const auto zahl = [](int &ziel) { return [&ziel](const QString &w) { ziel = w.trimmed().toInt(); }; };
    const auto schalter = [](bool &ziel) {
        return [&ziel](const QString &w) {
            const QString t = w.trimmed();
            // Blank and "0" mean off and everything else means on, even a word such as "false". As
            // this assigns instead of joining with "or", a setting can also switch off what the
            // installation row switched on.
            ziel = !t.isEmpty() && t != QLatin1String("0");
        };
    };
    const auto text = [](QString &ziel) { return [&ziel](const QString &w) { ziel = w.trimmed(); }; };
    const auto kontoAus = [](QString &ziel) { return [&ziel](const QString &w) { ziel = konto(w); }; };

    gesetzt(u"mobil_buchmodus", modus(e.buchmodus));
    gesetzt(u"mobil_buchmodusfuhr", modus(e.buchmodusfuhr));
    gesetzt(u"mobil_buchmodusmas", modus(e.buchmodusmas));
    gesetzt(u"mobil_dmyauft_nr", text(e.dmyauftrag));
    gesetzt(u"mobil_fumaappend", zahl(e.fumaappend));
    gesetzt(u"mobil_fumagridnurdauer", schalter(e.fumagridnurdauer));
    // Read as a mode although it holds a digit: the member is a text, and upper case leaves digits
    // alone.
    gesetzt(u"mobil_hinweisgleichbuchtext", modus(e.hinweisgleichbuchtext));
    gesetzt(u"mobil_disptextanzeigen", schalter(e.disptextanzeigen));
    gesetzt(u"mobil_gridpersreadonly", schalter(e.gridpersreadonly));
    gesetzt(u"mobil_fxpautobuchung", text(e.fxpautobuchung));
    gesetzt(u"mobil_zeitansicht", zahl(e.zeitansicht));
    gesetzt(u"mobil_zuschlagtag", modus(e.zuschlagtag));
    gesetzt(u"mobil_zkto1", kontoAus(e.zkto_fehl1));
    gesetzt(u"mobil_zkto2", kontoAus(e.zkto_fehl2));
    gesetzt(u"mobil_zkto11", kontoAus(e.zkto_mehr1));
    gesetzt(u"mobil_zkto12", kontoAus(e.zkto_mehr2));
    // Taken directly, without the comparison with the class default, since no earlier layer sets
    // this member. Whatever the default is, exactly "1" after trimming switches the hint off.
    e.hinweisAusblenden = settings.text(u"mobil_redari").trimmed() == QLatin1String("1");
    return e;
}

Stapeleinstellungen init_kunden(Generation generation)
{
    return init_kunden(generation, ProjektUmgebung());
}

// Clears pauses in place and keeps no copy. After a call for a Friday, a further call for a Monday
// does not bring pause1 back, so the struct has to be filled anew before another day's rule can
// apply.
void wochentagsregelAnwenden(Stapeleinstellungen &e, const QDate &tag)
{
    if (!e.wochentagsregel || !tag.isValid())
        return;
    const int wt = tag.dayOfWeek();
    // With the pauses "0001" and "0002", Friday leaves "0002" in force, while the weekend leaves
    // none.
    if (wt == Qt::Friday)
        e.pause1.clear();
    else if (wt == Qt::Saturday || wt == Qt::Sunday) {
        e.pause1.clear();
        e.pause2.clear();
    }
}

QStringList autobuchungArgumente(Generation generation, const Autobuchungskopf &kopf)
{
    // An invalid day becomes an empty text instead of being left out, because the hook reads its
    // arguments by position and the ones behind would move up.
    const QString tag = kopf.tag.isValid() ? kopf.tag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // Five arguments with the number as it is, so batch 42 is passed as "42".
    if (generation == Generation::Neuer)
        return {kopf.unit_nr.trimmed(), kopf.pers_nr.trimmed(), QString::number(kopf.stapel), tag,
                QStringLiteral("MOB_DISP_KORR")};
    // Six arguments, with the user in third place and the number filled up with zeros: 42 becomes
    // "000042". A number of more than six digits is passed whole, as rightJustified does not cut
    // by default.
    return {kopf.unit_nr.trimmed(),
            kopf.pers_nr.trimmed(),
            kopf.username.trimmed(),
            QString::number(kopf.stapel).rightJustified(6, u'0'),
            kopf.import_ts.isValid() ? kopf.import_ts.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString(),
            tag};
}

} // namespace vz::stap
