// The correction form's settings of a mobile batch for both profiles
// (vemokomob: older, mobstapbe: newer): the generation's defaults, the
// installation table of the older profile, the mobil_* settings over both,
// the weekday rule of the standard pauses and the auto-booking hook's
// arguments.

#include "programs/stapelutil/stapelregeln.h"
#include "programs/umgebung/umgebung.h"

#include <gtest/gtest.h>

#include <QDateTime>

using vz::stap::Generation;
using vz::stap::Stapeleinstellungen;

namespace {

// The values a case looks at, as one comparable text.
QString bild(const Stapeleinstellungen &e)
{
    // The eight switches from personenFolgenZeilenzeiten to wochentagsregel give one digit each,
    // and %9 takes three more for the object, cost centre and flat-rate columns, so the flags text
    // has eleven digits. "00000100000" thus means zeitauftragAlsZeitbuchung alone. A field added
    // or moved here changes every expected text in kFaelle.
    return QStringList{e.importprogramm + u' ' + e.importmodus,
                       QStringLiteral("pause ") + e.pause1 + u'/' + e.pause2,
                       e.buchmodus + u'/' + e.buchmodusfuhr + u'/' + e.buchmodusmas,
                       QStringLiteral("append ") + QString::number(e.fumaappend) + u'/' + QString::number(e.artiappend),
                       QStringLiteral("hinweis ") + e.hinweisgleichbuchtext,
                       QStringLiteral("ansicht ") + QString::number(e.zeitansicht),
                       QStringLiteral("zuschlag ") + e.zuschlagtag,
                       QStringLiteral("hook ") + e.fxpautobuchung,
                       QStringLiteral("flags %1%2%3%4%5%6%7%8%9")
                           .arg(int(e.personenFolgenZeilenzeiten))
                           .arg(int(e.gridpersreadonly))
                           .arg(int(e.fumagridnurdauer))
                           .arg(int(e.disptextanzeigen))
                           .arg(int(e.pauseAusTagesmodell))
                           .arg(int(e.zeitauftragAlsZeitbuchung))
                           .arg(int(e.speichernVerwerfenAus))
                           .arg(int(e.wochentagsregel))
                           .arg(QString::number(int(e.objektSpaltenAus)) + QString::number(int(e.kostSpaltenAus))
                                + QString::number(int(e.kmPauschalAus)))}
        .join(u" | ");
}

// One profile and installation with the text bild() must give for it. The comparison is character
// for character, so an empty hook name shows as two blanks before the next bar.
struct Fall {
    const char *name;
    Generation generation;
    const char *plz;
    const char *erwartet;
};

// Installation 146 stands here under both generations: the newer one keeps its defaults, the older
// one gets its own row. Its flags 11101011111 read digit by digit: the fourth (disptextanzeigen)
// and the sixth (zeitauftragAlsZeitbuchung) are off, the other nine are on.
const Fall kFaelle[] = {
    {"mobstapbe defaults", Generation::Neuer, "0",
     "std_pdaimport PDA | pause / | DAUER/DAUER/DAUER | append 1/3 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 00000000000"},
    {"mobstapbe ignores the installation table", Generation::Neuer, "146",
     "std_pdaimport PDA | pause / | DAUER/DAUER/DAUER | append 1/3 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 00000000000"},
    {"vemokomob defaults (157 and unknown)", Generation::Aelter, "157",
     "std_pdaimport PDA | pause MOBIL/ | DAUER/DAUER/DAUER | append 0/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 00000000000"},
    {"vemokomob 158 net import", Generation::Aelter, "158",
     "std_pdaimport NET | pause MOBIL/ | DAUER/DAUER/DAUER | append 0/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 00000000000"},
    {"vemokomob 145 time lines", Generation::Aelter, "145",
     "std_pdaimport NET | pause MOBIL/ | DAUER/DAUER/DAUER | append 0/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 00000100000"},
    {"vemokomob 111 time stamps", Generation::Aelter, "111",
     "std_pdaimport MOBIL_TS | pause 0001/0002 | DAUER/AUFTRAGSZEIT/AUFTRAGSZEIT | append 0/0 | hinweis 1 | ansicht 0 | zuschlag 1 | hook  | flags 10000001010"},
    {"vemokomob 116", Generation::Aelter, "116",
     "std_pdaimport MOBIL_TS | pause 0001/0002 | DAUER/DAUER/DAUER | append 0/0 | hinweis 1 | ansicht 0 | zuschlag 1 | hook  | flags 10000000000"},
    {"vemokomob 146 vehicles not machines", Generation::Aelter, "146",
     "std_pdaimport MOBIL_TS | pause 0001/0002 | DAUER/AUFTRAGSZEIT/DAUER | append 3/0 | hinweis 1 | ansicht 1 | zuschlag TAG | hook  | flags 11101011111"},
    {"vemokomob 154", Generation::Aelter, "154",
     "std_pdaimport MOBIL_TS | pause 0001/0002 | DAUER/DAUER/DAUER | append 0/0 | hinweis 1 | ansicht 0 | zuschlag 1 | hook  | flags 10000001011"},
    {"vemokomob 135 booking text shown", Generation::Aelter, "135",
     "std_pdaimport MOBIL_ANZTAG | pause MOBIL/ | DAUER/DAUER/DAUER | append 0/0 | hinweis 1 | ansicht 0 | zuschlag 1 | hook  | flags 00010000000"},
    {"vemokomob 151 auto-booking", Generation::Aelter, "151",
     "std_pdaimporttest MOBIL_ANZTAG | pause MOBIL/ | DAUER/AUFTRAGSZEIT/AUFTRAGSZEIT | append 3/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook drommeln_autobuchung | flags 01000000000"},
    {"vemokomob 153 day-model pauses", Generation::Aelter, "153",
     "std_pdaimport PDA | pause MOBIL/ | DAUER/AUFTRAGSZEIT/AUFTRAGSZEIT | append 3/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 11001000000"},
    {"vemokomob 155", Generation::Aelter, "155",
     "std_pdaimporttest MOBIL_ANZTAG | pause 0001/0002 | DAUER/AUFTRAGSZEIT/AUFTRAGSZEIT | append 3/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 01000000000"},
    {"vemokomob 156", Generation::Aelter, "156",
     "std_pdaimporttest MOBIL_ANZTAG | pause MOBIL/ | DAUER/AUFTRAGSZEIT/AUFTRAGSZEIT | append 3/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 01000000000"},
    {"vemokomob 118 grid columns only", Generation::Aelter, "118",
     "std_pdaimport PDA | pause MOBIL/ | DAUER/DAUER/DAUER | append 0/0 | hinweis 0 | ansicht 0 | zuschlag 1 | hook  | flags 00000000111"},
};

TEST(Stapelregeln, EachProfileAndInstallationGetsItsRow)
{
    for (const Fall &f : kFaelle) {
        // Each row gets fresh settings, so the plz is the one key set and nothing carries over
        // from the row before.
        projektumgebung settings;
        settings.set(QStringLiteral("plz"), QString::fromLatin1(f.plz));
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all
        // rows that differ, each by its name.
        EXPECT_EQ(bild(vz::stap::init_kunden(f.generation, settings)), QString::fromUtf8(f.erwartet)) << f.name;
    }
}

TEST(Stapelregeln, ASetSettingOverridesTheTableInBothProfiles)
{
    for (const Generation g : {Generation::Aelter, Generation::Neuer}) {
        const char *profil = g == Generation::Aelter ? "vemokomob" : "mobstapbe";
        projektumgebung settings;
        // 146 has a row of its own in the older profile, so the settings below must win over table
        // values there and over plain defaults in the newer profile. fumaappend, for instance,
        // goes from 3 to 2 in the older profile and from 1 to 2 in the newer.
        settings.set(QStringLiteral("plz"), QStringLiteral("146"));
        // Mode texts are trimmed and put in upper case: " zeitraum " must arrive as "ZEITRAUM".
        settings.set(QStringLiteral("mobil_buchmodus"), QStringLiteral(" zeitraum "));
        settings.set(QStringLiteral("mobil_buchmodusmas"), QStringLiteral("auftragszeit"));
        settings.set(QStringLiteral("mobil_hinweisgleichbuchtext"), QStringLiteral("3"));
        settings.set(QStringLiteral("mobil_fumaappend"), QStringLiteral("2"));
        settings.set(QStringLiteral("mobil_zuschlagtag"), QStringLiteral("tag"));
        // The hook's name is trimmed but keeps its case, unlike the mode texts: " hook_b " becomes
        // "hook_b".
        settings.set(QStringLiteral("mobil_fxpautobuchung"), QStringLiteral(" hook_b "));
        settings.set(QStringLiteral("mobil_disptextanzeigen"), QStringLiteral("1"));
        // Account numbers come out ten characters wide: " 0301" loses its leading blank and gets
        // six trailing ones, while the fourteen letters of mobil_zkto11 are cut after J.
        settings.set(QStringLiteral("mobil_zkto1"), QStringLiteral(" 0301"));
        settings.set(QStringLiteral("mobil_zkto11"), QStringLiteral("ABCDEFGHIJKLMN"));
        settings.set(QStringLiteral("mobil_redari"), QStringLiteral("1"));
        // a value equal to its class default is no setting of its own: the table's h,mm view stays
        settings.set(QStringLiteral("mobil_zeitansicht"), QStringLiteral("0"));
        const Stapeleinstellungen e = vz::stap::init_kunden(g, settings);
        EXPECT_EQ(e.buchmodus, QStringLiteral("ZEITRAUM")) << profil;
        EXPECT_EQ(e.buchmodusmas, QStringLiteral("AUFTRAGSZEIT")) << profil;
        EXPECT_EQ(e.hinweisgleichbuchtext, QStringLiteral("3")) << profil;
        EXPECT_EQ(e.fumaappend, 2) << profil;
        // The older profile's table already holds TAG for 146, so it is the newer profile, with
        // its default "1", that shows the setting taking effect and being put in upper case.
        EXPECT_EQ(e.zuschlagtag, QStringLiteral("TAG")) << profil;
        EXPECT_EQ(e.fxpautobuchung, QStringLiteral("hook_b")) << profil;
        EXPECT_TRUE(e.disptextanzeigen) << profil;
        EXPECT_EQ(e.zkto_fehl1, QStringLiteral("0301      ")) << profil;
        // mobil_zkto2 is not set in this case, yet the field still has the full width of ten
        // blanks.
        EXPECT_EQ(e.zkto_fehl2, QStringLiteral("          ")) << profil;
        EXPECT_EQ(e.zkto_mehr1, QStringLiteral("ABCDEFGHIJ")) << profil;
        EXPECT_TRUE(e.hinweisAusblenden) << profil;
        // The older profile keeps the 1 of its table row for 146 although the setting says 0; the
        // newer one has no table row and stays at its default 0.
        EXPECT_EQ(e.zeitansicht, g == Generation::Aelter ? 1 : 0) << profil;
    }
}

TEST(Stapelregeln, WeekdayRuleClearsThePausesOfTheFirstBatchDay)
{
    // Friday loses the first pause, Saturday and Sunday lose both. An invalid date and a
    // switched-off rule leave both pauses alone, the latter shown on a Saturday, where the rule
    // would otherwise clear them.
    const struct {
        QDate tag;
        bool regel;
        const char *erwartet;
    } faelle[] = {
        {QDate(2026, 3, 19), true, "0001/0002"}, // Thursday
        {QDate(2026, 3, 20), true, "/0002"},     // Friday
        {QDate(2026, 3, 21), true, "/"},         // Saturday
        {QDate(2026, 3, 22), true, "/"},         // Sunday
        {QDate(), true, "0001/0002"},
        {QDate(2026, 3, 21), false, "0001/0002"},
    };
    for (const auto &f : faelle) {
        // The older generation's defaults carry MOBIL as first pause, so both pauses are set by
        // hand to tell a cleared value from a kept one.
        Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(Generation::Aelter);
        e.pause1 = QStringLiteral("0001");
        e.pause2 = QStringLiteral("0002");
        e.wochentagsregel = f.regel;
        // The rule changes the settings in place, so each case needs its own copy.
        vz::stap::wochentagsregelAnwenden(e, f.tag);
        EXPECT_EQ(e.pause1 + u'/' + e.pause2, QString::fromLatin1(f.erwartet)) << f.tag.toString().toStdString();
    }
}

TEST(Stapelregeln, AutoBookingHookGetsTheHeadInItsOrder)
{
    // The blanks around G1 and P1 are there on purpose: both argument lists must carry them
    // trimmed.
    const vz::stap::Autobuchungskopf kopf{42, QStringLiteral("G1 "), QStringLiteral(" P1"), QStringLiteral("anna"),
                                          QDateTime(QDate(2026, 3, 16), QTime(6, 5, 9)), QDate(2026, 3, 16)};
    // Six arguments, with the batch number padded to six digits (42 becomes 000042) and the import
    // time in full before the plain date. The hook reads them by position, so the order counts as
    // much as the values.
    EXPECT_EQ(vz::stap::autobuchungArgumente(Generation::Aelter, kopf),
              (QStringList{"G1", "P1", "anna", "000042", "16.03.2026 06:05:09", "16.03.2026"}))
        << "vemokomob";
    // Five arguments: the number comes without padding, the time stamp is left out and a fixed
    // program name closes the list.
    EXPECT_EQ(vz::stap::autobuchungArgumente(Generation::Neuer, kopf),
              (QStringList{"G1", "P1", "42", "16.03.2026", "MOB_DISP_KORR"}))
        << "mobstapbe";
}

} // namespace

// The newer form's grids by installation; the older form's layout is its row.
TEST(Stapelregeln, TheNewerGridsLayoutByInstallation)
{
    // The two older rows expect 0000 even for 118, whose object, cost centre and flat-rate
    // switches are on in kFaelle. There they come from init_kunden(); grideinstellen() must add
    // nothing for that generation.
    const struct {
        int plz;
        Generation generation;
        const char *erwartet; // object, cost centre, km/flat rate off, vehicles with minutes only
    } faelle[] = {
        {118, Generation::Neuer, "1110"}, {146, Generation::Neuer, "1110"}, {111, Generation::Neuer, "0100"},
        {172, Generation::Neuer, "0001"}, {157, Generation::Neuer, "0000"}, {118, Generation::Aelter, "0000"},
        {172, Generation::Aelter, "0000"},
    };
    for (const auto &f : faelle) {
        Stapeleinstellungen e = vz::stap::stapelgrundeinstellungen(f.generation);
        // grideinstellen() works on the generation's bare defaults here, without init_kunden(), so
        // a digit that is on can come from this call alone.
        vz::stap::grideinstellen(static_cast<vz::Installation>(f.plz), f.generation, e);
        const QString bild = QString::number(int(e.objektSpaltenAus)) + QString::number(int(e.kostSpaltenAus))
            + QString::number(int(e.kmPauschalAus)) + QString::number(int(e.nurFahrzeugeMitMinutenFolgen));
        // One side is a std::string, so the texts are compared by content and not by pointer.
        EXPECT_EQ(bild.toStdString(), f.erwartet) << f.plz;
    }
}
