// Renders the scheduler page of the staff overview offscreen to PNG files, so
// that anyone can look at what a user sees without a display:
//
//   vr_personalplan_render [output folder]      (default: personalplan-png)
//
// It creates a data folder of its own in a temporary folder (an embedded
// database with every table of the dictionary, four persons with a weekly time
// model, vacation, illness, on-call days and two holidays), fixes today at
// 16.03.2026 and writes the page in its three displays:
//   personalplan_sondertage.png        "Übersicht Sondertage"
//   personalplan_rufbereitschaft.png   "Übersicht Rufbereitschaft"
//   personalplan_zeitvorgaben.png      "Übersicht Zeitvorgaben"
// and personalplan_woche.png, the special days in the week view. The exit code
// is 0 when every picture was written.
#include "apps/renderhilfen.h"
#include "forms/personal/personalscheduler.h"
#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/ui/interaction.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/olescheduler.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using vz::render::datenordnerAnlegen;
using vz::render::fehler;
using vz::render::speichern;
using vz::render::warten;
using vz::render::werte;
using vz::render::zeilenAnlegen;





} // namespace

int main(int argc, char **argv)
{
    QApplication anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    vz::Clock::setFixed(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("personalplan-png");
    if (!QDir().mkpath(ziel)) {
        fehler() << ziel << " kann nicht angelegt werden.\n";
        return 1;
    }
    auto datei = [&](const char *name) { return QDir(ziel).filePath(QString::fromLatin1(name)); };

    QTemporaryDir tmp;
    const std::shared_ptr<vz::db::Session> datenordner = datenordnerAnlegen(tmp);
    if (!datenordner)
        return 1;
    const auto *sitzung = &datenordner;
    const char *const namen[][3] = {{"101", "Adler", "Anna"}, {"102", "Berger", "Bernd"},
                                    {"103", "Claasen", "Clara"}, {"104", "Dorn", "Dieter"}};
    QList<vz::db::RowValues> personen, plaene;
    for (const auto &n : namen)
        personen << werte({{"pers_nr", QString::fromLatin1(n[0])}, {"name1", QString::fromUtf8(n[1])},
                           {"name2", QString::fromUtf8(n[2])}, {"eindat", QDate(2020, 1, 1)},
                           {"pzmod_nr1", QStringLiteral("WOCHE")}, {"pzmod_nr1d", QDate(2020, 1, 1)}});
    auto plan = [&](const char *nr, QDate d, const char *z1, const char *z2, const char *z3 = "") {
        plaene << werte({{"pers_nr", QString::fromLatin1(nr)}, {"datum", d}, {"zson_nr1", QString::fromLatin1(z1)},
                         {"zson_nr2", QString::fromLatin1(z2)}, {"zson_nr3", QString::fromLatin1(z3)}});
    };
    for (int t = 0; t < 5; ++t)
        plan("101", QDate(2026, 3, 23).addDays(t), "U", "U");
    plan("102", QDate(2026, 3, 17), "K", "K");
    plan("102", QDate(2026, 3, 18), "K", "");
    plan("103", QDate(2026, 3, 20), "", "U");
    for (int t = 0; t < 7; ++t)
        plan("104", QDate(2026, 3, 16).addDays(t), "", "", "RB");
    QList<vz::db::RowValues> wochentage;
    for (int t = 1; t <= 7; ++t)
        wochentage << werte({{"zmod_nr", QStringLiteral("WOCHE")}, {"lfd_nr", t},
                             {"ztag_nr", t <= 4 ? QStringLiteral("NORMAL") : t == 5 ? QStringLiteral("KURZ") : QStringLiteral("FREI")}});
    const bool angelegt =
        zeilenAnlegen(**sitzung, QStringLiteral("pers"), personen) && zeilenAnlegen(**sitzung, QStringLiteral("zpla"), plaene)
        && zeilenAnlegen(**sitzung, QStringLiteral("zson"),
                         {werte({{"zson_nr", QStringLiteral("U")}, {"bez", QStringLiteral("Urlaub")}, {"color", QStringLiteral("80,140,255")}}),
                          werte({{"zson_nr", QStringLiteral("K")}, {"bez", QStringLiteral("Krank")}, {"color", QStringLiteral("255,120,120")}}),
                          werte({{"zson_nr", QStringLiteral("FEIER")}, {"bez", QStringLiteral("Feiertag")}, {"proz", 100}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("rtag"),
                         {werte({{"rtag_nr", QStringLiteral("RB")}, {"bez", QStringLiteral("Rufbereitschaft")},
                                 {"color", QStringLiteral("255,160,0")}, {"anzstd", 12.0}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("ztag"),
                         {werte({{"ztag_nr", QStringLiteral("NORMAL")}, {"bez", QStringLiteral("Normal")}, {"sollzeit1", 480},
                                 {"color", QStringLiteral("120,200,120")}}),
                          werte({{"ztag_nr", QStringLiteral("KURZ")}, {"bez", QStringLiteral("Kurzer Freitag")}, {"sollzeit1", 330},
                                 {"color", QStringLiteral("180,230,180")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zmod"),
                         {werte({{"zmod_nr", QStringLiteral("WOCHE")}, {"bez", QStringLiteral("Woche")}, {"tage", 7}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zmodtage"), wochentage)
        && zeilenAnlegen(**sitzung, QStringLiteral("zkal"),
                         {werte({{"datum", QDate(2026, 4, 3)}, {"zson_nr", QStringLiteral("FEIER")}, {"bez", QStringLiteral("Karfreitag")}}),
                          werte({{"datum", QDate(2026, 4, 6)}, {"zson_nr", QStringLiteral("FEIER")}, {"bez", QStringLiteral("Ostermontag")}})});
    if (!angelegt)
        return 1;

    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
    vz::ui::ScriptedInteraction boxen;
    boxen.install();

    bool ok = true;
    {
        olelistbox liste;
        for (const auto &n : namen)
            liste.AddItem(QStringLiteral("\n\n%1\n%2, %3").arg(QString::fromLatin1(n[0]), QString::fromUtf8(n[1]),
                                                                QString::fromUtf8(n[2])));
        personalscheduler seite(*sitzung);
        seite.setPersonenliste(&liste);
        seite.resize(1100, 260);
        seite.show();
        seite.auswahlGeaendert();
        seite.seiteGezeigt();
        const int start = olescheduler::tagnummer(QDate(2026, 3, 9));
        seite.oleScheduler->TimeScroll(start, 0);
        ok = speichern(seite, datei("personalplan_sondertage.png")) && ok;
        seite.oleScheduler->setAnsicht(olescheduler::Ansicht::Woche);
        ok = speichern(seite, datei("personalplan_woche.png")) && ok;
        seite.oleScheduler->setAnsicht(olescheduler::Ansicht::Tag);
        seite.setAnzeige(2);
        seite.oleScheduler->TimeScroll(start, 0);
        ok = speichern(seite, datei("personalplan_rufbereitschaft.png")) && ok;
        seite.setAnzeige(3);
        seite.oleScheduler->TimeScroll(start, 0);
        ok = speichern(seite, datei("personalplan_zeitvorgaben.png")) && ok;
    }
    for (const auto &s : boxen.shown()) {
        fehler() << "Meldung: " << s.box.text << '\n';
        ok = false;
    }
    setProjektUmgebung(nullptr);
    vz::db::setCurrentSession(nullptr);
    return ok ? 0 : 1;
}
