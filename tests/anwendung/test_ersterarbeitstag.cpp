// A clerk's first day on a new installation, on both engines: the
// installation as the installer makes it, the programs' own screen services
// and table of forms, every form reached from its program's start mask and
// filled by keys. In the administration program the master data of the yard;
// in the main program a person, a vehicle and an order; then the person's day
// booked in the quick entry by keys alone, seen in the day book and in the
// order overview, whose print is read back from its PDF. No row is written
// but through the forms; the database is only read.
#include "anwendung/projektapplikationstart.h"
#include "anwendung/projektapplikationsystem.h"
#include "anwendung/startprogramm.h"
#include "forms/auftrag/auftragskarte.h"
#include "forms/auftrag/stanum.h"
#include "forms/auftrag/veauftue.h"
#include "forms/fuhrpark/stfuma.h"
#include "forms/fuhrpark/vefumaue.h"
#include "forms/personal/stpers.h"
#include "forms/personal/vepersue.h"
#include "forms/personaltag/vepersta.h"
#include "forms/schnellerfassung/veauftff.h"
#include "forms/shell/startmaske.h"
#include "forms/shell/systemmaske.h"
#include "forms/stamm/stammlisten.h"
#include "forms/stamm/stammpartner.h"
#include "forms/stamm/stammuebersicht.h"
#include "forms/stamm/sthhst.h"
#include "forms/stamm/sthhstbe.h"
#include "forms/stamm/stkost.h"
#include "forms/stamm/stkostbe.h"
#include "forms/stamm/storts.h"
#include "forms/stamm/stortsbe.h"
#include "forms/stamm/stvspe.h"
#include "forms/stamm/stzmod.h"
#include "forms/stamm/stztag.h"
#include "forms/stamm/zeitstamm.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/frmstammdaten9.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/startmaskebasis.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/report/document.h"
#include "platform/uiwidgets/olelistbox.h"
#include "tests/anwendung/programmetest.h"
#include "tests/forms/formtest.h"
#include "tests/support/dbengine.h"
#include "tests/support/pdftext.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The main window and the screen services a program installs, made before
// the scripted services of the test are put over them and gone after.
struct Bildschirm {
    hauptfenster fenster;
    Bildschirmdienste dienste{fenster};
};

class ErsterArbeitstag : public ::testing::TestWithParam<vz::db::Engine>,
                         protected Bildschirm,
                         protected vz::test::ProgrammTest {
protected:
    void SetUp() override
    {
        VAZIDO_REQUIRE_ENGINE(GetParam());
        inst = std::make_unique<vz::test::Installation>(GetParam());
        zugang = inst->installieren();
        ASSERT_TRUE(zugang.fehler.isEmpty());
        einrichten(*inst);
    }
    void TearDown() override
    {
        frmbasisform::setBerichtsvorschau({});
        cExe.clear();
        aufraeumen();
        inst.reset();
    }

    // ---- the start masks

    // The entry captioned `text` of the mask's column or of a panel.
    static labstartmaske *eintragMit(const QWidget *wo, const QString &text, bool nurDirekte)
    {
        for (labstartmaske *e : wo->findChildren<labstartmaske *>(
                 QString(), nurDirekte ? Qt::FindDirectChildrenOnly : Qt::FindChildrenRecursively))
            if (e->caption().trimmed() == text)
                return e;
        return nullptr;
    }

    // The captions of the entries, for a failure's message.
    static QStringList eintraege(const QWidget *wo)
    {
        QStringList out;
        if (wo)
            for (const labstartmaske *e : wo->findChildren<labstartmaske *>())
                out << e->caption().trimmed();
        return out;
    }

    // Hovers the path of entries by their captions and clicks the last, as
    // the user does; the step queued for the form it opens runs then.
    void eintragOeffnen(startmaskebasis *maske, const QStringList &pfad)
    {
        QWidget *wo = maske;
        labstartmaske *e = nullptr;
        for (qsizetype i = 0; i < pfad.size(); ++i) {
            e = wo ? eintragMit(wo, pfad.at(i), i == 0) : nullptr;
            ASSERT_NE(e, nullptr) << "no entry " << pfad.join(u" › "_s).toStdString() << " among "
                                  << eintraege(wo).join(u", "_s).toStdString();
            ASSERT_TRUE(e->isEnabled()) << pfad.at(i).toStdString();
            if (i + 1 == pfad.size())
                break;
            e->mausBewegt();
            ruhen();
            wo = i == 0 ? maske->Menue2() : maske->Menue3();
        }
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        ruhen();
    }

    // ---- the forms

    // Runs `schritt` with the next form named `name` that the runner runs,
    // shown and active as the user sees it; the form must be closed after.
    template <class F>
    void beiForm(const QString &name, std::function<void(F &)> schritt)
    {
        runner.onForm(name, [name, schritt](vz::ui::Form &f) {
            auto *form = dynamic_cast<F *>(f.object());
            ASSERT_NE(form, nullptr) << name.toStdString();
            if (!form->isVisible())
                form->show();
            QApplication::setActiveWindow(form);
            form->activateWindow();
            QApplication::processEvents();
            schritt(*form);
            QApplication::processEvents();
            EXPECT_TRUE(form->isClosed()) << name.toStdString() << " left open";
        });
    }

    // A key on the form's window, as the window system gives it: the
    // window's shortcuts first, then the focused control.
    static void taste(QWidget &form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWindow *fenster = form.window()->windowHandle();
        ASSERT_NE(fenster, nullptr) << "the form is not shown";
        // the window a closed dialog leaves is active again
        if (QApplication::activeWindow() != form.window())
            QApplication::setActiveWindow(form.window());
        QTest::keyClick(fenster, k, m);
        QApplication::processEvents();
    }
    // Typed into the focused control, then Tab.
    static void tippenTab(QWidget &form, const QString &text)
    {
        QWidget *ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr);
        vz::test::tippen(ziel, text);
        taste(form, Qt::Key_Tab);
    }
    // Typed into `feld` (a lookup's visible box, a time's clock box), which
    // gets the focus and is emptied first, then Tab.
    static void eintippen(QWidget &form, QWidget *feld, const QString &text)
    {
        ASSERT_NE(feld, nullptr);
        if (auto *suchen = qobject_cast<vz::kl::suchenfeld *>(feld))
            feld = suchen->textfeld();
        else if (auto *zeit = qobject_cast<projekt::getzeit *>(feld))
            feld = zeit->Getzeit1;
        feld->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(feld, Qt::Key_Delete);
        vz::test::tippen(feld, text);
        taste(form, Qt::Key_Tab);
    }

    // The entry of a list box that begins with `text`, typed on the closed
    // box, then Tab.
    static void waehlen(QWidget &form, QWidget *box, const QString &text)
    {
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::OtherFocusReason);
        vz::test::tippen(box, text);
        taste(form, Qt::Key_Tab);
    }

    // A record typed into the detail an overview's Neu opens, saved with F10.
    template <class Detail>
    void neuInDetail(frmstammdaten9 &u, const QString &detail, std::function<void(Detail &)> tippen)
    {
        beiForm<Detail>(detail, [&](Detail &d) {
            tippen(d);
            taste(d, Qt::Key_F10);
        });
        klicken(u.butNeu);
    }
    static void klicken(QWidget *knopf)
    {
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
        QApplication::processEvents();
    }

    // A new record on the card `karte` (Ctrl+N, typed, Ctrl+S), the card
    // opened from the start mask's entry and left with Escape.
    template <class Karte>
    void neuAufKarte(startmaskebasis *maske, const QStringList &eintrag, const QString &karte,
                     std::function<void(Karte &)> tippen)
    {
        beiForm<Karte>(karte, [&](Karte &k) {
            taste(k, Qt::Key_N, Qt::ControlModifier);
            tippen(k);
            taste(k, Qt::Key_S, Qt::ControlModifier);
            taste(k, Qt::Key_Escape);
        });
        eintragOeffnen(maske, eintrag);
    }

    // A record typed into the detail (`uebersicht` + "be") that the Neu of
    // the overview `uebersicht` opens, the overview opened from the start
    // mask's entry and left with Escape.
    template <class Detail>
    void neuInUebersicht(startmaskebasis *maske, const QStringList &eintrag, const QString &uebersicht,
                         std::function<void(Detail &)> tippen)
    {
        beiForm<frmstammdaten9>(uebersicht, [&](frmstammdaten9 &u) {
            neuInDetail<Detail>(u, uebersicht + u"be"_s, tippen);
            taste(u, Qt::Key_Escape);
        });
        eintragOeffnen(maske, eintrag);
    }

    // ---- what is stored, only read

    // The rows of a query, each as its trimmed values joined by "|" (dates as
    // dd.mm.yyyy), the rows joined by "; ".
    std::string gespeichert(const QString &sql)
    {
        QStringList out;
        auto s = vz::db::Session::create(inst->dat());
        EXPECT_TRUE(s.ok());
        if (!s.ok())
            return {};
        auto r = (*s)->query(vz::db::Query(sql));
        EXPECT_TRUE(r.ok()) << r.error().text.toStdString();
        if (r)
            for (const auto &z : r->rows) {
                QStringList teile;
                for (const QVariant &v : z)
                    teile << (v.typeId() == QMetaType::QDate ? v.toDate().toString(u"dd.MM.yyyy"_s)
                                                              : v.toString().trimmed());
                out << teile.join(u'|');
            }
        return out.join(u"; "_s).toStdString();
    }

    std::string meldungen() const { return boxen().join(u" | "_s).toStdString(); }

    // ---- the administration program

    // "Allgemein › Betrieb": the works of the yard.
    void betriebAnlegen(startmaskebasis *maske)
    {
        neuAufKarte<stammliste>(maske, {u"Allgemein"_s, u"Betrieb"_s}, u"stfirm"_s, [&](stammliste &k) {
            tippenTab(k, u"01"_s);
            tippenTab(k, u"Bauhof"_s);
        });
        EXPECT_EQ(gespeichert(u"SELECT firm_nr, bez FROM {firm}"_s), "01|Bauhof") << meldungen();
    }

    // "Zeitvorgaben › Tagesmodelle": the working day of eight hours.
    void tagesmodellAnlegen(startmaskebasis *maske)
    {
        neuAufKarte<stztag>(maske, {u"Zeitvorgaben"_s, u"Tagesmodelle"_s}, u"stztag"_s, [&](stztag &k) {
            eintippen(k, k.getZtag_nr, u"T8"_s);
            eintippen(k, k.getBez, u"Normaltag"_s);
            eintippen(k, k.getVonsoll1, u"0700"_s);
            eintippen(k, k.getBissoll1, u"1530"_s);
            eintippen(k, k.getSollzeit1, u"8"_s);
        });
        EXPECT_EQ(gespeichert(u"SELECT ztag_nr, bez, vonsoll1, bissoll1, sollzeit1 FROM {ztag}"_s),
                  "T8|Normaltag|07:00|15:30|480")
            << meldungen();
    }

    // "Zeitvorgaben › Zeitmodelle": the week of five such days.
    void zeitmodellAnlegen(startmaskebasis *maske)
    {
        neuAufKarte<stzmod>(maske, {u"Zeitvorgaben"_s, u"Zeitmodelle"_s}, u"stzmod"_s, [&](stzmod &k) {
            eintippen(k, k.getNr, u"W40"_s);
            eintippen(k, k.getBez, u"Woche 40 Stunden"_s);
            eintippen(k, k.getTage, u"7"_s);
            eintippen(k, k.getAnzstd, u"40"_s);
            for (int tag = 1; tag <= 5; ++tag)
                waehlen(k, k.grdTage->cellWidget(tag - 1, 2), u"T8"_s);
        });
        EXPECT_EQ(gespeichert(u"SELECT zmod_nr, bez, tage, anzstd FROM {zmod}"_s), "W40|Woche 40 Stunden|7|40")
            << meldungen();
        EXPECT_EQ(gespeichert(u"SELECT lfd_nr, ztag_nr FROM {zmodtage} ORDER BY lfd_nr"_s),
                  "1|T8; 2|T8; 3|T8; 4|T8; 5|T8; 6|; 7|");
    }

    // "Haushalt › Amt/Abteilung": the office that gives the yard its orders.
    void amtAnlegen(startmaskebasis *maske)
    {
        neuInUebersicht<stamm::detail>(maske, {u"Haushalt"_s, u"Amt/Abteilung"_s}, u"stabamue"_s,
                                       [&](stamm::detail &d) {
                                           eintippen(d, d.feld(u"abam_nr"_s), u"66"_s);
                                           eintippen(d, d.feld(u"bez"_s), u"Tiefbauamt"_s);
                                       });
        EXPECT_EQ(gespeichert(u"SELECT abam_nr, bez FROM {abam}"_s), "66|Tiefbauamt") << meldungen();
        // asked after the save: "Ja", the default
        EXPECT_EQ(meldungen(), "Soll das Amt/Abteilung jedem Benutzer zur Verfügung stehen?");
        ui.clear();
    }

    // "Haushalt › Ausgabe-Hhst. / Einnahme-Hhst.": the office's income and
    // expense posts of the yard.
    void haushaltsstellenAnlegen(startmaskebasis *maske)
    {
        beiForm<sthhst>(u"sthhst"_s, [&](sthhst &u) {
            const struct {
                const char *art, *nr, *bez;
            } posten[] = {{"E", "E100", "Bauhof Erträge"}, {"U", "U100", "Bauhof Unterhaltung"}};
            for (const auto &p : posten)
                neuInDetail<sthhstbe>(u, u"sthhstbe"_s, [&](sthhstbe &d) {
                    waehlen(d, d.cboTyp, QString::fromUtf8(p.art));
                    eintippen(d, d.getNr, QString::fromUtf8(p.nr));
                    eintippen(d, d.getBez, QString::fromUtf8(p.bez));
                    eintippen(d, d.getAbam, u"66"_s);
                    eintippen(d, d.getFirm, u"01"_s);
                });
            taste(u, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"Haushalt"_s, u"Ausgabe-Hhst. / Einnahme-Hhst."_s});
        EXPECT_EQ(gespeichert(u"SELECT typ, hhst_nr, bez, abam_nr, firm_nr FROM {hhst} ORDER BY typ"_s),
                  "E|E100|Bauhof Erträge|66|01; U|U100|Bauhof Unterhaltung|66|01")
            << meldungen();
    }

    // "Haushalt › Kostenstelle": the cost centre of the streets.
    void kostenstelleAnlegen(startmaskebasis *maske)
    {
        neuInUebersicht<stkostbe>(maske, {u"Haushalt"_s, u"Kostenstelle"_s}, u"stkost"_s, [&](stkostbe &d) {
            eintippen(d, d.getNr, u"K1"_s);
            eintippen(d, d.getBez, u"Straßen"_s);
            eintippen(d, d.getUhst, u"U100"_s);
        });
        EXPECT_EQ(gespeichert(u"SELECT kost_nr, bez, uhst_nr FROM {kost}"_s), "K1|Straßen|U100") << meldungen();
    }

    // "Allgemein › Tätigkeiten › Tätigkeiten": mowing, booked in hours.
    void taetigkeitAnlegen(startmaskebasis *maske)
    {
        neuInUebersicht<stammue::detail>(maske, {u"Allgemein"_s, u"Tätigkeiten"_s, u"Tätigkeiten"_s}, u"staartue"_s,
                                         [&](stammue::detail &d) {
                                             eintippen(d, d.getNr, u"10"_s);
                                             eintippen(d, d.getBez, u"Mähen"_s);
                                         });
        EXPECT_EQ(gespeichert(u"SELECT aart_nr, bez FROM {aart}"_s), "10|Mähen") << meldungen();
    }

    // "Allgemein › Ortsteile / Objekt › Ortsteile": the district.
    void ortsteilAnlegen(startmaskebasis *maske)
    {
        neuInUebersicht<stortsbe>(maske, {u"Allgemein"_s, u"Ortsteile / Objekt"_s, u"Ortsteile"_s}, u"storts"_s,
                                  [&](stortsbe &d) {
                                      eintippen(d, d.getNr, u"10"_s);
                                      eintippen(d, d.getBez, u"Altstadt"_s);
                                  });
        EXPECT_EQ(gespeichert(u"SELECT orts_nr, bez FROM {ortsteil}"_s), "10|Altstadt") << meldungen();
    }

    // "Allgemein › Ortsteile / Objekt › Strassen": the street in it.
    void strasseAnlegen(startmaskebasis *maske)
    {
        neuAufKarte<stammliste>(maske, {u"Allgemein"_s, u"Ortsteile / Objekt"_s, u"Strassen"_s}, u"ststra"_s,
                                [&](stammliste &k) {
                                    eintippen(k, k.getNr, u"S1"_s);
                                    eintippen(k, k.getBez, u"Hauptstraße"_s);
                                    eintippen(k, k.feldControl(u"orts_nr"_s), u"10"_s);
                                });
        EXPECT_EQ(gespeichert(u"SELECT stra_nr, bez, orts_nr FROM {strasse}"_s), "S1|Hauptstraße|10") << meldungen();
    }

    // "Allgemein › Ortsteile / Objekt › Objekt": the park on that street,
    // whose district the street brings.
    void objektAnlegen(startmaskebasis *maske)
    {
        neuInUebersicht<stammue::detail>(maske, {u"Allgemein"_s, u"Ortsteile / Objekt"_s, u"Objekt"_s}, u"stobje"_s,
                                         [&](stammue::detail &d) {
                                             eintippen(d, d.getNr, u"PARK1"_s);
                                             eintippen(d, d.getBez, u"Stadtpark"_s);
                                             eintippen(d, d.feldControl(u"stra_nr"_s), u"S1"_s);
                                         });
        EXPECT_EQ(gespeichert(u"SELECT obje_nr, bez, stra_nr, orts_nr FROM {obje}"_s), "PARK1|Stadtpark|S1|10")
            << meldungen();
    }

    // "System › Auftragsnummern anlegen": the year's numbers of single
    // orders, "26/0000001" on.
    void auftragsnummernAnlegen(startmaskebasis *maske)
    {
        beiForm<stanum>(u"stanum"_s, [&](stanum &f) {
            eintippen(f, f.txtPraefix, u"26/"_s);
            eintippen(f, f.getVon, u"1"_s);
            eintippen(f, f.getBis, u"500"_s);
            eintippen(f, f.getStellen, u"7"_s);
            klicken(f.butHinzufuegen);
            taste(f, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"System"_s, u"Auftragsnummern anlegen"_s});
        EXPECT_EQ(meldungen(), "500 Nummern wurden angelegt, 0 waren bereits vorhanden.");
        ui.clear();
        EXPECT_EQ(gespeichert(u"SELECT typ, count(*), min(auft_nr), max(auft_nr) FROM {auftkonr} GROUP BY typ"_s),
                  "E|500|26/0000001|26/0000500");
    }

    // ---- the main program

    // Chooses the bar captioned `bar` of the shortcut menu that a right click
    // on row `zeile` of the list (below the rows: none) opens, with the mouse.
    static void imKurzmenue(olelistbox *liste, int zeile, const QString &bar)
    {
        ASSERT_NE(liste, nullptr);
        auto *warten = new QTimer;
        warten->setInterval(5);
        QObject::connect(warten, &QTimer::timeout, [warten, bar] {
            auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menue || !menue->isVisible())
                return;
            warten->stop();
            warten->deleteLater();
            for (QAction *a : menue->actions())
                if (a->text().remove(u'&') == bar) {
                    QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(a).center());
                    return;
                }
            ADD_FAILURE() << "no bar " << bar.toStdString();
            menue->close();
        });
        warten->start();
        QTreeView *ansicht = liste->ansicht();
        const QRect r = ansicht->visualRect(ansicht->model()->index(zeile, 0));
        const QPoint wo = zeile < liste->ListCount() ? r.center() : QPoint(20, ansicht->viewport()->height() - 5);
        QTest::mouseClick(ansicht->viewport(), Qt::RightButton, {}, wo);
        QApplication::processEvents();
    }

    // The rows of a list, each as its trimmed cells joined by "|", the rows
    // joined by "; ".
    static std::string zeilen(const olelistbox *liste)
    {
        QStringList out;
        for (int z = 0; z < liste->ListCount(); ++z) {
            QStringList zellen;
            for (int s = 1; s <= liste->ColumnCount(); ++s)
                zellen << liste->CellText(z, s).trimmed();
            out << zellen.join(u'|');
        }
        return out.join(u"; "_s).toStdString();
    }

    // "Personal › Gruppen › Lohngruppen": the rate group of the workers.
    void lohngruppeAnlegen(startmaskebasis *maske)
    {
        neuAufKarte<stammliste>(maske, {u"Personal"_s, u"Gruppen"_s, u"Lohngruppen"_s}, u"stlogp"_s,
                                [&](stammliste &k) {
                                    eintippen(k, k.getNr, u"L1"_s);
                                    eintippen(k, k.getBez, u"Facharbeiter"_s);
                                });
        EXPECT_EQ(gespeichert(u"SELECT logp_nr, bez FROM {logp}"_s), "L1|Facharbeiter") << meldungen();
    }

    // "Personal › Personenübersicht", "Person neu": the worker on the week
    // model from the 1st, and after the card's save her hour rate.
    void personAnlegen(startmaskebasis *maske)
    {
        beiForm<vepersue>(u"vepersue"_s, [&](vepersue &u) {
            beiForm<stpers>(u"stpers"_s, [&](stpers &k) {
                beiForm<stvspebe>(u"stvspebe"_s, [&](stvspebe &d) {
                    eintippen(d, d.getGiltab, u"01.03.2026"_s);
                    eintippen(d, d.getEwert, u"45"_s);
                    taste(d, Qt::Key_F10);
                });
                eintippen(k, k.txtPers_nr, u"100"_s);
                eintippen(k, k.txtName1, u"Adler"_s);
                eintippen(k, k.txtName2, u"Anna"_s);
                waehlen(k, k.getcboOgr3, u"Bauhof"_s);
                waehlen(k, k.getcboOgr4, u"Facharbeiter"_s);
                eintippen(k, k.getEindat, u"01.03.2026"_s);
                waehlen(k, k.cboModellAllgemein.value(0), u"Woche"_s);
                eintippen(k, k.datModellAllgemein.value(0), u"02.03.2026"_s);
                taste(k, Qt::Key_S, Qt::ControlModifier);
                taste(k, Qt::Key_Escape);
            });
            imKurzmenue(u.oleListbox, 0, u"Person neu"_s);
            taste(u, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"Personal"_s, u"Personenübersicht"_s});
        // the empty list says so before the first person
        EXPECT_EQ(meldungen(), "Sie haben noch keine Personen angelegt!");
        ui.clear();
        EXPECT_EQ(
            gespeichert(u"SELECT pers_nr, name1, name2, ogr3, ogr4, ogr1, eindat, pzmod_nr1, pzmod_nr1d FROM {pers}"_s),
            "100|Adler|Anna|01|L1|ARB|01.03.2026|W40|02.03.2026")
            << meldungen();
        EXPECT_EQ(gespeichert(u"SELECT typ, pers_nr, giltab, ewert FROM {lobe}"_s), "1|100|01.03.2026|45")
            << meldungen();
    }

    // "Fuhrpark › Fuhrparkübersicht", "Fahrzeug neu": the truck, billed by
    // the hour.
    void fahrzeugAnlegen(startmaskebasis *maske)
    {
        beiForm<vefumaue>(u"vefumaue"_s, [&](vefumaue &u) {
            beiForm<stfuma>(u"stfuma"_s, [&](stfuma &k) {
                eintippen(k, k.txtFuma_nr, u"LKW1"_s);
                eintippen(k, k.txtBez1, u"Kipper"_s);
                waehlen(k, k.cboFirm, u"Bauhof"_s);
                waehlen(k, k.cboVerart.value(0), u"Stundensatz"_s);
                taste(k, Qt::Key_S, Qt::ControlModifier);
                taste(k, Qt::Key_Escape);
            });
            imKurzmenue(u.oleListbox, 0, u"Fahrzeug neu"_s);
            taste(u, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"Fuhrpark"_s, u"Fuhrparkübersicht"_s});
        EXPECT_EQ(gespeichert(u"SELECT satzart, fuma_nr, bez1, firm_nr, verart1_in FROM {fuma}"_s),
                  "F|LKW1|Kipper|01|2")
            << meldungen();
    }

    // "Aufträge › Einzelaufträge", Ctrl+N: the office's order to mow the
    // park, on the yard's posts; answers its number.
    QString auftragAnlegen(startmaskebasis *maske)
    {
        QString nr;
        neuAufKarte<auftragskarte>(maske, {u"Aufträge"_s, u"Einzelaufträge"_s}, u"stdaauft"_s, [&](auftragskarte &k) {
            nr = k.txtAuft_nr->text().trimmed();
            eintippen(k, k.getEHhst, u"E100"_s);
            eintippen(k, k.getAbam, u"66"_s);
            eintippen(k, k.getUhhst, u"U100"_s);
            // the second expense post follows the first
            eintippen(k, k.getObje, u"PARK1"_s);
            eintippen(k, k.getAart, u"10"_s);
            eintippen(k, k.edtAuft_text, u"Rasen mähen"_s);
        });
        EXPECT_FALSE(nr.isEmpty()) << "a number drawn";
        EXPECT_EQ(
            gespeichert(u"SELECT auft_nr, status, firm_nr, ehst_nr, abam_nr, uhst_nr, uhst_nrmat, obje_nr, aart_nr, "
                        u"auft_text FROM {auftkopf}"_s),
            (nr + u"|1|01|E100|66|U100|U100|PARK1|10|Rasen mähen"_s).toStdString())
            << meldungen();
        return nr;
    }

    // The name of the field that has the focus (a lookup's, not its box's).
    static QString fokusfeld()
    {
        const QWidget *w = QApplication::focusWidget();
        if (const auto *l = qobject_cast<const vz::kl::suchenfeld *>(w ? w->parentWidget() : nullptr))
            return l->objectName();
        return w ? w->objectName() : QString();
    }

    // "Leistungserfassung › Schnellerfassung": Anna Adler's day, by keys
    // alone along the mask's tab order: her number, the day, the order, the
    // activity, eight hours and the truck, and Enter in the next empty
    // vehicle slot takes it over.
    void tagBuchen(startmaskebasis *maske, const QString &auftrag)
    {
        QStringList weg;
        beiForm<schnellerfassung>(u"veauftff"_s, [&](schnellerfassung &f) {
            const auto tippen = [&](const QString &text, Qt::Key k = Qt::Key_Tab) {
                weg << fokusfeld();
                if (QWidget *w = QApplication::focusWidget(); w && !text.isEmpty())
                    vz::test::tippen(w, text);
                taste(f, k);
            };
            taste(f, Qt::Key_Tab, Qt::ShiftModifier); // the start's Enter has left the person field
            tippen(u"100"_s);
            tippen(QString()); // the list's search dates
            tippen(QString());
            tippen(QString()); // the list
            tippen(u"16.03.2026"_s);
            tippen(auftrag);
            tippen(u"10"_s);
            tippen(u"8"_s);
            tippen(u"LKW1"_s);
            tippen(QString()); // its hours: the duration
            tippen(QString(), Qt::Key_Return);
            taste(f, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"Leistungserfassung"_s, u"Schnellerfassung"_s});
        EXPECT_EQ(weg.join(u' ').toStdString(),
                  "getPerson getsuchenVonDatum getsuchenBisDatum  getVonDatum getAuftrag getAart getAnzStd getFM1 "
                  "getFumaStd1 getFM2");
        EXPECT_EQ(gespeichert(u"SELECT auft_nr, pers_nr, dispdat, anzstd, estdsatz FROM {auftpers}"_s),
                  (auftrag + u"|100|16.03.2026|8|45"_s).toStdString())
            << meldungen();
        EXPECT_EQ(gespeichert(u"SELECT auft_nr, satzart, fuma_nr, anzstd FROM {auftfuma}"_s),
                  (auftrag + u"|F|LKW1|8"_s).toStdString())
            << meldungen();
    }

    // "Leistungserfassung › Tagesübersicht": her day in the day book, the
    // booking's hours on the order against the week model's target.
    void tagesuebersichtZeigt(startmaskebasis *maske, const QString &auftrag)
    {
        std::string name, einzeln, gesamt, zahlen;
        beiForm<vepersta>(u"vepersta"_s, [&](vepersta &f) {
            eintippen(f, f.getPers_nr, u"100"_s);
            name = f.labName->caption().toStdString();
            einzeln = zeilen(f.lbEinzel);
            gesamt = zeilen(f.lbGesamt);
            zahlen = (f.getZeitSoll->text() + u' ' + f.getIstIst->text() + u' ' + f.saySaldo->text()).toStdString();
            taste(f, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"Leistungserfassung"_s, u"Tagesübersicht"_s});
        EXPECT_EQ(name, "Adler, Anna");
        EXPECT_EQ(einzeln, (auftrag.leftJustified(20) + u"     1|0100||8,00|8:00||0|0"_s).toStdString())
            << "the day's booking";
        EXPECT_EQ(gesamt, "0100||8,00|8:00");
        EXPECT_EQ(zahlen, "8,00 8,00 0,00") << "target, present, balance";
    }

    // "Aufträge › Auftragsübersicht": the order with its costs in the
    // amounts line, and the list printed, read back from its PDF.
    void auftragsuebersichtZeigt(startmaskebasis *maske, const QString &auftrag)
    {
        QString nummer, betraege;
        QStringList gedruckt;
        frmbasisform::setBerichtsvorschau(
            [&](const vz::report::Document &d, QWidget *) { gedruckt.append(vz::test::pdfText(d)); });
        beiForm<veauftue>(u"veauftue"_s, [&](veauftue &f) {
            ASSERT_EQ(f.oleListbox->ListCount(), 1);
            nummer = f.oleListbox->CellText(0, veauftue::ZNummer).trimmed();
            imKurzmenue(f.oleListbox, 0, u"Beträge anzeigen/verstecken"_s);
            betraege = f.oleListbox->ListSubText(0).simplified();
            klicken(f.butprint);
            taste(f, Qt::Key_Escape);
        });
        eintragOeffnen(maske, {u"Aufträge"_s, u"Auftragsübersicht"_s});
        frmbasisform::setBerichtsvorschau({});
        EXPECT_EQ(nummer, auftrag);
        EXPECT_EQ(betraege.toStdString(),
                  "Personalkosten: 360,00 € Materialkosten: 0,00 € Zuschläge: 0,00 € "
                  "Fahrzeugkosten: 0,00 € Fremdkosten: 0,00 € Gesamt: 360,00 €")
            << "eight hours at 45,00 €";
        ASSERT_EQ(gedruckt.size(), 1) << meldungen();
        const QString text = gedruckt.first().simplified();
        for (const QString &t : {u"Auftragsübersicht"_s, auftrag, u"Rasen mähen"_s, u"1 Aufträge"_s})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << " in " << text.toStdString();
    }

    std::unique_ptr<vz::test::Installation> inst;
    LokaleInstallation zugang;
};

} // namespace

TEST_P(ErsterArbeitstag, MasterDataOrdersAndTheFirstBookedDay)
{
    cExe = u"VR_SYSTEM"_s;
    {
        projektapplikationsystem app(&fenster);
        ASSERT_TRUE(app.Init(u"SYS"_s));
        anmelden(zugang.kennung, zugang.passwort);
        ASSERT_TRUE(app.Starten());
        ASSERT_NE(app.SystemMaske(), nullptr);
        EXPECT_TRUE(boxen().isEmpty()) << meldungen();

        systemmaske *maske = app.SystemMaske();
        betriebAnlegen(maske);
        tagesmodellAnlegen(maske);
        zeitmodellAnlegen(maske);
        amtAnlegen(maske);
        haushaltsstellenAnlegen(maske);
        kostenstelleAnlegen(maske);
        taetigkeitAnlegen(maske);
        ortsteilAnlegen(maske);
        strasseAnlegen(maske);
        objektAnlegen(maske);
        auftragsnummernAnlegen(maske);
        EXPECT_TRUE(boxen().isEmpty()) << meldungen();
        app.Destroy();
    }
    ui.clear();
    cExe = u"VR_START"_s;
    {
        projektapplikationstart app(&fenster);
        ASSERT_TRUE(app.Init(u"HAUPT"_s));
        anmelden(zugang.kennung, zugang.passwort);
        ASSERT_TRUE(app.Starten());
        startmaske *maske = app.StartMaske();
        ASSERT_NE(maske, nullptr);
        EXPECT_TRUE(boxen().isEmpty()) << meldungen();

        lohngruppeAnlegen(maske);
        personAnlegen(maske);
        fahrzeugAnlegen(maske);
        const QString auftrag = auftragAnlegen(maske);
        tagBuchen(maske, auftrag);
        tagesuebersichtZeigt(maske, auftrag);
        auftragsuebersichtZeigt(maske, auftrag);
        EXPECT_TRUE(boxen().isEmpty()) << meldungen();
        app.Destroy();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ErsterArbeitstag,
                         ::testing::Values(vz::db::Engine::Sqlite, vz::db::Engine::Postgres), vz::test::engineName);
