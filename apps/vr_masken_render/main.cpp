// Renders the master-data forms offscreen to PNG files, so that anyone can
// look at what a user sees without a display:
//
//   vr_masken_render [output folder]      (default: masken-png)
//
// It creates a data folder of its own in a temporary folder (an embedded
// database with every table of the dictionary and a few units and districts),
// starts the main window with the application object (so that the forms show
// the real record toolbar and "Datenbank" menu), and writes:
//   auftragsfilter.png       the order overview's filter panel with the
//                            free-text search, on "Einzeln" with its lookup
//   startieinh.png           the unit card on its first unit
//   startieinh_neu.png       the card while a new unit is entered
//   hauptfenster_karte.png   the main window with the card's toolbar
//   menue_datenbank.png      the "Datenbank" menu as the card defines it
//   storts.png               the district overview
//   stortsbe.png             its detail dialog editing a district
//   stortsbe_neu.png         the detail dialog for a new district
//   stkundue.png             the customer list (deactivated rows shown)
//   stkunduebe.png           its detail dialog editing a customer
//   suchenobje.png           a form with the compound object lookup after an
//                            object was typed: street, district and cost
//                            centre filled from it
//   toauftawneu.png          the order selection list with several orders
//   toeaufaw.png             the pick of a single order with its
//                            dispositions and planned jobs
//   stkarbue.png             the service catalogue of fixed prices
//   stkarbue_lv.png          the catalogue of directory entries
//   stkarbuebe.png           its detail dialog editing a directory entry
//   ststat.png               the feedback statuses a new database has
//   stztag.png, stztag_regeln.png
//                            the day-model card on a split day model, both pages
//   stzktosumm.png           the sum-account card with its weighted members
//   vepeab.png, vepeab_einzel.png
//                            the month overview of March 2026 over a fixture
//                            month (three persons, one with missing time),
//                            both pages
//   vepersue.png             the staff overview on a day with special days,
//                            a birthday and a deviation
//   vepersue_planung.png     its scheduler page with the special days
//   vevurl.png               the leave entitlements of this year, one person
//                            with a carry-over and a reduction
//   befzpers.png             the vacation calendar on a planned year (a week
//                            of vacation, an afternoon of illness)
//   bermpers.png             the on-call calendar on a planned year (two
//                            weeks of evening duty, a weekend between them)
//   stpers.png, stpers_weiteres.png, stpers_zeitmodelle.png
//                            the person card, its first three pages
//   stgrup.png               the group card on an activity group with its
//                            members
//   beauftaart.png           the activity list of an order as its card opens
//                            it
//   bezeauft.png             the quick order entry on a booking line of a
//                            test caller (times, pause, activity, object,
//                            a surcharge)
//   beplankost.png           the short planning of an order with its plan
//   veplan.png               the plan list of one order with its plan in the
//                            mask
//   stplangrid.png           the plans of that order in the year calendar's
//                            table
//   stteliue.png, veplanteli.png
//                            the team lists (two lists, the first shown with
//                            its sections) and the entries of its staff section
//   vefumaue.png, vefumaue_wartung.png
//                            the vehicle overview (rates, next maintenance,
//                            a sold vehicle shown) and its maintenance page
//   veartilireue.png         the stock-document overview: delivery notes of
//                            two suppliers and a cancelled pair shown
//   veartiinveue.png, veartiinve.png
//                            the inventory overview (a finished and a closing
//                            inventory in progress) and the count of the latter
//   stbestue.png             the purchase-order list: orders of two
//                            suppliers, newest first
//   veauftrechue.png         the incoming-invoice list: single invoices
//                            (one invoiced onward, one integrated) and the
//                            positions of a split invoice
//   veauftfr.png             the outside-invoice booking form on the list's
//                            first single invoice
//   stdmsvorgbe.png          the archive process form as a stock document's
//                            toolbar opens it
//   veauftrechsp.png         the split invoice form in the list's open tables
//                            with the head of a new invoice
//   veanueb.png              the request desk on four released requests, the
//                            first shown
//   veartibest.png           the purchase-order card on the first order
//                            with a stock line and a free line
//   starti.png               the article card on an article with two
//                            suppliers, its figures and two storage places
//   veartianbe.png           the opening stock of the year, every stock row
//                            shown, one line carried over
//   veartilire.png           the delivery-note card on the second supplier's
//                            note with stock lines and a value-only line
//   veartiue.png, veartiue_statistik.png
//                            the material overview (stock, units, both
//                            suppliers, colours, a deactivated article shown)
//                            and its page of the year's figures
//   mobstapue.png            the mobile batch overview: batches to correct,
//                            one without person, a checked one
//   veauftue.png, veauftue_leistungen.png
//                            the order overview over the orders of the
//                            database, one with its amounts line, and its
//                            scheduler page
//   veauftueau.png, veauftueau_leistungen.png
//                            the one-order overview on a booked order: its
//                            order page and its bookings
//   veauftuedi.png           the service detail of that order's disposition
//   stdaauft.png, stdaauft_sonstiges.png
//                            the single-order card on an order, both pages
//   stdaauft_neu.png         the standing-order card on a new order
//   stexauft.png             the external order card on an order
//   stauftplan.png, stauftplan_extern.png
//                            the planning's order entry for a single and an
//                            external order, each with its pool number
//   beperszkto.png           the daily surcharges of a person's day: a night
//                            surcharge in hours and a euro surcharge typed
//   vepersta.png, vepersta_ohneuhr.png
//                            the staff day book on a day with stamps (the
//                            in-program clock, 600 pixels) and without the
//                            clock (416 pixels)
//   vebuch.png               the booking form on a disposition of that order
//                            with a staff, a vehicle and a material line
//   vebuch_neu.png           the booking form while a new disposition is
//                            entered
//   veauftlv.png             the fixed-price form on a booking with a
//                            catalogue position (its formulas under the row,
//                            opened in the entry) and another service
//   veauftlv_neu.png         the fixed-price form while a new booking is
//                            entered
//   betapers.png, betaspli.png
//                            the person day overview of a person of a
//                            caller's list, and its split dialog adding a
//                            value of the day
//   veauftumbu.png           the rebooking form on the staff, vehicle and
//                            material forms' disposition
//   vetourbuch.png           the tour booking: a tour of two lines laid out
//                            around a break for two persons and a vehicle
//   veauftff_1.png, veauftff_2.png, veauftff_8.png, veauftff_99.png,
//   veauftff_aendern.png     the quick entry in layouts 1, 2, 8 and 99, and
//                            a booking loaded for change in layout 8
//   veauftff_klein.png       layout 8 opened on a screen of 1024 x 600: fitted
//                            into it and scaled by its sizer
//   veauftmob.png            the older single-entry form
//   awauftplan.png           the plan print's selection as it opens
//   veplanue.png             the plan overview over the plans of two orders
//   bezmpers.png             the time-model calendar of a person whose year
//                            was planned with a two-week shift model
//   veplanjahr.png           the year calendar of plans on a planned year
//                            (plans in each status, a series, holidays)
//   stplanprofil.png         the series profile form as it opens
//   veartilirerg.png         the invoice dialog over the stock-document
//                            overview, number and date entered
// The forms open on a desktop of 1920 x 1080 (the quick entry's small screen
// aside).
// Each form is grabbed once it is shown and active, as the form runner shows
// it. Boxes the forms would have shown are printed; the exit code is 0 when
// every picture was written and no box came up.
#include "apps/renderhilfen.h"
#include "forms/planung/awauftplan.h"
#include "forms/planung/beauftaart.h"
#include "forms/auftrag/auftragauswahl.h"
#include "forms/auftrag/bezeauft.h"
#include "forms/planung/beplankost.h"
#include "forms/planung/stplanprofil.h"
#include "forms/planung/veplanjahr.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "forms/personal/bezmpers.h"
#include "forms/personal/stpers.h"
#include "forms/personal/vepersue.h"
#include "forms/personal/befzpers.h"
#include "forms/personal/vevurl.h"
#include "forms/personal/bermpers.h"
#include "forms/personaltag/betapers.h"
#include "forms/personaltag/betaspli.h"
#include "forms/personaltag/vepersta.h"
#include "programs/personaltag/tagesbuch.h"
#include "forms/fuhrpark/stfuma.h"
#include "forms/lager/veartilire.h"
#include "forms/lager/veartilireue.h"
#include "forms/lager/veartiinve.h"
#include "forms/lager/veartiinveue.h"
#include "forms/lager/stbestue.h"
#include "forms/fremdrechnung/veauftrechue.h"
#include "forms/fremdrechnung/veauftfr.h"
#include "forms/fremdrechnung/stdmsvorgbe.h"
#include "forms/fremdrechnung/veauftrechsp.h"
#include "forms/anfragen/veanueb.h"
#include "programs/buchutil/fremdrechnung.h"
#include "forms/lager/veartibest.h"
#include "forms/lager/veartilirerg.h"
#include "forms/lager/veartianbe.h"
#include "forms/lager/veartiue.h"
#include "forms/stapel/mobstapue.h"
#include "forms/fuhrpark/vefumaue.h"
#include "forms/auftrag/veauftue.h"
#include "forms/auftrag/veauftueau.h"
#include "forms/auftrag/veauftuedi.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "forms/auftrag/auftragskarte.h"
#include "forms/planung/stauftplan.h"
#include "forms/planung/veplan.h"
#include "forms/planung/stplangrid.h"
#include "forms/planung/veplanue.h"
#include "forms/buchen/veauftar.h"
#include "forms/buchen/veauftfm.h"
#include "forms/buchen/veauftlv.h"
#include "forms/buchen/veauftpe.h"
#include "forms/buchen/veauftumbu.h"
#include "forms/buchen/vebuch.h"
#include "forms/buchen/vetourbuch.h"
#include "klassen/projekt/startdienste.h"
#include "forms/stamm/startieinh.h"
#include "forms/stamm/starti.h"
#include "forms/stamm/stkarbue.h"
#include "forms/stamm/stkundue.h"
#include <QCheckBox>
#include "forms/stamm/storts.h"
#include "forms/stamm/ststat.h"
#include "forms/stamm/stgrup.h"
#include "forms/planung/stteliue.h"
#include "forms/planung/veplanteli.h"
#include "forms/stamm/stzktosumm.h"
#include "forms/stamm/stztag.h"
#include "forms/personaltag/beperszkto.h"
#include "forms/zeit/vepeab.h"
#include "platform/uiwidgets/bildschirmflaeche.h"
#include "platform/uiwidgets/olelistbox.h"
#include "anwendung/application.h"
#include "klassen/glforms/frmbasisform.h"
#include "klassen/gltoolba/menupad.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanel.h"
#include "klassen/projekt/gettxtrecherche.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/startdienste.h"
#include "forms/schnellerfassung/veauftff.h"
#include "platform/core/clock.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/shell/hauptfenster.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include <QTabWidget>
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QMenu>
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




// Shows a form as the form runner shows it: prepared, shown, active, first
// shown.
bool zeigen(vz::ui::Form &form)
{
    if (!form.prepare())
        return false;
    auto *w = qobject_cast<QWidget *>(form.object());
    if (!w)
        return false;
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    form.firstShown();
    warten();
    return true;
}

// The runner of the forms the overview opens: each is shown, grabbed into
// the file named last and left again.
class Aufnahme : public vz::ui::FormRunner {
public:
    QString datei;
    bool ok = true;

    bool runModal(vz::ui::Form &form) override
    {
        if (!zeigen(form)) {
            ok = false;
            return false;
        }
        auto *w = qobject_cast<QWidget *>(form.object());
        ok = speichern(*w, datei) && ok;
        form.escape();
        if (!form.isClosed())
            if (auto *d = qobject_cast<QDialog *>(w))
                d->done(QDialog::Rejected);
        warten();
        return true;
    }
};


// The top of the order overview: its filter panel and free-text search.
class Auftragsfilter : public frmbasisform {
public:
    Auftragsfilter() : frmbasisform(QStringLiteral("auftragsfilter"))
    {
        setWindowTitle(QStringLiteral("Aufträge"));
        for (const char *t : {"auftkopf", "auftdisp", "firm"}) {
            vz::db::CursorObject c;
            c.name = QString::fromLatin1(t);
            c.alias = QString::fromLatin1(t);
            c.cursorSource = QString::fromLatin1(t);
            c.database = vz::db::kDatabaseFile;
            DataEnvironment().cursors().append(c);
        }
        getOrgForm = vz::kl::panelErzeugen(QStringLiteral("suchenorgformauft"), this);
        getOrgForm->setObjectName(QStringLiteral("getOrgForm"));
        getOrgForm->move(10, 10);
        recherche = new vz::kl::gettxtrecherche(this);
        recherche->cursorname = QStringLiteral("curAuftkopf");
        recherche->suchenklasse = QStringLiteral("getOrgForm");
        recherche->keyspalte = QStringLiteral("auft_nr");
        recherche->minkeylength = 20;
        recherche->move(10, 90);
        resize(760, 125);
    }
    vz::kl::filterpanel *getOrgForm = nullptr;
    vz::kl::gettxtrecherche *recherche = nullptr;
};

vz::db::RowValues zeile(const char *feld, int nr, const char *bez)
{
    return {{QString::fromLatin1(feld), nr}, {QStringLiteral("bez"), QString::fromUtf8(bez)}};
}


// A form that carries the compound object lookup, with the tables it reads
// open under the aliases the forms give them.
class Objektmaske : public frmbasisform {
public:
    Objektmaske() : frmbasisform(QStringLiteral("objektmaske"))
    {
        setWindowTitle(QStringLiteral("Objekt"));
        int n = 1;
        for (const auto &[alias, tabelle] : {std::pair{"obje", "obje"}, std::pair{"stra", "strasse"},
                                             std::pair{"orts", "ortsteil"}, std::pair{"kost", "kost"}}) {
            vz::db::CursorObject c;
            c.name = QStringLiteral("Cursor%1").arg(n++);
            c.alias = QString::fromLatin1(alias);
            c.cursorSource = QString::fromLatin1(tabelle);
            c.database = vz::db::kDatabaseFile;
            DataEnvironment().cursors().append(c);
        }
        InitialSelectedAlias = QStringLiteral("obje");
        objekt = vz::kl::suchenErzeugen(QStringLiteral("suchenobje"), this);
        objekt->setObjectName(QStringLiteral("suchenObje"));
        objekt->setGeometry(10, 10, 460, 72);
        resize(480, 92);
    }
    vz::kl::suchenfeld *objekt;
};

// A few single orders of the yard's works, with their places.
QList<vz::db::RowValues> auftraege()
{
    QList<vz::db::RowValues> out;
    const char *const texte[][3] = {{"2026-0001", "Spielplatz am Kai pflegen", "Kai, Sandkasten und Rasen"},
                                    {"2026-0002", "Hecke Schulhof schneiden", "Schulhof Nord"},
                                    {"2026-0003", "Straßenbäume wässern", "Hafenstraße"},
                                    {"2026-0004", "Laub entfernen", "Friedhof Altstadt"},
                                    {"2026-0005", "Sperrmüll abholen", "Gewerbegebiet Süd"}};
    int tag = 1;
    for (const auto &t : texte)
        out << werte({{"auft_nr", QString::fromLatin1(t[0])}, {"text", QString::fromUtf8(t[1])},
                      {"auft_text", QString::fromUtf8(t[1])}, {"einsatzort", QString::fromUtf8(t[2])},
                      {"kz", false}, {"rgart", QStringLiteral("S")}, {"status", 1},
                      {"firm_nr", QStringLiteral("BH")}, {"uhst_nr", QStringLiteral("1.5800.5100")},
                      {"stra_nr", QStringLiteral("HS")}, {"orts_nr", 30}, {"obje_nr", QStringLiteral("SP-12")},
                      {"kost_nr", QStringLiteral("4711")}, {"datum", QDate(2026, 5, tag++)}});
    return out;
}

QList<vz::db::RowValues> dispositionen()
{
    QList<vz::db::RowValues> out;
    int nr = 1;
    for (const auto &[status, tag] : {std::pair{1, 4}, std::pair{2, 11}})
        out << werte({{"auft_nr", QStringLiteral("2026-0001")}, {"disp_nr", nr++}, {"auftstatus", status},
                      {"dispdat", QDate(2026, 6, tag)}, {"dispvonuhr", QStringLiteral("07:00")},
                      {"dispbisuhr", QStringLiteral("12:00")}, {"aart_nr", QStringLiteral("110")},
                      {"text", QStringLiteral("Rasen am Kai mähen und Wege kehren")}, {"orts_nr", 30},
                      {"stra_nr", QStringLiteral("HS")}, {"obje_nr", QStringLiteral("SP-12")},
                      {"kost_nr", QStringLiteral("4711")}});
    return out;
}

} // namespace

// The staff of the overview and the card.
QList<vz::db::RowValues> personen()
{
    const QDate heute = vz::Clock::today();
    const auto person = [&](const char *nr, const char *name1, const char *name2, int saldo, double anspruch,
                            double genommen, const QDate &gebdat) {
        return werte({{"pers_nr", QString::fromLatin1(nr)}, {"name1", QString::fromUtf8(name1)},
                      {"name2", QString::fromUtf8(name2)}, {"anrede", QStringLiteral("Herr")},
                      {"ogr1", QStringLiteral("ARB")}, {"ogr3", QStringLiteral("BH")}, {"ogr4", QStringLiteral("L1")},
                      {"saldo", saldo}, {"url_ans", anspruch}, {"url_gen", genommen}, {"gebdat", gebdat},
                      {"eindat", QDate(2015, 4, 1)}, {"strasse", QStringLiteral("Hafenstraße 7")},
                      {"ort", QStringLiteral("Musterstadt")}, {"pzmod_nr1", QStringLiteral("VZ")},
                      {"pzmod_nr1d", QDate(2015, 4, 1)}});
    };
    return {person("1001", "Albers", "Jens", 750, 30, 12.5, QDate(1978, 2, 3)),
            person("1002", "Brandt", "Maria", -90, 28, 20, QDate(1985, heute.month(), heute.day())),
            person("1003", "Claßen", "Uwe", 1260, 30, 4, QDate(1990, 11, 30)),
            person("1004", "Dietrich", "Sven", 0, 26, 26, QDate(1969, 7, 14))};
}

int main(int argc, char **argv)
{
    QApplication anwendung(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // the forms open on an office screen, whatever the offscreen platform offers
    const vz::ui::BildschirmflaecheSetzen bildschirm(QRect(0, 0, 1920, 1080));
    const QString ziel = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("masken-png");
    if (!QDir().mkpath(ziel)) {
        fehler() << ziel << " kann nicht angelegt werden.\n";
        return 1;
    }
    auto datei = [&](const char *name) { return QDir(ziel).filePath(QString::fromLatin1(name)); };

    // the data folder with a few rows
    QTemporaryDir tmp;
    const std::shared_ptr<vz::db::Session> datenordner = datenordnerAnlegen(tmp);
    if (!datenordner)
        return 1;
    const auto *sitzung = &datenordner;
    const QString ordner = QDir(tmp.path()).filePath(QStringLiteral("dat"));
    const bool angelegt =
        zeilenAnlegen(**sitzung, QStringLiteral("artieinh"),
                      {zeile("artieinh_nr", 1, "Stück"), zeile("artieinh_nr", 2, "Meter"),
                       zeile("artieinh_nr", 3, "Liter"), zeile("artieinh_nr", 4, "Kilogramm"),
                       zeile("artieinh_nr", 5, "Quadratmeter"), zeile("artieinh_nr", 6, "Stunde")})
        && zeilenAnlegen(**sitzung, QStringLiteral("ortsteil"),
                         {zeile("orts_nr", 10, "Altstadt"), zeile("orts_nr", 20, "Nordviertel"),
                          zeile("orts_nr", 30, "Hafen"), zeile("orts_nr", 40, "Gewerbegebiet Süd"),
                          zeile("orts_nr", 50, "Schloßberg")})
        && zeilenAnlegen(**sitzung, QStringLiteral("strasse"),
                         {werte({{"stra_nr", QStringLiteral("HS")}, {"bez", QStringLiteral("Hafenstraße")},
                                 {"orts_nr", 30}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("kost"),
                         {werte({{"kost_nr", QStringLiteral("4711")}, {"bez", QStringLiteral("Grünanlagen")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("kund"),
                         {werte({{"kund_nr", QStringLiteral("1000")}, {"name1", QStringLiteral("Müller Bau GmbH")},
                                 {"name3", QStringLiteral("Firma")}, {"strasse", QStringLiteral("Hafenstraße 4")},
                                 {"plz", 4711}, {"ort", QStringLiteral("Musterstadt")}, {"mwst", true},
                                 {"tel1", QStringLiteral("0123 4567")}, {"ansprech1", QStringLiteral("Frau Abel")},
                                 {"iban", QStringLiteral("DE02120300000000202051")}, {"bic", QStringLiteral("BYLADEM1001")}}),
                          werte({{"kund_nr", QStringLiteral("1001")}, {"name1", QStringLiteral("Zander")},
                                 {"name2", QStringLiteral("Elektro")}, {"name3", QStringLiteral("Herr")},
                                 {"plz", 815}, {"ort", QStringLiteral("Nordheim")}, {"deaktiv", true}}),
                          werte({{"kund_nr", QStringLiteral("1002")}, {"name1", QStringLiteral("Gartenfreunde e.V.")},
                                 {"ort", QStringLiteral("Musterstadt")}, {"email", QStringLiteral("info@gartenfreunde.de")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("obje"),
                         {werte({{"obje_nr", QStringLiteral("SP-12")}, {"bez", QStringLiteral("Spielplatz am Kai")},
                                 {"stra_nr", QStringLiteral("HS")}, {"orts_nr", 30},
                                 {"kost_nr", QStringLiteral("4711")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("firm"),
                         {werte({{"firm_nr", QStringLiteral("BH")}, {"bez", QStringLiteral("Bauhof")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("abam"),
                         {werte({{"abam_nr", QStringLiteral("66")}, {"bez", QStringLiteral("Grünflächenamt")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("hhst"),
                         {werte({{"hhst_nr", QStringLiteral("5800.5100")}, {"typ", QStringLiteral("U")},
                                 {"khhst", QStringLiteral("5800")}, {"bez", QStringLiteral("Grünanlagen")},
                                 {"abam_nr", QStringLiteral("66")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("aart"),
                         {werte({{"aart_nr", QStringLiteral("110")}, {"bez", QStringLiteral("Rasen mähen")}}),
                          werte({{"aart_nr", QStringLiteral("220")}, {"bez", QStringLiteral("Spielgeräte prüfen")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("grup"),
                         {werte({{"typ", QStringLiteral("T")}, {"grup_nr", QStringLiteral("SPIELPLATZ")},
                                 {"bez", QStringLiteral("Spielplatzpflege")},
                                 {"beweg", QStringLiteral("110       \r220       \r")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("teli"),
                         {werte({{"teli_nr", QStringLiteral("KOLONNE1")}, {"bez", QStringLiteral("Kolonne Spielplätze")},
                                 {"firm_nr", QStringLiteral("BH")}}),
                          werte({{"teli_nr", QStringLiteral("WINTER")}, {"bez", QStringLiteral("Winterdienst")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("teliposi"),
                         {werte({{"teli_nr", QStringLiteral("KOLONNE1")}, {"lfd_nr", 1}, {"bez", QStringLiteral("Team Pers")},
                                 {"inhalt", QStringLiteral("1001      \r1003      \r")}, {"orderby1", QStringLiteral("name1")},
                                 {"orderbybez", QStringLiteral("Name")}, {"sort_nr", 1}, {"upd_dat", QDate(2026, 5, 4)}}),
                          werte({{"teli_nr", QStringLiteral("KOLONNE1")}, {"lfd_nr", 5}, {"bez", QStringLiteral("Dauer")},
                                 {"inhalt", QStringLiteral("2026-0001          \r")}, {"orderby1", QStringLiteral("auft_nr")},
                                 {"orderbybez", QStringLiteral("Nummer")}, {"druck", true}, {"sort_nr", 5},
                                 {"upd_dat", QDate(2026, 5, 4)}}),
                          werte({{"teli_nr", QStringLiteral("KOLONNE1")}, {"lfd_nr", 9}, {"bez", QStringLiteral("Tätigkeit")},
                                 {"orderby1", QStringLiteral("aart_nr")}, {"orderbybez", QStringLiteral("Nummer")},
                                 {"druck", true}, {"sort_nr", 8}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("auftkopf"), auftraege())
        && zeilenAnlegen(**sitzung, QStringLiteral("auftdisp"), dispositionen())
        && zeilenAnlegen(**sitzung, QStringLiteral("auftplan"),
                         {werte({{"auft_nr", QStringLiteral("2026-0001")}, {"plan_nr", 1}, {"planstatus", 1},
                                 {"bisplandat", QDate(2026, 6, 12)}, {"planvonuhr", QStringLiteral("07:00")},
                                 {"planbisuhr", QStringLiteral("15:30")}, {"aart_nr", QStringLiteral("220")},
                                 {"text", QStringLiteral("Jahreskontrolle der Spielgeräte")},
                                 {"obje_nr", QStringLiteral("SP-12")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("karbgrup"),
                         {werte({{"karbgrup_nr", QStringLiteral("W")}, {"bez", QStringLiteral("Winterdienst")}})})
        && zeilenAnlegen(
            **sitzung, QStringLiteral("karb"),
            {werte({{"karb_nr", QStringLiteral("100")}, {"lv", QStringLiteral("F")},
                    {"bez", QStringLiteral("Streugut liefern und ausbringen")}, {"einheit", 1}, {"epreis", 1234.5},
                    {"karbgrup_nr", QStringLiteral("W")}}),
             werte({{"karb_nr", QStringLiteral("101")}, {"lv", QStringLiteral("F")},
                    {"bez", QStringLiteral("Rasen mähen")}, {"einheit", 5}, {"epreis", 0.45}}),
             werte({{"karb_nr", QStringLiteral("200")}, {"lv", QStringLiteral("V")},
                    {"bez", QStringLiteral("Kanal spülen")}, {"einheit", 2}, {"epreis", 12.5},
                    {"auft_nr", QStringLiteral("AUFTRAG-2024-0000123")},
                    {"obje_nr", QStringLiteral("SP-12")}, {"pos", QStringLiteral("01")},
                    {"angekopf_nr", 12}, {"angedisp_nr", 3}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zkto"),
                         {werte({{"zkto_nr", QStringLiteral("NORMAL")}, {"bez", QStringLiteral("Normalstunden")},
                                 {"typ", 1}}),
                          werte({{"zkto_nr", QStringLiteral("NACHT")}, {"bez", QStringLiteral("Nachtzuschlag")},
                                 {"typ", 4}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zktosumm"),
                         {werte({{"zkto_nr", QStringLiteral("BEWERTET")}, {"bez", QStringLiteral("Bewertete Stunden")},
                                 {"beweg", QStringLiteral("+NORMAL\r\n+NACHT     1,25\r\n-NACHT     0,5\r\n")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zpau"),
                         {werte({{"zpau_nr", QStringLiteral("MITTAG")}, {"bez", QStringLiteral("Mittagspause")},
                                 {"vonpause", QStringLiteral("12:00")}, {"bispause", QStringLiteral("13:00")},
                                 {"pausenzeit", 30}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zras"),
                         {werte({{"zras_nr", QStringLiteral("TAG")}, {"bez", QStringLiteral("Tagraster")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("ztag"),
                         {werte({{"ztag_nr", QStringLiteral("GETEILT")}, {"bez", QStringLiteral("Geteilter Dienst")},
                                 {"kbez", QStringLiteral("Geteilt")}, {"vonsoll1", QStringLiteral("07:00")},
                                 {"bissoll1", QStringLiteral("12:00")}, {"sollzeit1", 285},
                                 {"vonsoll2", QStringLiteral("13:00")}, {"bissoll2", QStringLiteral("19:30")},
                                 {"sollzeit2", 375}, {"zpau_nr1", QStringLiteral("MITTAG")},
                                 {"zras_nr", QStringLiteral("TAG")}, {"color", QStringLiteral("255,200,120")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("logp"),
                         {werte({{"logp_nr", QStringLiteral("L1")}, {"bez", QStringLiteral("Lohngruppe 1")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("pegp"),
                         {werte({{"pegp_nr", QStringLiteral("ARB")}, {"bez", QStringLiteral("Arbeiter")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zson"),
                         {werte({{"zson_nr", QStringLiteral("U")}, {"bez", QStringLiteral("Urlaub")}}),
                          werte({{"zson_nr", QStringLiteral("K")}, {"bez", QStringLiteral("Krank")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("pers"), personen())
        && zeilenAnlegen(**sitzung, QStringLiteral("zpla"),
                         {werte({{"pers_nr", QStringLiteral("1002")}, {"datum", vz::Clock::today()},
                                 {"zson_nr1", QStringLiteral("U")}, {"zson_nr2", QStringLiteral("U")}}),
                          werte({{"pers_nr", QStringLiteral("1003")}, {"datum", vz::Clock::today()},
                                 {"zson_nr1", QStringLiteral("U")}, {"zson_nr2", QStringLiteral("K")}})})
        && zeilenAnlegen(**sitzung, QStringLiteral("zeit"),
                         {werte({{"pers_nr", QStringLiteral("1001")}, {"datum", vz::Clock::today()}, {"status", 3}})});
    if (!angelegt)
        return 1;
    // a month of time values for the month overview
    QList<vz::db::RowValues> monat;
    const char *const monatPersonen[] = {"1001", "1002", "1003"};
    for (const char *p : monatPersonen)
        for (int tag = 2; tag <= 31; ++tag) {
            const QDate d(2026, 3, tag);
            if (d.dayOfWeek() > 5)
                continue;
            const bool fehlt = QLatin1String(p) == QLatin1String("1002") && tag == 10;
            const double ist = fehlt ? 420 : (QLatin1String(p) == QLatin1String("1003") ? 510 : 480);
            for (const auto &[konto, wert] : std::initializer_list<std::pair<const char *, double>>{
                     {"1200", 480}, {"0100", ist}, {"SALDO", ist - 480}, {"0301", fehlt ? 60 : 0}})
                if (wert != 0)
                    monat.append(werte({{"pers_nr", QString::fromLatin1(p)}, {"datum", d},
                                        {"zkto_nr", QString::fromLatin1(konto)}, {"wert", wert}, {"status", 1}}));
        }
    // the persons are the staff rows above
    const bool monatAngelegt =
        zeilenAnlegen(**sitzung, QStringLiteral("zeitwert"), monat)
        && (*sitzung)
               ->execute(vz::db::Query(QStringLiteral("UPDATE {info} SET \"pvondat\" = ?, \"pbisdat\" = ?, \"bvondatum\" = ?"),
                                       {QDate(2026, 3, 1), QDate(2026, 3, 31), QDate(2026, 3, 1)}))
               .ok();
    if (!monatAngelegt)
        return 1;

    // the settings of a logged-in user with every right
    projektumgebung env;
    setProjektUmgebung(&env);
    env.set(QStringLiteral("setpath"), ordner + QLatin1Char('/'));
    env.set(QStringLiteral("user_nr"), QStringLiteral("ADMIN"));
    env.set(QStringLiteral("keinpasswort"), QStringLiteral("1"));
    env.set(QStringLiteral("resize"), QStringLiteral("0"));
    env.set(QStringLiteral("modusändernneu"), QStringLiteral("1"));
    env.set(QStringLiteral("webauftrag"), QStringLiteral("0"));
    vz::db::setDataSearchPath({ordner});
    const std::shared_ptr<vz::db::Database> datenbank = datenordner->databasePtr();
    vz::db::setDatabaseOpener([datenbank](const QString &, const QString &) -> vz::db::Result<std::shared_ptr<vz::db::Database>> {
        return datenbank;
    });
    glSetAktuelleDatenbankPfad(&vz::db::currentDataFolder);
    frmbasisform::setMaskenPause(0);
    vz::ui::ScriptedInteraction boxen;
    boxen.install();
    vz::ui::RecordingTransientText hinweise;
    hinweise.install();
    Aufnahme aufnahme;
    vz::ui::setFormRunner(&aufnahme);

    bool ok = true;
    {
        hauptfenster fenster;
        fenster.setUeberschrift(QStringLiteral("KORVA Vazido Bauhof Musterstadt"));
        application app(&fenster);
        fenster.resize(900, 240);
        fenster.show();

        {
            Auftragsfilter filter;
            ok = zeigen(filter) && ok;
            filter.getOrgForm->cursorfuellen();
            filter.getOrgForm->setWahl(QStringLiteral("Einzeln"));
            ok = speichern(filter, datei("auftragsfilter.png")) && ok;
            filter.Verlassen();
        }
        {
            startieinh karte;
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("startieinh.png")) && ok;
            ok = speichern(fenster, datei("hauptfenster_karte.png")) && ok;
            if (QMenu *menue = vz::kl::datenbankPad().popup()) {
                menue->adjustSize();
                ok = speichern(*menue, datei("menue_datenbank.png")) && ok;
            } else {
                fehler() << "Das Menü \"Datenbank\" fehlt.\n";
                ok = false;
            }
            karte.Neu();
            ok = speichern(karte, datei("startieinh_neu.png")) && ok;
            karte.Verwerfen();
            karte.Verlassen();
        }
        {
            storts uebersicht;
            ok = zeigen(uebersicht) && ok;
            ok = speichern(uebersicht, datei("storts.png")) && ok;
            uebersicht.oleListbox->setListIndex(1);
            emit uebersicht.oleListbox->Click();
            aufnahme.datei = datei("stortsbe.png");
            uebersicht.Bearbeiten();
            aufnahme.datei = datei("stortsbe_neu.png");
            uebersicht.Neu();
            uebersicht.Verlassen();
        }
        {
            stamm::liste kunden(stamm::kunden());
            ok = zeigen(kunden) && ok;
            kunden.chkDeaktiv->setChecked(true);
            warten();
            ok = speichern(kunden, datei("stkundue.png")) && ok;
            kunden.oleListbox->setListIndex(0);
            emit kunden.oleListbox->Click();
            aufnahme.datei = datei("stkunduebe.png");
            kunden.Bearbeiten();
            kunden.Verlassen();
        }
        {
            Objektmaske maske;
            ok = zeigen(maske) && ok;
            maske.objekt->textfeld()->QLineEdit::setText(QStringLiteral("SP-12"));
            if (!maske.objekt->klicken(1)) {
                fehler() << "Das Objekt SP-12 wurde nicht gefunden.\n";
                ok = false;
            }
            ok = speichern(maske, datei("suchenobje.png")) && ok;
            maske.done(0);
        }
        {
            auftragAuswahlAnmelden();
            env.set(QStringLiteral("user_firm_nr"), QStringLiteral("*"));
            aufnahme.datei = datei("toauftawneu.png");
            ok = vz::kl::oeffneForm(QStringLiteral("toauftawneu"), {1, QStringLiteral("*"), QString(), QString(), false})
                && ok;
            aufnahme.datei = datei("toeaufaw.png");
            ok = vz::kl::oeffneFormWert(QStringLiteral("toeaufaw"), {QDate(2026, 6, 4)}).has_value() && ok;
        }
        {
            env.set(QStringLiteral("toawkey"), QStringLiteral("F"));
            stkarbue katalog;
            ok = zeigen(katalog) && ok;
            ok = speichern(katalog, datei("stkarbue.png")) && ok;
            katalog.Verlassen();
        }
        {
            env.set(QStringLiteral("toawkey"), QStringLiteral("V"));
            stkarbue katalog;
            ok = zeigen(katalog) && ok;
            ok = speichern(katalog, datei("stkarbue_lv.png")) && ok;
            aufnahme.datei = datei("stkarbuebe.png");
            katalog.Bearbeiten();
            katalog.Verlassen();
        }
        {
            ststat stati;
            ok = zeigen(stati) && ok;
            ok = speichern(stati, datei("ststat.png")) && ok;
            stati.Verlassen();
        }
        {
            stztag karte;
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("stztag.png")) && ok;
            karte.Pageframe1->setCurrentIndex(1);
            ok = speichern(karte, datei("stztag_regeln.png")) && ok;
            karte.Verlassen();
        }
        {
            stzktosumm karte;
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("stzktosumm.png")) && ok;
            karte.Verlassen();
        }
        {
            env.set(QStringLiteral("User_Firm_nr"), QStringLiteral("*"));
            vepeab uebersicht;
            ok = zeigen(uebersicht) && ok;
            ok = speichern(uebersicht, datei("vepeab.png")) && ok;
            uebersicht.lstPersonen->setListIndex(1);
            uebersicht.lstPersonen->Click();
            uebersicht.Pageframe1->setCurrentWidget(uebersicht.Page2);
            ok = speichern(uebersicht, datei("vepeab_einzel.png")) && ok;
            uebersicht.Verlassen();
        }
        {
            const QDate tag(2026, 3, 16);
            ok = zeilenAnlegen(**sitzung, QStringLiteral("zeitstem"),
                               {werte({{"pers_nr", QStringLiteral("1001")}, {"datum", tag}, {"taste", 1}, {"lfd_nr", 1},
                                       {"uhrorg", QStringLiteral("07:00")}, {"uhrist", QStringLiteral("07:00")}, {"status", 0},
                                       {"terminal", QStringLiteral("T1")}}),
                                werte({{"pers_nr", QStringLiteral("1001")}, {"datum", tag}, {"taste", 2}, {"lfd_nr", 2},
                                       {"uhrorg", QStringLiteral("15:30")}, {"uhrist", QStringLiteral("15:30")}, {"status", 1}})})
                 && ok;
            for (const auto &[zess, name] : {std::pair{"99", "vepersta.png"}, std::pair{"0", "vepersta_ohneuhr.png"}}) {
                env.set(QStringLiteral("zess"), QString::fromLatin1(zess));
                vepersta tagesbuch(QStringLiteral("1001"), tag);
                ok = zeigen(tagesbuch) && ok;
                ok = speichern(tagesbuch, datei(name)) && ok;
                tagesbuch.Verlassen();
            }
            env.set(QStringLiteral("zess"), QStringLiteral("0"));
        }
        {
            env.set(QStringLiteral("user_firm_nr"), QStringLiteral("*"));
            env.set(QStringLiteral("aktujahr"), QDate(vz::Clock::today().year(), 12, 31));
            vepersue uebersicht;
            ok = zeigen(uebersicht) && ok;
            ok = speichern(uebersicht, datei("vepersue.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(1);
            ok = speichern(uebersicht, datei("vepersue_planung.png")) && ok;
            uebersicht.Verlassen();
        }
        {
            // the leave entitlements of this year: one person with a carry-over and a reduction
            const int jahr = vz::Clock::today().year();
            ok = zeilenAnlegen(**sitzung, QStringLiteral("purl"),
                               {werte({{"pers_nr", QStringLiteral("1001")}, {"jahr", jahr}, {"ansp_u1", 30},
                                       {"ansp_u2", 2}, {"ansp_vj1", 6.5}, {"minus_u1", 2}})})
                 && ok;
            env.set(QStringLiteral("user_firm_nr"), QStringLiteral("*"));
            vevurl urlaub;
            ok = zeigen(urlaub) && ok;
            ok = speichern(urlaub, datei("vevurl.png")) && ok;
            urlaub.Verlassen();
        }
        {
            // the on-call calendar on a planned year: two weeks of evening duty with a weekend between them and
            // a kind without colour; the rows go again afterwards, so the forms after it show what they did
            ok = zeilenAnlegen(**sitzung, QStringLiteral("rtag"),
                               {werte({{"rtag_nr", QStringLiteral("RB1")}, {"bez", QStringLiteral("Bereitschaft Abend")},
                                       {"color", QStringLiteral("255,128,0")}}),
                                werte({{"rtag_nr", QStringLiteral("RB2")}, {"bez", QStringLiteral("Wochenende")}})})
                 && ok;
            QList<vz::db::RowValues> plaene;
            for (QDate d(2026, 3, 16); d <= QDate(2026, 3, 29); d = d.addDays(1))
                plaene.append(werte({{"pers_nr", QStringLiteral("1001")}, {"datum", d},
                                     {"zson_nr3", d.dayOfWeek() >= Qt::Saturday ? QStringLiteral("RB2") : QStringLiteral("RB1")}}));
            for (QDate d(2026, 6, 8); d <= QDate(2026, 6, 12); d = d.addDays(1))
                plaene.append(werte({{"pers_nr", QStringLiteral("1001")}, {"datum", d}, {"zson_nr3", QStringLiteral("RB1")}}));
            ok = zeilenAnlegen(**sitzung, QStringLiteral("zpla"), plaene) && ok;
            {
                Planungrufbereitschaft rufbereitschaft(JahresplanungAufruf::aus({QStringLiteral("1001"), true, QDate(2026, 3, 16)}));
                ok = zeigen(rufbereitschaft) && ok;
                ok = speichern(rufbereitschaft, datei("bermpers.png")) && ok;
                rufbereitschaft.Verlassen();
            }
            ok = (*sitzung)->execute(vz::db::Query(QStringLiteral("DELETE FROM {zpla} WHERE \"pers_nr\" = '1001'"))).ok() && ok;
            ok = (*sitzung)->execute(vz::db::Query(QStringLiteral("DELETE FROM {rtag}"))).ok() && ok;
        }
        {
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            env.set(QStringLiteral("toawkey"), QStringLiteral("1002"));
            stpers karte;
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("stpers.png")) && ok;
            karte.pageframe()->setCurrentIndex(1);
            ok = speichern(karte, datei("stpers_weiteres.png")) && ok;
            karte.pageframe()->setCurrentIndex(2);
            ok = speichern(karte, datei("stpers_zeitmodelle.png")) && ok;
            karte.Verlassen();
        }
        {
            // the vehicle card on a vehicle with billing kinds and today's rates
            ok = zeilenAnlegen(**sitzung, QStringLiteral("fmgp"),
                               {werte({{"satzart", QStringLiteral("F")}, {"fmgp_nr", QStringLiteral("LKW")},
                                       {"bez", QStringLiteral("Lastkraftwagen")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("fuma"),
                                  {werte({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("MZ-BH 112")},
                                          {"bez1", QStringLiteral("Kipper 3-Seiten")},
                                          {"bez2", QStringLiteral("Allrad, Winterdienst")},
                                          {"firm_nr", QStringLiteral("BH")}, {"fmgp_nr", QStringLiteral("LKW")},
                                          {"verart1_in", 2}, {"verart1_ex", 4}, {"verart2_in", 3},
                                          {"verart2_ex", 1}, {"anztage", 220}, {"stdtag", 8.5},
                                          {"kost_nr", QStringLiteral("4711")},
                                          {"bem", QStringLiteral("Streuer und Schild im Winter")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("fumavesa"),
                                  {werte({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("MZ-BH 112")},
                                          {"giltab", QDate(2020, 1, 1)}, {"estd1_in", 48.5}, {"estd1_ex", 62},
                                          {"ebstd1_ex", 71.2}, {"ekm2_in", 1.35}, {"epausch2_ex", 95},
                                          {"ebereit_in", 12.5}, {"ebereit_ex", 15}})})
                 && ok;
            vz::kl::SatzartSetzen art(cFumaSatzart, QStringLiteral("F"));
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            env.set(QStringLiteral("toawkey"), QStringLiteral("MZ-BH 112"));
            stfuma karte;
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("stfuma.png")) && ok;
            karte.Pageframe1->setCurrentIndex(1);
            ok = speichern(karte, datei("stfuma_sonstiges.png")) && ok;
            karte.Pageframe1->setCurrentIndex(2);
            ok = speichern(karte, datei("stfuma_bild.png")) && ok;
            karte.Verlassen();
            env.set(QStringLiteral("stammdatenmodus"), QString());
            env.set(QStringLiteral("toawkey"), QString());
        }
        {
            // the vehicle overview over the card's vehicle, a second one and a sold one
            const QDate heute = vz::Clock::today();
            const auto termin = [](const char *nr, const QDate &d, const char *von, const char *wart, const QDate &ok) {
                return werte({{"satzart", QStringLiteral("F")}, {"fuma_nr", QString::fromLatin1(nr)}, {"datum", d},
                              {"vonuhr", QString::fromLatin1(von)}, {"wart_nr", QString::fromLatin1(wart)},
                              {"okdat", ok}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("fuma"),
                               {werte({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("MZ-BH 205")},
                                       {"bez1", QStringLiteral("Pritschenwagen")}, {"bez2", QStringLiteral("Doppelkabine")},
                                       {"firm_nr", QStringLiteral("BH")}}),
                                werte({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("MZ-BH 17")},
                                       {"bez1", QStringLiteral("Kehrmaschine alt")}, {"firm_nr", QStringLiteral("BH")},
                                       {"vkdat", heute.addDays(-40)}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("fumavesa"),
                                  {werte({{"satzart", QStringLiteral("F")}, {"fuma_nr", QStringLiteral("MZ-BH 205")},
                                          {"giltab", QDate(2020, 1, 1)}, {"estd1_in", 28}, {"ekm1_in", 0.45},
                                          {"epausch1_ex", 150}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("wart"),
                                  {werte({{"wart_nr", QStringLiteral("TUEV")}, {"bez", QStringLiteral("Hauptuntersuchung")},
                                          {"color", QStringLiteral("0,160,80")}, {"wdh", 12}}),
                                   werte({{"wart_nr", QStringLiteral("OEL")}, {"bez", QStringLiteral("Ölwechsel")},
                                          {"color", QStringLiteral("60,120,220")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("fumawart"),
                                  {termin("MZ-BH 112", heute.addDays(-9), "08:00", "OEL", heute.addDays(-9)),
                                   termin("MZ-BH 112", heute.addDays(12), "10:00", "TUEV", {}),
                                   termin("MZ-BH 205", heute.addDays(-3), "  :  ", "OEL", {}),
                                   termin("MZ-BH 205", heute.addDays(20), "07:30", "XX", {})})
                 && ok;
            env.set(QStringLiteral("user_firm_nr"), QStringLiteral("*"));
            env.set(QStringLiteral("aktujahr"), QDate(heute.year(), 12, 31));
            vz::kl::SatzartSetzen art(cFumaSatzart, QStringLiteral("F"));
            vefumaue uebersicht;
            ok = zeigen(uebersicht) && ok;
            uebersicht.getctrlVerkauft->setChecked(true);
            uebersicht.listboxfuellen();
            ok = speichern(uebersicht, datei("vefumaue.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(1);
            ok = speichern(uebersicht, datei("vefumaue_wartung.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(0);
            uebersicht.Verlassen();
        }
        {
            // the stock-document overview: two suppliers' delivery notes and a cancelled pair
            const QDate heute = vz::Clock::today();
            const auto beleg = [&](qint64 nr, const char *lief, const char *lsnr, const char *rgnr, double brutto,
                                   qint64 stornonr, bool storno) {
                return werte({{"liefkopf_nr", nr}, {"art", 1}, {"lief_nr", QString::fromLatin1(lief)},
                              {"lsnr", QString::fromLatin1(lsnr)}, {"lsdatum", heute.addDays(-12)},
                              {"rgnr", QString::fromLatin1(rgnr)},
                              {"rgdatum", *rgnr ? QVariant(heute.addDays(-5)) : QVariant()},
                              {"buchdatum", heute.addDays(-10)}, {"egesamtbg", brutto}, {"stornonr", stornonr},
                              {"storno", storno}});
            };
            const qint64 j = qint64(heute.year()) * 1000000;
            ok = zeilenAnlegen(**sitzung, QStringLiteral("lief"),
                               {werte({{"lief_nr", QStringLiteral("L100")}, {"name1", QStringLiteral("Baustoffe")},
                                       {"name2", QStringLiteral("Krämer GmbH")}}),
                                werte({{"lief_nr", QStringLiteral("L200")}, {"name1", QStringLiteral("Schrauben Ulm")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("liefkopf"),
                                  {beleg(j + 2, "L100", "LS-4711", "RE-2001", 1190.00, 0, false),
                                   beleg(j + 3, "L200", "8812", "", 84.50, 0, false),
                                   beleg(j + 4, "L100", "LS-4720", "RE-2010", 310.25, j + 5, false),
                                   beleg(j + 5, "L100", "LS-4720", "RE-2010", -310.25, j + 4, true)})
                 && ok;
            env.set(QStringLiteral("aktujahr"), QDate(heute.year(), 12, 31));
            veartilireue uebersicht;
            ok = zeigen(uebersicht) && ok;
            uebersicht.getchkStorno->setWert(true);
            uebersicht.getOrgForm->cursorfuellen();
            ok = speichern(uebersicht, datei("veartilireue.png")) && ok;
            uebersicht.Verlassen();
        }
        {
            // the purchase-order list over the suppliers of the stock-document overview
            const QDate heute = vz::Clock::today();
            const auto bestellung = [&](int nr, const char *lief, const char *bsnr, int tage, double gesamt) {
                return werte({{"best_nr", nr}, {"lief_nr", QString::fromLatin1(lief)}, {"bsnr", QString::fromLatin1(bsnr)},
                              {"datum", heute.addDays(-tage)}, {"egesamtbg", gesamt}, {"status", 1}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("bestkopf"),
                               {bestellung(1, "L100", "BS-2026-01", 20, 2380.00), bestellung(2, "L200", "BS-2026-02", 9, 119.00),
                                bestellung(3, "L100", "BS-2026-03", 2, 47.60)})
                 && ok;
            stbestue liste;
            ok = zeigen(liste) && ok;
            ok = speichern(liste, datei("stbestue.png")) && ok;
            liste.Verlassen();
        }
        {
            // the incoming-invoice list over invoices of the stock-document overview's suppliers
            const QDate heute = vz::Clock::today();
            const QString split = vz::buch::splitschluessel(QStringLiteral("L200"), QStringLiteral("SR-77"), heute.addDays(-3));
            const auto rechnung = [&](const char *auft, int disp, const char *lief, const char *rgnr, double netto,
                                      double gesamt, int pos) {
                return werte({{"auft_nr", QString::fromLatin1(auft)}, {"disp_nr", disp}, {"lief_nr", QString::fromLatin1(lief)},
                              {"rgnr", QString::fromLatin1(rgnr)}, {"rgdat", heute.addDays(-3)},
                              {"faelligdat", heute.addDays(11)}, {"dispdat", heute.addDays(-2)}, {"ergbetrag", netto},
                              {"ustproz", 19}, {"skontoproz", 2}, {"ebrgbetrag", gesamt},
                              {"splittkey", pos > 0 ? vz::buch::splitpositionsschluessel(split, pos) : QString()},
                              {"stap_nr", disp == 3 ? QStringLiteral("12") : QString()}});
            };
            const auto disposition = [&](const char *auft, int disp, const char *text, qint64 rgnr) {
                return werte({{"auft_nr", QString::fromLatin1(auft)}, {"disp_nr", disp}, {"uhst_nr", QStringLiteral("1.6300.5200")},
                              {"text", QString::fromUtf8(text)}, {"rgnr", rgnr}, {"dispdat", heute.addDays(-2)}, {"auftstatus", 5}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftdisp"),
                               {disposition("R-2026-01", 1, "Kies 0/32 für Wegebau", 0),
                                disposition("R-2026-02", 2, "Reparatur Kehrmaschine", 20260045),
                                disposition("R-2026-03", 3, "Streusalz", 0),
                                disposition("R-2026-04", 1, "Splittrechnung Leuchtmittel", 0),
                                disposition("R-2026-05", 1, "Splittrechnung Leuchtmittel", 0)})
                 && zeilenAnlegen(**sitzung, QStringLiteral("auftrech"),
                                  {rechnung("R-2026-01", 1, "L100", "RE-2001", 1000.00, 1166.20, 0),
                                   rechnung("R-2026-02", 2, "L200", "8812-K", 250.00, 291.55, 0),
                                   rechnung("R-2026-03", 3, "L100", "RE-2010", 84.00, 97.96, 0),
                                   rechnung("R-2026-04", 1, "L200", "SR-77", 120.00, 139.94, 1),
                                   rechnung("R-2026-05", 1, "L200", "SR-77", 80.00, 93.30, 2)})
                 && ok;
            veauftrechue liste;
            ok = zeigen(liste) && ok;
            ok = speichern(liste, datei("veauftrechue.png")) && ok;
            liste.Verlassen();
        }
        {
            // the order overview over the orders of the database
            env.set(QStringLiteral("user_firm_nr"), QStringLiteral("*"));
            veauftue uebersicht;
            ok = zeigen(uebersicht) && ok;
            uebersicht.betraegeeinausblenden(0);
            ok = speichern(uebersicht, datei("veauftue.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(1);
            ok = speichern(uebersicht, datei("veauftue_leistungen.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(0);
            uebersicht.Verlassen();
        }
        {
            // the quick order entry over a caller's working cursors
            QObject aufrufer;
            aufrufer.setProperty("cZpau_nr1", QString());
            aufrufer.setProperty("cZpau_nr2", QString());
            aufrufer.setProperty("nPlan_nr", 0);
            // the caller's tables, closed again after the dialog so that the
            // later forms can open and seed them
            QStringList geoeffnet{QStringLiteral("curTempAuft"), QStringLiteral("curTempTePers"),
                                  QStringLiteral("curTempZeitwert")};
            const bool kopf = (*sitzung)
                                  ->use(QStringLiteral("auftkopf"), QStringLiteral("auftkopf"),
                                        vz::db::CursorOptions::ordered(QStringLiteral("auftkopf_1"),
                                                                       vz::db::Buffering::Table))
                                  .ok();
            if (kopf)
                geoeffnet.append(QStringLiteral("auftkopf"));
            ok = kopf && bezeauftArbeitscursorAnlegen(**sitzung) && ok;
            // the tables of the dialog's lookups
            for (const auto &[tabelle, alias] : {std::pair{"obje", "obje"}, std::pair{"kost", "kost"},
                                                 std::pair{"karb", "karb"}, std::pair{"strasse", "stra"},
                                                 std::pair{"ortsteil", "orts"}, std::pair{"aart", "aart"},
                                                 std::pair{"zkto", "zkto"}}) {
                const bool offen = (*sitzung)->use(QString::fromLatin1(tabelle), QString::fromLatin1(alias)).ok();
                if (offen)
                    geoeffnet.append(QString::fromLatin1(alias));
                ok = offen && ok;
            }
            if (auto *zeile = (*sitzung)->cursor(QStringLiteral("curTempAuft"))) {
                ok = zeile->append(werte({{"auft_nr", QStringLiteral("2026-0001")}, {"status", 4}, {"dispstatus", 1},
                                          {"datum", QDate(2026, 6, 12)}, {"disp_nr", 1},
                                          {"von", QStringLiteral("07:00")}, {"bis", QStringLiteral("15:30")},
                                          {"anzstd", 8.0}, {"daart_nr", QStringLiteral("110")},
                                          {"dobje_nr", QStringLiteral("SP-12")}, {"dstra_nr", QStringLiteral("HS")},
                                          {"dorts_nr", 30}, {"dkost_nr", QStringLiteral("4711")},
                                          {"text1", QStringLiteral("Rasen am Kai mähen")},
                                          {"einsatzort", QStringLiteral("Spielplatz am Kai")},
                                          {"zkto_nr1", QStringLiteral("NACHT")}, {"zs1", 2.0},
                                          {"dfirm_nr", QStringLiteral("BH")}, {"abam_nr", QStringLiteral("66")},
                                          {"uhst_nr", QStringLiteral("5800.5100")}, {"rgart", QStringLiteral("E")},
                                          {"wiesatz", 1}, {"user_name", QStringLiteral("Abel, Anna")}}))
                         .ok()
                     && ok;
                EingabeAuftrag eingabe(&aufrufer, false, QDate(2026, 6, 12), false, false);
                ok = zeigen(eingabe) && ok;
                vz::kl::tastenpufferLeeren();
                ok = speichern(eingabe, datei("bezeauft.png")) && ok;
                eingabe.Verlassen();
            }
            for (const QString &alias : std::as_const(geoeffnet))
                (*sitzung)->close(alias);
        }
        {
            // the short planning of the order with its stored plan; the
            // tables it opens itself it closes again
            QObject oeffner;
            Plankosten kurz(&oeffner, QStringLiteral("2026-0001").leftJustified(20));
            ok = zeigen(kurz) && ok;
            vz::kl::tastenpufferLeeren();
            ok = speichern(kurz, datei("beplankost.png")) && ok;
            kurz.Verlassen();
            for (const char *alias : {"curTempPlan", "curArtikel", "curTätigkeiten"})
                (*sitzung)->close(QString::fromUtf8(alias));
        }
        {
            // the plan list of that order, its plan loaded into the mask
            veplan plaene(QStringLiteral("2026-0001").leftJustified(20), 1);
            ok = zeigen(plaene) && ok;
            vz::kl::tastenpufferLeeren();
            ok = speichern(plaene, datei("veplan.png")) && ok;
            plaene.Verlassen();
        }
        {
            // the plans of the order as the year calendar's table shows
            // them, over the calendar's tables
            const bool plan = (*sitzung)
                                  ->use(QStringLiteral("auftplan"), {},
                                        vz::db::CursorOptions::ordered(QStringLiteral("auftplan_1"),
                                                                       vz::db::Buffering::Table))
                                  .ok();
            const bool aart = (*sitzung)->use(QStringLiteral("aart")).ok();
            ok = plan && aart && ok;
            stplangrid tabelle({QStringLiteral("2026-0001")});
            ok = zeigen(tabelle) && ok;
            ok = speichern(tabelle, datei("stplangrid.png")) && ok;
            tabelle.Verlassen();
            for (const char *alias : {"auftplan", "aart"})
                (*sitzung)->close(QString::fromLatin1(alias));
            // the team lists and, in their session, the entries of the staff section
            stteliue listen;
            ok = zeigen(listen) && ok;
            ok = speichern(listen, datei("stteliue.png")) && ok;
            {
                veplanteli eintraege(1, QStringLiteral("KOLONNE1"));
                ok = zeigen(eintraege) && ok;
                ok = speichern(eintraege, datei("veplanteli.png")) && ok;
                eintraege.Verlassen();
            }
            listen.Verlassen();
        }
        {
            stgrup karte(QStringLiteral("T"));
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("stgrup.png")) && ok;
            karte.Verlassen();
        }
        {
            // the activity list of an order as its card opens it; the list
            // row is taken out again after the picture
            ok = zeilenAnlegen(**sitzung, QStringLiteral("grup"),
                               {werte({{"typ", QStringLiteral("T")}, {"grup_nr", QStringLiteral("2026-0001")},
                                       {"bez", QStringLiteral("Auftrag")},
                                       {"beweg", QStringLiteral("110       \r220       \r")}})})
                 && ok;
            QObject karte;
            beauftaart liste(&karte, QStringLiteral("2026-0001"));
            ok = zeigen(liste) && ok;
            ok = speichern(liste, datei("beauftaart.png")) && ok;
            liste.Verlassen();
            const auto weg = (*sitzung)->execute(vz::db::Query(
                QStringLiteral("DELETE FROM {grup} WHERE \"typ\" = ? AND \"grup_nr\" = ?"),
                {QStringLiteral("T"), QStringLiteral("2026-0001")}));
            ok = weg.ok() && ok;
        }
        {
            // the order cards on a single and an external order, and a new standing order
            auto auftrag = [](const char *nr, const char *anzeige, bool typ, const char *text) {
                return werte({{"auft_nr", QString::fromLatin1(nr)}, {"anzeige", QString::fromLatin1(anzeige)},
                              {"kz", false}, {"typ", typ}, {"rgart", QStringLiteral("E")}, {"status", 2},
                              {"wiesatz", typ ? 2 : 1}, {"datum", QDate(2026, 3, 2)}, {"buchjahr", 2026},
                              {"firm_nr", QStringLiteral("BH")}, {"ehst_nr", QStringLiteral("1.1000.1")},
                              {"abam_nr", QStringLiteral("66")}, {"uhst_nr", QStringLiteral("6300.5200")},
                              {"uhst_nrmat", QStringLiteral("6300.5200")}, {"kund_nr", QString()},
                              {"auft_text", QString::fromUtf8(text)}, {"text", QString::fromUtf8(text).left(50)},
                              {"akz", QStringLiteral("66-12/2026")}, {"ansprech", QStringLiteral("Frau Berger")},
                              {"einsatzort", QStringLiteral("Zufahrt über den Wirtschaftsweg")},
                              {"eilauftrag", true}, {"eilbem", QStringLiteral("vor dem Markt")},
                              {"fertigdat", QDate(2026, 3, 20)}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftkopf"),
                               {auftrag("26/0000104", "1", false, "Schlaglöcher Hauptstraße ausbessern\r\nbeide Fahrspuren"),
                                auftrag("26/0000310", "3", true, "Hecke am Vereinsheim schneiden")})
                 && zeilenAnlegen(**sitzung, QStringLiteral("auftkonr"),
                                  {werte({{"typ", QStringLiteral("D")}, {"auft_nr", QStringLiteral("26/0000200")},
                                          {"belegt", 0}, {"jahr", 2026}, {"katalog", QStringLiteral("STANDARD")}})})
                 && ok;
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            env.set(QStringLiteral("auft_nr"), QStringLiteral("26/0000104"));
            {
                auftragskarte karte(QStringLiteral("stdaauft"), Auftragskartenart::nachArt(QStringLiteral("E")), false,
                                    false);
                ok = zeigen(karte) && ok;
                ok = speichern(karte, datei("stdaauft.png")) && ok;
                karte.Pageframe1->setCurrentIndex(1);
                ok = speichern(karte, datei("stdaauft_sonstiges.png")) && ok;
                karte.Verlassen();
            }
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
            {
                auftragskarte karte(QStringLiteral("stdaauft"), Auftragskartenart::nachArt(QStringLiteral("D")), false,
                                    false);
                ok = zeigen(karte) && ok;
                ok = speichern(karte, datei("stdaauft_neu.png")) && ok;
                karte.Verwerfen();
                karte.Verlassen();
            }
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            env.set(QStringLiteral("auft_nr"), QStringLiteral("26/0000310"));
            {
                stexauft karte;
                ok = zeigen(karte) && ok;
                ok = speichern(karte, datei("stexauft.png")) && ok;
                karte.Verlassen();
            }
            env.set(QStringLiteral("stammdatenmodus"), QString());
            env.set(QStringLiteral("auft_nr"), QString());
        }
        {
            // the planning's order entry, a single and an external order, each on a number of its pool
            auto nummer = [](const char *typ, const char *nr) {
                return werte({{"typ", QString::fromLatin1(typ)}, {"auft_nr", QString::fromLatin1(nr)}, {"belegt", 0},
                              {"jahr", 2026}, {"katalog", QStringLiteral("STANDARD")}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftkonr"),
                               {nummer("E", "26/0000105"), nummer("X", "26/0000311")})
                 && ok;
            for (const char *art : {"E", "X"}) {
                stauftplan form(QString::fromLatin1(art));
                ok = zeigen(form) && ok;
                ok = speichern(form, datei(*art == 'E' ? "stauftplan.png" : "stauftplan_extern.png")) && ok;
                form.abbrechen();
            }
        }
        {
            // the daily surcharges of a person's day: a night surcharge of the day and a new euro surcharge
            ok = zeilenAnlegen(**sitzung, QStringLiteral("zkto"),
                               {werte({{"zkto_nr", QStringLiteral("ERSCHW")}, {"bez", QStringLiteral("Erschwerniszulage")},
                                       {"typ", 4}, {"format1", 4}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("zeitwert"),
                                  {werte({{"pers_nr", QStringLiteral("1001")}, {"datum", vz::Clock::today()},
                                          {"zkto_nr", QStringLiteral("NACHT")}, {"wert", 90}, {"status", 1},
                                          {"auft_nr", QString()}})})
                 && ok;
            beperszkto zuschlaege({QStringLiteral("1001"), vz::Clock::today(), QString(), 0, false, 38.5});
            ok = zeigen(zuschlaege) && ok;
            zuschlaege.getZkto_Nr[1]->setSchluessel(QStringLiteral("ERSCHW"));
            zuschlaege.getZkto_Nr[1]->Refresh();
            zuschlaege.kontoPruefen(1);
            zuschlaege.getZS[1]->setWert(12.5);
            ok = speichern(zuschlaege, datei("beperszkto.png")) && ok;
            zuschlaege.Verlassen();
            // the booking form on a disposition of the single order with a line of each kind
            const QDate tag(2026, 3, 4);
            const QString auftrag = QStringLiteral("26/0000104");
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftdisp"),
                               {werte({{"auft_nr", auftrag}, {"disp_nr", 1}, {"dispdat", tag}, {"auftstatus", 5},
                                       {"text", QStringLiteral("Schlaglöcher verfüllt")}, {"firm_nr", QStringLiteral("BH")},
                                       {"eperskostbg", 160.0}, {"efuhrkostbg", 97.0}, {"ematkostbg", 36.0}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("auftpers"),
                                  {werte({{"auft_nr", auftrag}, {"disp_nr", 1}, {"pers_nr", QStringLiteral("1002")},
                                          {"lfd_nr", 1}, {"dispdat", tag}, {"vonuhr", QStringLiteral("07:00")},
                                          {"bisuhr", QStringLiteral("11:00")}, {"anzstd", 4.0}, {"estdsatz", 40.0}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("auftfuma"),
                                  {werte({{"auft_nr", auftrag}, {"disp_nr", 1}, {"fuma_nr", QStringLiteral("MZ-BH 112")},
                                          {"satzart", QStringLiteral("F")}, {"lfd_nr", 1}, {"dispdat", tag},
                                          {"pauschal", 2}, {"anzstd", 2.0}, {"estdsatz", 48.5}, {"egesamtbg", 97.0}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("auftarti"),
                                  {werte({{"auft_nr", auftrag}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", tag},
                                          {"artiart", 1}, {"bez", QStringLiteral("Kaltasphalt")}, {"einheit", 1},
                                          {"kalkmenge", 3.0}, {"liefermenge", 3.0}, {"eeinzelpreis", 12.0}})})
                 && ok;
            vebuchAnmelden();
            vebuch form;
            ok = zeigen(form) && ok;
            ok = speichern(form, datei("vebuch.png")) && ok;
            form.Neu();
            ok = speichern(form, datei("vebuch_neu.png")) && ok;
            form.Verwerfen();
            form.Verlassen();
            // the staff booking form on the staff line of that disposition
            veauftpeAnmelden();
            {
                veauftpe pe;
                ok = zeigen(pe) && ok;
                ok = speichern(pe, datei("veauftpe.png")) && ok;
                pe.Neu();
                ok = speichern(pe, datei("veauftpe_neu.png")) && ok;
                pe.Verwerfen();
                pe.Verlassen();
            }
            // the vehicle booking form on the same disposition
            veauftfmAnmelden();
            {
                veauftfm fm({QStringLiteral("F")});
                ok = zeigen(fm) && ok;
                ok = speichern(fm, datei("veauftfm.png")) && ok;
                fm.Neu();
                ok = speichern(fm, datei("veauftfm_neu.png")) && ok;
                fm.Verwerfen();
                fm.Verlassen();
            }
            // the material booking form on the same disposition
            veauftarAnmelden();
            {
                veauftar ar;
                ok = zeigen(ar) && ok;
                ok = speichern(ar, datei("veauftar.png")) && ok;
                ar.Neu();
                ok = speichern(ar, datei("veauftar_neu.png")) && ok;
                ar.Verwerfen();
                ar.Verlassen();
            }
            // the rebooking form on the same disposition
            veauftumbuAnmelden();
            {
                veauftumbu um(auftrag, 1, false, {});
                ok = zeigen(um) && ok;
                ok = speichern(um, datei("veauftumbu.png")) && ok;
                um.Verlassen();
            }
            // the fixed-price form on a booking of a fixed-price order: a catalogue position with its
            // measurement formulas and another service
            const QString festpreis = QStringLiteral("26/0000300");
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftkopf"),
                               {werte({{"auft_nr", festpreis}, {"auft_text", QStringLiteral("Pflasterarbeiten Marktplatz")},
                                       {"wiesatz", 3}, {"status", 4}, {"rgart", QStringLiteral("E")},
                                       {"firm_nr", QStringLiteral("BH")}, {"uhst_nr", QStringLiteral("1.5800.5100")},
                                       {"aart_nr", QStringLiteral("220")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("karb"),
                                  {werte({{"karb_nr", QStringLiteral("LV-0815")}, {"lv", QStringLiteral("F")},
                                          {"bez", QStringLiteral("Pflaster aufnehmen und neu verlegen")},
                                          {"einheit", 5}, {"epreis", 38.5}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("auftdisp"),
                                  {werte({{"auft_nr", festpreis}, {"disp_nr", 1}, {"dispdat", tag}, {"auftstatus", 5},
                                          {"aart_nr", QStringLiteral("220")}, {"text", QStringLiteral("Marktplatz Nordseite")},
                                          {"firm_nr", QStringLiteral("BH")}, {"uhst_nr", QStringLiteral("1.5800.5100")},
                                          {"efeskostbg", 569.8}})})
                 && zeilenAnlegen(
                        **sitzung, QStringLiteral("auftarti"),
                        {werte({{"auft_nr", festpreis}, {"disp_nr", 1}, {"lfd_nr", 1}, {"dispdat", tag}, {"artiart", 4},
                                {"arti_nr", QStringLiteral("LV-0815")}, {"pos", QStringLiteral("LV-0815")},
                                {"bez", QStringLiteral("Pflaster aufnehmen und neu verlegen")}, {"einheit", 5},
                                {"liefermenge", 12.4}, {"eeinzelpreis", 38.5},
                                {"aufmass", QStringLiteral("2,5*3,2\r\n4,4")}}),
                         werte({{"auft_nr", festpreis}, {"disp_nr", 1}, {"lfd_nr", 2}, {"dispdat", tag}, {"artiart", 4},
                                {"pos", QStringLiteral("S1")}, {"bez", QStringLiteral("Absperrung gestellt")},
                                {"einheit", 1}, {"liefermenge", 1.0}, {"eeinzelpreis", 92.4}})})
                 && ok;
            veauftlvAnmelden();
            {
                veauftlv lv({festpreis, 1});
                ok = zeigen(lv) && ok;
                lv.zeileOeffnen(0);
                ok = speichern(lv, datei("veauftlv.png")) && ok;
                lv.Verlassen();
            }
            {
                veauftlv lv;
                ok = zeigen(lv) && ok;
                lv.Neu();
                ok = speichern(lv, datei("veauftlv_neu.png")) && ok;
                lv.Verwerfen();
                lv.Verlassen();
            }
            // the one-order overview on that order (its order and bookings pages), the service detail of the
            // disposition
            {
                veauftueau au(auftrag, 1);
                ok = zeigen(au) && ok;
                ok = speichern(au, datei("veauftueau.png")) && ok;
                au.Pageframe1->setCurrentIndex(1);
                ok = speichern(au, datei("veauftueau_leistungen.png")) && ok;
                au.Verlassen();
                veauftuedi di(auftrag, 1, true);
                ok = zeigen(di) && ok;
                ok = speichern(di, datei("veauftuedi.png")) && ok;
                di.Verlassen();
            }
        }
        {
            // the person day overview and its split dialog in a caller's session: the day of the staff day book
            const QDate tag(2026, 3, 16);
            vz::db::Session &s = **sitzung;
            vz::db::CurrentSessionScope aktuell(*sitzung);
            ok = zeilenAnlegen(s, QStringLiteral("zeitwert"),
                               {werte({{"pers_nr", QStringLiteral("1001")}, {"datum", tag},
                                       {"zkto_nr", QStringLiteral("NACHT")}, {"wert", 150}, {"status", 1},
                                       {"auft_nr", QString()}})})
                 && ptTabellenOeffnen(s)
                 && s.use(QStringLiteral("info"), QStringLiteral("info"),
                          vz::db::CursorOptions::ordered(QString(), vz::db::Buffering::Table))
                        .ok()
                 && s.use(QStringLiteral("auftpers"), QStringLiteral("auftpers"),
                          vz::db::CursorOptions::ordered(QStringLiteral("auftpers_2")))
                        .ok()
                 && s.createCursor(QStringLiteral("curtempauftpers"), QStringLiteral("pers_nr C (10),ztag_nr C (10)")).ok()
                 && ok;
            {
                betapers uebersicht(tag, true, 1, {QVariantList{QStringLiteral("Muster, Max"), {}, {}, {}, {}, {}, {},
                                                                 QStringLiteral("1001")}});
                ok = zeigen(uebersicht) && ok;
                ok = speichern(uebersicht, datei("betapers.png")) && ok;
                uebersicht.Verlassen();
            }
            {
                betaspli aufteilung(tag, QStringLiteral("1001"), true, false);
                ok = zeigen(aufteilung) && ok;
                aufteilung.setKonto(0, QStringLiteral("NACHT"));
                aufteilung.setWert(0, 1.5);
                ok = speichern(aufteilung, datei("betaspli.png")) && ok;
                aufteilung.Verlassen();
            }
            for (const char *alias : {"curtempauftpers", "curtempAuftTagPers", "curtempZeitwertTagPers", "auftpers", "info",
                                      "zeitwert", "zeit", "zeitstem", "zpla", "pers", "mtPers", "zkto"})
                s.close(QString::fromLatin1(alias));
        }
        {
            // the tour booking on a tour of two lines around a break, laid out for two persons and a vehicle
            const QString auftrag = QStringLiteral("26/0000104");
            ok = zeilenAnlegen(**sitzung, QStringLiteral("tourkopf"),
                               {werte({{"tour_nr", QStringLiteral("T-NORD")}, {"bez", QStringLiteral("Nordstadt")},
                                       {"art", QStringLiteral("Z")}, {"von", QStringLiteral("07:00")},
                                       {"bis", QStringLiteral("10:15")}, {"pau1von", QStringLiteral("09:00")},
                                       {"pau1bis", QStringLiteral("09:15")}, {"dauer", 195}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("tourplan"),
                                  {werte({{"tour_nr", QStringLiteral("T-NORD")}, {"bez", QStringLiteral("Papierkörbe Markt")},
                                          {"auft_nr", auftrag}, {"von", QStringLiteral("07:00")}, {"dauer", 120}}),
                                   werte({{"tour_nr", QStringLiteral("T-NORD")}, {"bez", QStringLiteral("Gehwege Bahnhof")},
                                          {"auft_nr", auftrag}, {"von", QStringLiteral("09:00")}, {"dauer", 60}})})
                 && ok;
            vetourbuchAnmelden();
            vetourbuch form;
            ok = zeigen(form) && ok;
            form.getTour->setSchluessel(QStringLiteral("T-NORD").leftJustified(10));
            form.getTour->setText(QStringLiteral("T-NORD"));
            form.getTour->klicken(1);
            for (const char *p : {"1001", "1002"})
                ok = form.tour().personHinzufuegen(QString::fromLatin1(p)).ok() && ok;
            ok = form.tour().fahrzeugHinzufuegen(QStringLiteral("F"), QStringLiteral("MZ-BH 112")).ok() && ok;
            form.getDatum->setDatum(vz::Clock::today());
            form.datumVerlassen();
            form.maskeendis();
            ok = speichern(form, datei("vetourbuch.png")) && ok;
            form.Verlassen();
        }
        {
            // the quick entry of the person of that disposition's staff line in layouts 1, 2, 8 and 99, and the
            // line loaded for change in the full layout
            schnellerfassungAnmelden();
            env.set(QStringLiteral("BuchungsPeriode"), QDate(2026, 3, 1));
            // the form shown on the person's bookings, grabbed, then what `danach` does, and left
            const auto aufPerson = [&](schnellerfassung &form, const char *name, const std::function<void()> &danach) {
                ok = zeigen(form) && ok;
                form.getPerson->setText(QStringLiteral("1002"));
                form.personSetzen(QStringLiteral("1002"));
                warten();
                ok = speichern(form, datei(name)) && ok;
                if (danach)
                    danach();
                form.Verwerfen();
                form.Verlassen();
            };
            for (const char *maske : {"1", "2", "8", "99"}) {
                env.set(QStringLiteral("VEAUFTFFMaske"), QString::fromLatin1(maske));
                schnellerfassung form;
                aufPerson(form, ("veauftff_" + std::string(maske) + ".png").c_str(), [&] {
                    if (QLatin1String(maske) == QLatin1String("8") && form.oleListbox->ListCount() > 0) {
                        form.oleListbox->setListIndex(form.oleListbox->ListCount() - 1);
                        form.MaskeFuellen();
                        warten();
                        ok = speichern(form, datei("veauftff_aendern.png")) && ok;
                    }
                });
            }
            {
                // the full layout opened on a small screen (the main window filling it): fitted into it, the
                // sizer scaling it
                env.set(QStringLiteral("VEAUFTFFMaske"), QStringLiteral("8"));
                env.set(QStringLiteral("resize"), QStringLiteral("1"));
                const vz::ui::BildschirmflaecheSetzen klein(QRect(0, 0, 1024, 600));
                fenster.resize(1024, 600);
                schnellerfassung form;
                aufPerson(form, "veauftff_klein.png", {});
                env.set(QStringLiteral("resize"), QStringLiteral("0"));
                fenster.resize(900, 240);
            }
            env.set(QStringLiteral("VEAUFTFFMaske"), QString());
            // the older single-entry form in its designed arrangement
            schnellerfassung einzel(veauftmobOptionen());
            aufPerson(einzel, "veauftmob.png", {});
        }
        {
            // the plan print as the report catalogue opens it for its job sheet
            Berichtsformaufruf aufruf;
            aufruf.berichte = QStringLiteral("std_auftplan");
            awauftplan druck(aufruf);
            ok = zeigen(druck) && ok;
            ok = speichern(druck, datei("awauftplan.png")) && ok;
            druck.Verlassen();
            // the time-model calendar of a person whose year was planned with a two-week shift model
            const int jahr = vz::Clock::today().year();
            QList<vz::db::RowValues> zyklus;
            for (int t = 1; t <= 14; ++t)
                zyklus.append(werte({{"zmod_nr", QStringLiteral("SCHICHT")}, {"lfd_nr", t},
                                     {"ztag_nr", (t - 1) % 7 >= 5 ? QStringLiteral("FREI")
                                                 : t <= 7     ? QStringLiteral("FRUEH")
                                                              : QStringLiteral("SPAET")}}));
            ok = zeilenAnlegen(**sitzung, QStringLiteral("ztag"),
                               {werte({{"ztag_nr", QStringLiteral("FRUEH")}, {"bez", QStringLiteral("Frühschicht")},
                                       {"vonsoll1", QStringLiteral("06:00")}, {"bissoll1", QStringLiteral("14:00")},
                                       {"sollzeit1", 450}, {"color", QStringLiteral("120,200,255")}}),
                                werte({{"ztag_nr", QStringLiteral("SPAET")}, {"bez", QStringLiteral("Spätschicht")},
                                       {"vonsoll1", QStringLiteral("14:00")}, {"bissoll1", QStringLiteral("22:00")},
                                       {"sollzeit1", 450}, {"color", QStringLiteral("255,170,90")}}),
                                werte({{"ztag_nr", QStringLiteral("FREI")}, {"bez", QStringLiteral("Frei")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("zmod"),
                                  {werte({{"zmod_nr", QStringLiteral("SCHICHT")}, {"bez", QStringLiteral("Wechselschicht")},
                                          {"tage", 14}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("zmodtage"), zyklus)
                 && zeilenAnlegen(**sitzung, QStringLiteral("zkal"),
                                  {werte({{"datum", QDate(jahr, 1, 1)}, {"bez", QStringLiteral("Neujahr")}}),
                                   werte({{"datum", QDate(jahr, 5, 1)}, {"bez", QStringLiteral("Maifeiertag")}}),
                                   werte({{"datum", QDate(jahr, 10, 3)}, {"bez", QStringLiteral("Tag der Einheit")}}),
                                   werte({{"datum", QDate(jahr, 12, 25)}, {"bez", QStringLiteral("1. Weihnachtstag")}})})
                 && ok;
            Planungzeitmodelle planung(JahresplanungAufruf::aus({QStringLiteral("1004"), true, QDate(jahr, 1, 1)}));
            ok = zeigen(planung) && ok;
            planung.getZmod_Nr->setSchluessel(QStringLiteral("SCHICHT").leftJustified(10));
            planung.getZmod_Nr->Refresh();
            planung.getVonDatum->getDatum->setDatum(QDate(jahr, 1, 1));
            planung.getBisDatum->getDatum->setDatum(QDate(jahr, 12, 31));
            if (!planung.Buchen()) {
                fehler() << "Die Zeitmodelle wurden nicht gebucht.\n";
                ok = false;
            }
            ok = speichern(planung, datei("bezmpers.png")) && ok;
            planung.Verlassen();
        }
        {
            // the vacation calendar on a planned year: a week of vacation, an afternoon of illness
            const int jahr = vz::Clock::today().year();
            QList<vz::db::RowValues> plan;
            for (int t = 6; t <= 10; ++t)
                plan.append(werte({{"pers_nr", QStringLiteral("1001")}, {"datum", QDate(jahr, 7, t)},
                                   {"zson_nr1", QStringLiteral("U")}, {"zson_nr2", QStringLiteral("U")}}));
            plan.append(werte({{"pers_nr", QStringLiteral("1001")}, {"datum", QDate(jahr, 2, 10)},
                               {"zson_nr1", QStringLiteral("")}, {"zson_nr2", QStringLiteral("K")}}));
            ok = zeilenAnlegen(**sitzung, QStringLiteral("zpla"), plan) && ok;
            // the kinds offered in the half-day lists, vacation counted as leave of kind 1 in its colour
            ok = (*sitzung)->execute(vz::db::Query(QStringLiteral("UPDATE {zson} SET \"auk\" = ?"), {true})).ok() && ok;
            ok = (*sitzung)
                     ->execute(vz::db::Query(QStringLiteral("UPDATE {zson} SET \"redurl\" = 1, \"color\" = '0,128,255' "
                                                            "WHERE \"zson_nr\" = 'U'")))
                     .ok()
                 && ok;
            Planungurlaub kalender(JahresplanungAufruf::aus({QStringLiteral("1001"), true, QDate(jahr, 7, 6)}));
            ok = zeigen(kalender) && ok;
            ok = speichern(kalender, datei("befzpers.png")) && ok;
            kalender.Verlassen();
        }
        {
            // the plan overview over a plan list of two orders: a done, a planned and a held-back plan
            const QDate heute = vz::Clock::today();
            const auto plan = [&](const char *auft, int nr, int status, int von, int bis, const char *text) {
                return werte({{"auft_nr", QString::fromLatin1(auft)}, {"plan_nr", nr}, {"planstatus", status},
                              {"vonplandat", heute.addDays(von)}, {"bisplandat", heute.addDays(bis)},
                              {"plananzstd", 6.5}, {"text", QString::fromUtf8(text)}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftplan"),
                               {plan("2026-0001", 2, 9, -12, -10, "Sandkasten auffüllen"),
                                plan("2026-0001", 3, 1, 2, 4, "Rasen am Kai mähen"),
                                plan("2026-0002", 1, 7, -3, 6, "Hecke Schulhof schneiden")})
                 && (*sitzung)
                        ->createCursorFromQuery(QStringLiteral("curPlan"),
                                                vz::db::Query(QStringLiteral("SELECT * FROM {auftplan}")))
                        .ok()
                 && ok;
            Planungsuebersicht uebersicht;
            ok = zeigen(uebersicht) && ok;
            ok = speichern(uebersicht, datei("veplanue.png")) && ok;
            uebersicht.Verlassen();
            (*sitzung)->close(QStringLiteral("curPlan"));
            // the overview's plans go again: the year calendar below plans the second order itself
            ok = (*sitzung)
                     ->execute(vz::db::Query(QStringLiteral("DELETE FROM {auftplan} WHERE (\"auft_nr\" = ? AND \"plan_nr\" IN (2, 3)) "
                                                            "OR (\"auft_nr\" = ? AND \"plan_nr\" = 1)"),
                                             {QStringLiteral("2026-0001"), QStringLiteral("2026-0002")}))
                     .ok()
                 && ok;
            // the year calendar of an order's plans of one activity: a plan in each status and a weekly series
            const int jahr = vz::Clock::today().year();
            const auto tag = [jahr](int m, int t) { return QDate(jahr, m, t); };
            QList<vz::db::RowValues> plaene;
            const auto planzeile = [&](int nr, QDate von, QDate bis, int status, const char *text) {
                plaene.append(werte({{"auft_nr", QStringLiteral("2026-0002")}, {"plan_nr", nr}, {"planstatus", status},
                                     {"aart_nr", QStringLiteral("110")}, {"vonplandat", von}, {"bisplandat", bis},
                                     {"text", QString::fromUtf8(text)}}));
            };
            planzeile(1, tag(3, 2), tag(3, 6), 9, "Hecke zurückschneiden");
            planzeile(2, tag(5, 11), tag(5, 13), 7, "Nachschnitt");
            planzeile(3, tag(9, 14), tag(9, 17), 1, "Herbstschnitt");
            for (int w = 0; w < 8; ++w)
                planzeile(4 + w, tag(6, 1).addDays(7 * w), tag(6, 1).addDays(7 * w), 1, "Rasen am Schulhof");
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftplan"), plaene)
                 && (*sitzung)
                        ->execute(vz::db::Query(QStringLiteral("UPDATE {auftkopf} SET \"aart_nr\" = ? WHERE \"auft_nr\" = ?"),
                                                {QStringLiteral("110"), QStringLiteral("2026-0002")}))
                        .ok()
                 && ok;
            veplanjahr kalender({QStringLiteral("2026-0002")});
            ok = zeigen(kalender) && ok;
            ok = speichern(kalender, datei("veplanjahr.png")) && ok;
            stplanprofil profil;
            ok = zeigen(profil) && ok;
            ok = speichern(profil, datei("stplanprofil.png")) && ok;
            profil.Verlassen();
            kalender.Verlassen();
        }
        {
            // the inventories of one store: a finished one and a closing inventory in progress, and its count
            const QDate heute = vz::Clock::today();
            const qint64 j = qint64(heute.year()) * 1000000;
            const auto platz = [&](const char *lort, const char *arti, double bestand) {
                return werte({{"lort_nr", QString::fromLatin1(lort)}, {"arti_nr", QString::fromLatin1(arti)},
                              {"bestand", bestand}, {"lage_nr", QStringLiteral("HAUPT")}});
            };
            const auto linie = [&](int pos, const char *lort, const char *arti, double menge, double preis) {
                return werte({{"liefkopf_nr", j + 7}, {"posnr", pos}, {"arti_nr", QString::fromLatin1(arti)},
                              {"lort_nr", QString::fromLatin1(lort)}, {"menge", menge}, {"epreis", preis},
                              {"eendpreis", menge * preis}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("lage"),
                               {werte({{"lage_nr", QStringLiteral("HAUPT")}, {"bez", QStringLiteral("Hauptlager")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("lort"),
                                  {werte({{"lage_nr", QStringLiteral("HAUPT")}, {"lort_nr", QStringLiteral("R1")},
                                          {"bez", QStringLiteral("Regal 1")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("arti"),
                                  {werte({{"arti_nr", QStringLiteral("INV-SAND")}, {"bez", QStringLiteral("Sand 0/2")},
                                          {"bestand", 42}}),
                                   werte({{"arti_nr", QStringLiteral("INV-KIES")}, {"bez", QStringLiteral("Kies 8/16")},
                                          {"bestand", 7.5}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("artibest"),
                                  {platz("R1", "INV-SAND", 40), platz("R2", "INV-SAND", 2), platz("R1", "INV-KIES", 7.5)})
                 && zeilenAnlegen(**sitzung, QStringLiteral("liefkopf"),
                                  {werte({{"liefkopf_nr", j + 6}, {"art", 4}, {"lage_nr", QStringLiteral("HAUPT")},
                                          {"lort_nr", QStringLiteral("R1")}, {"status", 9},
                                          {"lsdatum", heute.addDays(-90)}, {"invepreis", 2}}),
                                   werte({{"liefkopf_nr", j + 7}, {"art", 4}, {"lage_nr", QStringLiteral("HAUPT")},
                                          {"status", 1}, {"abinve", true}, {"lsdatum", heute.addDays(-1)},
                                          {"invepreis", 2}, {"deaktiv", true}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("liefbewe"),
                                  {linie(1, "R1", "INV-SAND", 2, 1.85), linie(2, "R2", "INV-SAND", 0, 1.85),
                                   linie(3, "R1", "INV-KIES", -0.5, 2.4)})
                 && ok;
            env.set(QStringLiteral("aktujahr"), QDate(heute.year(), 12, 31));
            veartiinveue uebersicht;
            ok = zeigen(uebersicht) && ok;
            ok = speichern(uebersicht, datei("veartiinveue.png")) && ok;
            uebersicht.Verlassen();
            veartiinve zaehlen({j + 7, heute.addDays(-1), QStringLiteral("HAUPT"), true, QStringLiteral("IN ARBEIT"),
                                QString(), true});
            ok = zeigen(zaehlen) && ok;
            ok = speichern(zaehlen, datei("veartiinve.png")) && ok;
            zaehlen.Verlassen();
        }
        {
            // the purchase-order card on the first order of the list with a stock and a free line
            const auto linie = [&](int pos, const char *arti, const char *bez, double menge, double preis, int einheit) {
                return werte({{"best_nr", 1}, {"posnr", pos}, {"arti_nr", QString::fromLatin1(arti)},
                              {"bez", QString::fromUtf8(bez)}, {"menge", menge}, {"preis", preis},
                              {"einheit", einheit}, {"lort_nr", QString::fromLatin1(*arti ? "R1" : "")}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("bestbewe"),
                               {linie(1, "INV-SAND", "Sand 0/2", 12, 18.5, 4), linie(2, "", "Absperrgitter", 4, 39.9, 1)})
                 && ok;
            stbestue liste;
            ok = zeigen(liste) && ok;
            vz::db::Cursor *kopf = liste.datensitzung()->cursor(QStringLiteral("bestkopf"));
            const auto gefunden = kopf && kopf->setOrder(QStringLiteral("bestkopf_1")).ok() ? kopf->seek(1)
                                                                                              : vz::db::Result<bool>(false);
            ok = gefunden.ok() && *gefunden && ok;
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            veartibest karte({1});
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("veartibest.png")) && ok;
            karte.lGeaendert = false;
            karte.Verlassen();
            liste.Verlassen();
        }
        {
            // the article card on an article with two suppliers, its figures and two storage places
            const QDate heute = vz::Clock::today();
            ok = zeilenAnlegen(**sitzung, QStringLiteral("artigrup"),
                               {werte({{"artigrup_nr", QStringLiteral("SCHUETT")}, {"bez", QStringLiteral("Schüttgut")}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("ustc"),
                                  {werte({{"ustc_nr", QStringLiteral("19")}, {"bez", QStringLiteral("Regelsatz")},
                                          {"prozent", 19}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("arti"),
                                  {werte({{"arti_nr", QStringLiteral("MAT-SPLITT")}, {"bez", QStringLiteral("Splitt 2/5")},
                                          {"text", QStringLiteral("Streusplitt für den Winterdienst")}, {"einheit", 4},
                                          {"artigrup_nr", QStringLiteral("SCHUETT")}, {"ustc_nr", QStringLiteral("19")},
                                          {"lager", true}, {"preisfind", 1}, {"evkpreis", 0.21}, {"aufprozent", 12.5},
                                          {"evkpreisex", 0.25}, {"aufprozentex", 30}, {"minbest", 2000},
                                          {"meldbest", 5000}, {"lief_nr1", QStringLiteral("L100")},
                                          {"bestnr1", QStringLiteral("SPL-25")}, {"bestmenge1", 10000},
                                          {"eekpreis1", 0.185}, {"lief_nr2", QStringLiteral("L200")},
                                          {"eekpreis2", 0.192}, {"bestand", 12450}, {"eespreis", 0.19},
                                          {"eekdsjahr", 0.187}, {"egdsjahr", 0.1884}, {"egdsvj", 0.179},
                                          {"einvpreis", 0.18}, {"evkdsjahr", 0.21}, {"zudatum", heute.addDays(-12)},
                                          {"mgzujahr", 30000}, {"ebgzujahr", 5610}, {"abdatum", heute.addDays(-2)},
                                          {"mgabjahr", 17550}, {"ebgabjahr", 3685.5}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("artibest"),
                                  {werte({{"lort_nr", QStringLiteral("R1")}, {"arti_nr", QStringLiteral("MAT-SPLITT")},
                                          {"bestand", 12000}, {"lage_nr", QStringLiteral("HAUPT")}}),
                                   werte({{"lort_nr", QStringLiteral("R2")}, {"arti_nr", QStringLiteral("MAT-SPLITT")},
                                          {"bestand", 450}, {"lage_nr", QStringLiteral("HAUPT")}})})
                 && ok;
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            env.set(QStringLiteral("toawkey"), QStringLiteral("MAT-SPLITT"));
            starti karte;
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("starti.png")) && ok;
            karte.Verlassen();
        }
        {
            // the invoice dialog over the stock-document overview, number and date entered
            veartilireue uebersicht;
            ok = zeigen(uebersicht) && ok;
            veartilirerg dialog;
            ok = zeigen(dialog) && ok;
            dialog.getRgNr->setWert(QStringLiteral("RE-2026-0815"));
            dialog.nummerVerlassen();
            dialog.getrgdatum->getDatum->setDatum(vz::Clock::today());
            dialog.datumVerlassen();
            warten();
            ok = speichern(dialog, datei("veartilirerg.png")) && ok;
            dialog.Verlassen();
            uebersicht.Verlassen();
        }
        {
            // the opening stock of the year: its stock rows, a line carried over and one without position
            const QDate heute = vz::Clock::today();
            const qint64 nr = qint64(heute.year()) * 1000000 + 8;
            const auto linie = [&](int pos, const char *lort, const char *arti, double menge, double preis, bool jaab) {
                return werte({{"liefkopf_nr", nr}, {"posnr", pos}, {"arti_nr", QString::fromLatin1(arti)},
                              {"lort_nr", QString::fromLatin1(lort)}, {"menge", menge}, {"epreis", preis},
                              {"eendpreis", menge * preis}, {"jaab", jaab}});
            };
            // the closing inventory of the inventory block would freeze the opening stock: set aside meanwhile
            const auto abschluss = [&](bool an) {
                return (*sitzung)
                    ->execute(vz::db::Query(QStringLiteral("UPDATE {liefkopf} SET \"abinve\" = ? WHERE \"art\" = 4 "
                                                           "AND \"liefkopf_nr\" = ?"),
                                            {an, qint64(heute.year()) * 1000000 + 7}))
                    .ok();
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("liefkopf"),
                               {werte({{"liefkopf_nr", nr}, {"art", 3}, {"status", 1},
                                       {"lsdatum", QDate(heute.year(), 1, 1)}})})
                 && zeilenAnlegen(**sitzung, QStringLiteral("liefbewe"),
                                  {linie(1, "R1", "INV-SAND", 38, 1.85, true), linie(0, "R1", "INV-KIES", 6, 2.4, false)})
                 && abschluss(false) && ok;
            veartianbe anfang;
            ok = zeigen(anfang) && ok;
            anfang.getctrlNurNeue->click();
            warten();
            ok = speichern(anfang, datei("veartianbe.png")) && ok;
            anfang.Verwerfen();
            anfang.Verlassen();
            ok = abschluss(true) && ok;
        }
        {
            // the delivery-note card on the second supplier's note: stock lines, one value-only, one with a discount
            const QDate heute = vz::Clock::today();
            const qint64 j = qint64(heute.year()) * 1000000;
            const auto linie = [&](int pos, const char *arti, double menge, double preis, double rabatt) {
                return werte({{"liefkopf_nr", j + 3}, {"posnr", pos}, {"arti_nr", QString::fromLatin1(arti)},
                              {"lort_nr", QStringLiteral("R1")}, {"menge", menge}, {"epreis", preis},
                              {"rabattproz", rabatt}, {"eendpreis", menge * preis}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("liefbewe"),
                               {linie(1, "INV-SAND", 12, 18.5, 0), linie(2, "INV-KIES", 0, 9.9, 0),
                                linie(3, "INV-SAND", 4, 18.5, 5)})
                 && ok;
            // the count above is finished by now: the card warns of an inventory in progress
            ok = (*sitzung)
                     ->execute(vz::db::Query(QStringLiteral("UPDATE {liefkopf} SET \"status\" = 9 WHERE \"art\" = 4")))
                     .ok()
                 && ok;
            veartilireue uebersicht;
            ok = zeigen(uebersicht) && ok;
            vz::db::Cursor *kopf = uebersicht.datensitzung()->cursor(QStringLiteral("liefkopf"));
            const auto gefunden = kopf && kopf->setOrder(QStringLiteral("liefkopf_2")).ok() ? kopf->seek(j + 3)
                                                                                             : vz::db::Result<bool>(false);
            ok = gefunden.ok() && *gefunden && ok;
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("B"));
            env.set(QStringLiteral("toawkey"), QString());
            veartilire karte({1});
            ok = zeigen(karte) && ok;
            ok = speichern(karte, datei("veartilire.png")) && ok;
            karte.lGeaendert = false;
            karte.Verlassen();
        }
        {
            // the material overview over the articles of the inventory and a few more
            const auto artikel = [&](const char *nr, const char *bez, std::initializer_list<std::pair<const char *, QVariant>> mehr) {
                vz::db::RowValues z = werte(mehr);
                z.insert(QStringLiteral("arti_nr"), QString::fromLatin1(nr));
                z.insert(QStringLiteral("bez"), QString::fromUtf8(bez));
                return z;
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("arti"),
                               {artikel("M-ZEMENT", "Zement CEM II 25 kg",
                                        {{"lager", true}, {"bestand", 3}, {"minbest", 5}, {"meldbest", 10}, {"einheit", 4},
                                         {"evkpreis", 9.8}, {"lief_nr1", QStringLiteral("L100")}, {"eekpreis1", 6.45},
                                         {"lief_nr2", QStringLiteral("L200")}, {"eekpreis2", 6.9}, {"mgzujahr", 120},
                                         {"mgabjahr", 117}, {"ebgzujahr", 774}, {"ebgabjahr", 754.65},
                                         {"eekdsjahr", 6.45}, {"evkdsjahr", 9.8}}),
                                artikel("M-ROHR", "KG-Rohr DN 150", {{"lager", true}, {"bestand", 14}, {"minbest", 4},
                                                                    {"meldbest", 15}, {"einheit", 2}, {"evkpreis", 1250.5},
                                                                    {"lief_nr1", QStringLiteral("L200")}, {"eekpreis1", 980}}),
                                artikel("M-SCHILD", "Verkehrsschild 205", {{"lager", true}, {"bestand", 1520}, {"einheit", 1},
                                                                          {"lief_nr1", QStringLiteral("L100")},
                                                                          {"eekpreis1", 48.2}}),
                                artikel("M-FRACHT", "Frachtkosten", {{"lager", false}, {"einheit", 6}, {"evkpreis", 35}}),
                                artikel("M-ALT", "Leuchte (ausgelaufen)", {{"lager", true}, {"deaktiv", true}, {"einheit", 1}})})
                 && ok;
            veartiue uebersicht;
            ok = zeigen(uebersicht) && ok;
            uebersicht.getctrlDeaktivierte->setWert(true);
            uebersicht.listboxfuellen();
            ok = speichern(uebersicht, datei("veartiue.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(1);
            ok = speichern(uebersicht, datei("veartiue_statistik.png")) && ok;
            uebersicht.Pageframe1->setCurrentIndex(0);
            uebersicht.Verlassen();
        }
        {
            // the outside-invoice booking form on the list's first single invoice
            veauftfrAnmelden();
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auftkopf"),
                               {werte({{"auft_nr", QStringLiteral("R-2026-01")}, {"status", 4},
                                       {"auft_text", QStringLiteral("Kies 0/32 für Wegebau")}})})
                 && ok;
            veauftfr fr({QStringLiteral("R-2026-01"), 1});
            ok = zeigen(fr) && ok;
            ok = speichern(fr, datei("veauftfr.png")) && ok;
            fr.Verlassen();
        }
        {
            // the archive process form as a stock document's toolbar opens it
            stdmsvorgbe dms;
            ok = zeigen(dms) && ok;
            ok = speichern(dms, datei("stdmsvorgbe.png")) && ok;
            dms.Verlassen();
        }
        {
            // the split invoice form as the list opens it, in the list's open tables
            veauftrechue liste;
            ok = zeigen(liste) && ok;
            env.set(QStringLiteral("stammdatenmodus"), QStringLiteral("N"));
            veauftrechsp sp;
            ok = zeigen(sp) && ok;
            sp.getRgNr->setWert(QStringLiteral("SR-78"));
            ok = speichern(sp, datei("veauftrechsp.png")) && ok;
            sp.Verlassen();
            liste.Verlassen();
        }
        {
            // the mobile batch overview: batches to correct, one without person, a checked one
            const auto stapel = [&](int nr, const char *bez, QDate dat, const char *pers, const char *status) {
                return werte({{"stapel", nr}, {"bez", QString::fromUtf8(bez)}, {"dispdat", dat},
                              {"pers_nr", QString::fromLatin1(pers)}, {"status", QString::fromLatin1(status)},
                              {"unit_nr", QStringLiteral("PDA-07")}});
            };
            env.set(QStringLiteral("aktujahr"), QDate(2026, 12, 31));
            ok = zeilenAnlegen(**sitzung, QStringLiteral("mob_scan"),
                               {stapel(101, "02.03.2026 - PDA Kolonne Nord", QDate(2026, 3, 2), "1001", "K"),
                                stapel(102, "03.03.2026 - PDA-07", QDate(2026, 3, 3), "", "F"),
                                stapel(103, "Albers, Jens", QDate(2026, 3, 4), "1001", "C")})
                 && ok;
            mobstapue uebersicht;
            ok = zeigen(uebersicht) && ok;
            ok = speichern(uebersicht, datei("mobstapue.png")) && ok;
            uebersicht.Verlassen();
        }
        {
            // the request desk on four released requests, the first shown
            const auto anfrage = [&](int nr, int status, const char *text, const char *name) {
                return werte({{"anfrage_nr", nr}, {"status", status}, {"datum", QDate(2026, 3, nr)},
                              {"auft_text", QString::fromUtf8(text)}, {"auser_name", QString::fromUtf8(name)},
                              {"user_nr", QStringLiteral("WEB")}});
            };
            ok = zeilenAnlegen(**sitzung, QStringLiteral("auft"),
                               {anfrage(1, 3, "Laterne am Marktplatz defekt", "Frau Berger"),
                                anfrage(2, 3, "Bank am Weiher streichen", "Herr Krause"),
                                anfrage(3, 3, "Baum droht auf den Gehweg zu fallen", "Frau Yilmaz"),
                                anfrage(4, 3, "Gully in der Hauptstraße verstopft", "Herr Wagner")})
                 && ok;
            veanueb desk;
            ok = zeigen(desk) && ok;
            ok = speichern(desk, datei("veanueb.png")) && ok;
            desk.Verlassen();
        }
        warten();
    }
    vz::ui::setFormRunner(nullptr);
    for (const auto &b : boxen.shown()) {
        fehler() << "Meldung: " << b.box.text << '\n';
        ok = false;
    }
    ok = ok && aufnahme.ok;
    setProjektUmgebung(nullptr);
    glSetAktuelleDatenbankPfad({});
    vz::db::setDatabaseOpener({});
    vz::db::setDataSearchPath({});
    vz::db::setCurrentSession(nullptr);
    return ok ? 0 : 1;
}
