// The walk of all entries: the seven programs of the system start on a new
// installation with what every program enters (programmformenAnmelden), and
// every entry the user reaches is clicked: the entries of the start mask and
// of its flyouts on every level, the mask's buttons, the bars of the main
// menu and the buttons of the toolbars. A form that opens is escaped by the
// scripted runner. No entry answers that its form is not in this version,
// except the forms of later work listed below, and none misses a program of
// the system: the installation names the programs' folder. With
// VAZIDO_RUNDGANG_PROTOKOLL set the test prints every entry it reached, those
// disabled and what each answered.
#include "anwendung/projektapplikation_report.h"
#include "anwendung/projektapplikationauftrag.h"
#include "anwendung/projektapplikationbuchen.h"
#include "anwendung/projektapplikationmail.h"
#include "anwendung/projektapplikationplanungstart.h"
#include "anwendung/projektapplikationstart.h"
#include "anwendung/projektapplikationsystem.h"
#include "anwendung/startprogramm.h"
#include "forms/shell/hauptmenue.h"
#include "klassen/glbericht/dateiwahl.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/startmaskebasis.h"
#include "platform/ui/desktop.h"
#include "programs/glutil/globerflaeche.h"
#include "tests/anwendung/programmetest.h"
#include "tests/support/dbengine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

// The forms of later work: entries that open them say in one line that they
// are not in this version. A name leaves the list when its form is built.
const QStringList kSpaetereArbeit = {
    // order planning and team lists
    // stock
    // outside invoices, requests
    // mobile, scanner and text batches, the mobile devices
    // research and key figures, deliveries and exports
};

// The programs of the system, as they find each other in the programs' folder.
const QStringList kProgramme = {u"vr_start"_s,  u"vr_planung"_s, u"vr_system"_s,   u"vr_auft"_s,
                                u"vr_report"_s, u"vr_buchen"_s,  u"vr_startmail"_s};

// The platform's printer setup and calculator, which the menus call, do nothing here.
class KeineMenuedienste : public HauptmenueDienste {
public:
    void druckerEinrichten() override {}
    bool taschenrechner() override { return false; }
};

class Rundgang : public ::testing::TestWithParam<vz::db::Engine>, protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        inst = std::make_unique<vz::test::Installation>(GetParam());
        // the programs of the system in their folder: each notes its start and ends
        const QString prg = inst->dir().file(u"prg"_s);
        gestartet = inst->dir().file(u"gestartet"_s);
        ASSERT_TRUE(QDir().mkpath(prg));
        for (const QString &p : kProgramme) {
            QFile f(prg + u'/' + p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\necho " + p.toUtf8() + " >> '" + QFile::encodeName(gestartet) + "'\n");
            f.close();
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // the entries of the planning, the requests and the mobile devices unlocked
        inst->anlegen({u"prgpfad="_s + prg + u'/', u"planung=1"_s, u"anfragen=1"_s, u"mobil_redari=1"_s,
                       u"mobil_opticon=1"_s});
        einrichten(*inst);
        setDatenbankUpdateFunktion([](const std::shared_ptr<vz::db::Database> &) { return true; });
        desktop.install();
        setHauptmenueDienste(&menuedienste);
        glSetSpeicherDateiwahl([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        glSetOeffnenDateiwahl([](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        programmformenAnmelden();
        // a dialog that some code runs by itself, past the form runner, is
        // closed again and noted
        QObject::connect(&dialogwache, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                dialoge.append(aktuellerOrt + u": "_s + QString::fromLatin1(w->metaObject()->className()) + u' '
                               + w->windowTitle());
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        dialogwache.start(50);
    }

    void TearDown() override
    {
        dialogwache.stop();
        programmformenAbmelden();
        glSetSpeicherDateiwahl({});
        glSetOeffnenDateiwahl({});
        setHauptmenueDienste(nullptr);
        vz::kl::setDatenwechsel(nullptr);
        oApp = nullptr;
        cExe.clear();
        cExeReport.clear();
        aufraeumen();
        inst.reset();
    }

    // What one entry answered: the forms it says are missing and the
    // programs of the system it did not find.
    void tun(const QString &ort, const std::function<void()> &was)
    {
        static const QRegularExpression fehlt(u"^Die Maske „(.+)“ ist in dieser Version noch nicht enthalten\\.$"_s);
        static const QRegularExpression programm(u"Das Programm '(.+)' ist nicht vorhanden"_s);
        aktuellerOrt = ort;
        ui.clear();
        // the program's end is not taken here, whatever the entry asks
        glSetProgrammEnde([] {});
        was();
        ruhen();
        glSetProgrammEnde({});
        betreten.append(ort);
        for (const auto &s : ui.shown()) {
            const QString &text = s.box.text;
            if (const auto m = fehlt.match(text); m.hasMatch())
                fehlend[m.captured(1)].append(ort);
            else if (const auto p = programm.match(text);
                     p.hasMatch() && kProgramme.contains(QFileInfo(p.captured(1)).fileName(), Qt::CaseInsensitive))
                programmeFehlen.append(ort + u": "_s + text);
            else
                andere.append(ort + u": "_s + text);
        }
    }

    static QString bezeichnung(const labstartmaske *e)
    {
        const QString c = e->caption().trimmed();
        return c.isEmpty() ? e->objectName() : c;
    }

    // The items a user reaches (enabled and shown), by member name and
    // caption; the others are noted as disabled.
    QList<QPair<QString, QString>> erreichbar(const QString &ort, QWidget *panel, const QList<labstartmaske *> &alle)
    {
        QList<QPair<QString, QString>> out;
        for (labstartmaske *e : alle)
            if (e->isEnabled() && e->isVisibleTo(panel))
                out.append({e->objectName(), bezeichnung(e)});
            else
                gesperrt.append(ort + u" › "_s + bezeichnung(e));
        return out;
    }

    void knopfKlicken(const QString &ort, QAbstractButton *k)
    {
        QPointer<QAbstractButton> knopf = k;
        tun(ort, [&] {
            if (knopf)
                QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
        });
    }

    // Clicks the item as the user does, after its path was hovered.
    void eintragKlicken(const QString &ort, const std::function<labstartmaske *()> &finden)
    {
        tun(ort, [&] {
            labstartmaske *e = finden();
            if (!e) {
                ADD_FAILURE() << "nicht erreicht: " << ort.toStdString();
                return;
            }
            QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        });
    }

    // The items of a panel that a path of hovered items opened; each item
    // with a panel of its own leads one level deeper.
    void panelGehen(startmaskebasis *maske, const QString &ort, const QStringList &pfad)
    {
        QWidget *panel = oeffnen(maske, pfad);
        auto *flyout = qobject_cast<startmaskeflyout *>(panel);
        if (!flyout) {
            ADD_FAILURE() << "kein Panel: " << ort.toStdString();
            return;
        }
        for (const auto &[name, text] : erreichbar(ort, flyout, flyout->eintraege())) {
            const QString hier = ort + u" › "_s + text;
            QWidget *p = oeffnen(maske, pfad);
            auto *f = qobject_cast<startmaskeflyout *>(p);
            labstartmaske *e = f ? f->eintrag(name) : nullptr;
            if (e && !e->menue.trimmed().isEmpty())
                panelGehen(maske, hier, pfad + QStringList{name});
            else
                eintragKlicken(hier, [&] {
                    auto *g = qobject_cast<startmaskeflyout *>(oeffnen(maske, pfad));
                    return g ? g->eintrag(name) : nullptr;
                });
        }
    }

    // Hovers the path of items (a main entry, an item of its panel) and
    // answers the panel the last one opened.
    static QWidget *oeffnen(startmaskebasis *maske, const QStringList &pfad)
    {
        labstartmaske *e = maske->eintrag(pfad.value(0));
        if (!e)
            return nullptr;
        e->mausBewegt();
        ruhen();
        QWidget *panel = maske->Menue2();
        for (qsizetype i = 1; i < pfad.size(); ++i) {
            auto *f = qobject_cast<startmaskeflyout *>(panel);
            labstartmaske *tiefer = f ? f->eintrag(pfad.at(i)) : nullptr;
            if (!tiefer)
                return nullptr;
            tiefer->mausBewegt();
            ruhen();
            panel = maske->Menue3();
        }
        return panel;
    }

    // The entries of the start mask with their panels, then its buttons (the
    // report program's mask is an empty panel).
    void maskeGehen(const QString &programm, QWidget *panel)
    {
        if (auto *maske = qobject_cast<startmaskebasis *>(panel))
            eintraegeGehen(programm, maske);
        for (QAbstractButton *k : panel->findChildren<QAbstractButton *>())
            if (k->isVisibleTo(panel) && k->isEnabled())
                knopfKlicken(programm + u" › Knopf "_s + (k->text().isEmpty() ? k->objectName() : k->text()), k);
    }

    void eintraegeGehen(const QString &programm, startmaskebasis *maske)
    {
        const QList<labstartmaske *> alle =
            maske->findChildren<labstartmaske *>(QString(), Qt::FindDirectChildrenOnly);
        for (const auto &[name, text] : erreichbar(programm, maske, alle)) {
            const QString ort = programm + u" › "_s + text;
            labstartmaske *e = maske->eintrag(name);
            if (e && !e->menue.trimmed().isEmpty())
                panelGehen(maske, ort, {name});
            else
                eintragKlicken(ort, [&] {
                    maske->flyoutsSchliessen();
                    return maske->eintrag(name);
                });
        }
        maske->flyoutsSchliessen();
        ruhen();
    }

    void menueGehen(const QString &ort, QMenu *menue)
    {
        emit menue->aboutToShow();
        for (QAction *a : menue->actions()) {
            if (a->isSeparator())
                continue;
            const QString hier = ort + u" › "_s + a->text().remove(u'&');
            if (!a->isEnabled()) {
                gesperrt.append(hier);
                continue;
            }
            if (a->menu())
                menueGehen(hier, a->menu());
            else
                tun(hier, [a] { a->trigger(); });
        }
    }

    void fensterGehen(const QString &programm, QMainWindow &fenster)
    {
        QList<QPointer<QAction>> pads;
        for (QAction *a : fenster.menuBar()->actions())
            pads.append(a);
        for (const QPointer<QAction> &a : pads)
            if (a && a->menu())
                menueGehen(programm + u" › Menü "_s + a->text().remove(u'&'), a->menu());
        for (QToolBar *tb : fenster.findChildren<QToolBar *>()) {
            if (!tb->isVisibleTo(&fenster))
                continue;
            for (QAbstractButton *k : tb->findChildren<QAbstractButton *>()) {
                if (!k->isVisibleTo(tb) || k->objectName() == u"qt_toolbar_ext_button"_s)
                    continue;
                const QString ort = programm + u" › Symbolleiste "_s + tb->objectName() + u" › "_s
                    + (k->toolTip().isEmpty() ? k->objectName() : k->toolTip());
                if (!k->isEnabled()) {
                    gesperrt.append(ort);
                    continue;
                }
                knopfKlicken(ort, k);
            }
        }
    }

    // Starts a program as its start program does (without the event loop),
    // walks it and leaves it.
    template <class App>
    void programmGehen(const QString &programm, const QString &programmteil)
    {
        SCOPED_TRACE(programm.toStdString());
        cExe = programm.toUpper();
        hauptfenster fenster;
        fenster.resize(1280, 900);
        {
            App app(&fenster);
            oApp = &app;
            if constexpr (std::is_same_v<App, projektapplikation_report>) {
                cExeReport = cExe;
                vz::kl::setDatenwechsel(&app.datenwechsel());
            }
            ASSERT_TRUE(app.Init(programmteil));
            anmelden(u"ADMIN"_s, u"GEHEIM"_s);
            tun(programm + u" › Start"_s, [&] { EXPECT_TRUE(app.Starten()); });
            fenster.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
            ruhen();
            auto *maske = fenster.findChild<QWidget *>(u"Startmaske"_s);
            if (maske)
                maskeGehen(programm, maske);
            else
                ADD_FAILURE() << "keine Startmaske";
            fensterGehen(programm, fenster);
            app.Destroy();
            ruhen();
            vz::kl::setDatenwechsel(nullptr);
            oApp = nullptr;
        }
        cExeReport.clear();
    }

    // The programs of the system started so far, each once.
    QStringList gestarteteProgramme() const
    {
        QFile f(gestartet);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList namen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        namen.sort();
        namen.removeDuplicates();
        return namen;
    }

    std::unique_ptr<vz::test::Installation> inst;
    QString gestartet;
    vz::ui::RecordingDesktop desktop;
    KeineMenuedienste menuedienste;
    QTimer dialogwache;
    QString aktuellerOrt;
    QStringList betreten, gesperrt, programmeFehlen, andere, dialoge;
    QMap<QString, QStringList> fehlend;
};

TEST_P(Rundgang, EveryEntryOfEveryProgramOpensItsFormOrBelongsToLaterWork)
{
    programmGehen<projektapplikationstart>(u"vr_start"_s, u"HAUPT"_s);
    programmGehen<projektapplikationplanungstart>(u"vr_planung"_s, u"START"_s);
    programmGehen<projektapplikationsystem>(u"vr_system"_s, u"SYS"_s);
    programmGehen<projektapplikationauftrag>(u"vr_auft"_s, u"HAUPT"_s);
    programmGehen<projektapplikation_report>(u"vr_report"_s, u"HAUPT"_s);
    programmGehen<projektapplikationbuchen>(u"vr_buchen"_s, u"HAUPT"_s);
    programmGehen<projektapplikationmail>(u"vr_startmail"_s, u"HAUPT"_s);

    if (qEnvironmentVariableIsSet("VAZIDO_RUNDGANG_PROTOKOLL")) {
        for (const QString &o : std::as_const(betreten))
            std::cout << "betreten: " << o.toStdString() << '\n';
        for (const QString &o : std::as_const(gesperrt))
            std::cout << "gesperrt: " << o.toStdString() << '\n';
        for (auto it = fehlend.cbegin(); it != fehlend.cend(); ++it)
            std::cout << "fehlt: " << it.key().toStdString() << " <- " << it.value().join(u" | "_s).toStdString()
                      << '\n';
        for (const QString &o : std::as_const(andere))
            std::cout << "Meldung: " << o.toStdString() << '\n';
        for (const QString &o : std::as_const(dialoge))
            std::cout << "Dialog: " << o.toStdString() << '\n';
    }

    // a few entries of each program, so that a walk that reaches nothing does not pass
    for (const char *ort : {"vr_start › Personal › Gruppen › Lohngruppen", "vr_start › Einstellungen",
                            "vr_planung › Menü Programme › Einstellungen", "vr_system › Allgemein › Betrieb",
                            "vr_system › Allgemein › Ortsteile / Objekt › Strassen", "vr_auft › Anfragen",
                            "vr_report › Menü Programme › Listen / Auswertungen", "vr_buchen › Leistungserfassung",
                            "vr_startmail › E-Mail Dienst starten"})
        EXPECT_TRUE(betreten.contains(QString::fromUtf8(ort))) << ort;
    for (auto it = fehlend.cbegin(); it != fehlend.cend(); ++it)
        EXPECT_TRUE(kSpaetereArbeit.contains(it.key()))
            << "„" << it.key().toStdString() << "“ is not in this version, reached from "
            << it.value().join(u" | "_s).toStdString();
    for (const QString &name : kSpaetereArbeit)
        EXPECT_TRUE(fehlend.contains(name)) << name.toStdString() << " opens now: take it off the list";
    EXPECT_TRUE(programmeFehlen.isEmpty()) << programmeFehlen.join(u"\n"_s).toStdString();
    EXPECT_TRUE(dialoge.isEmpty()) << "shown past the form runner: " << dialoge.join(u"\n"_s).toStdString();
    // "Einstellungen" and "Auswertungen" started them from the programs' folder
    const QStringList erwartet{u"vr_report"_s, u"vr_system"_s};
    EXPECT_TRUE(QTest::qWaitFor([&] { return gestarteteProgramme() == erwartet; }, 30000))
        << gestarteteProgramme().join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Rundgang, ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres),
                         vz::test::engineName);

} // namespace
