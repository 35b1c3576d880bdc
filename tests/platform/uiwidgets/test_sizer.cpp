#include "platform/uiwidgets/bildschirmflaeche.h"
#include "platform/uiwidgets/olelistbox.h"
#include "platform/uiwidgets/sizer.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include "tests/support/gezeigt.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form of 400 x 300 pixels (font 9 points) inside a shown window, so that
// its size changes arrive as they do on screen.
struct Form {
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    QWidget *form = new QWidget(fenster.get());

    Form()
    {
        fenster->resize(1000, 800);
        form->setGeometry(0, 0, 400, 300);
        QFont f = form->font();
        f.setPointSizeF(9);
        form->setFont(f);
        fenster->show();
    }
    template <typename T>
    T *neu(const QRect &g, QWidget *in = nullptr, const char *name = nullptr)
    {
        T *w = new T(in ? in : form);
        w->setGeometry(g);
        if (name)
            w->setObjectName(QString::fromLatin1(name));
        w->show();
        return w;
    }
    void groesse(int b, int h) const { form->resize(b, h); }
};

void punkte(QWidget *w, double p)
{
    QFont f = w->font();
    f.setPointSizeF(p);
    w->setFont(f);
}

} // namespace

TEST(Sizer, ScalesPlacesBySizeAndFontsByTheDampedFactorAndComesBackExactly)
{
    Form f;
    auto *label = f.neu<QLabel>({10, 20, 100, 30});
    punkte(label, 10);
    auto *feld = f.neu<QLineEdit>({40, 50, 120, 22}); // the form's font
    sizer s(f.form);
    EXPECT_EQ(f.form->minimumSize(), QSize(200, 150));
    EXPECT_TRUE(s.isHidden());
    EXPECT_EQ(s.pos(), QPoint(400 - 14 + 1, 300 - 14 + 1));

    struct Fall {
        QSize form;
        QRect label, feld;
        double labelPunkte, feldPunkte;
    };
    const QList<Fall> faelle = {
        // 150 % wide, 120 % high: font factor 1.2
        {{600, 360}, {15, 24, 150, 36}, {60, 60, 180, 26}, 12, 11},
        // 50 % of both: fonts by min((2 * 0.5 + 1) / 3, (3 * 0.5 + 1) / 4) = 0.625
        {{200, 150}, {5, 10, 50, 15}, {20, 25, 60, 11}, 6, 6},
        // back at the designed size: everything as designed
        {{400, 300}, {10, 20, 100, 30}, {40, 50, 120, 22}, 10, 9},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.form.width());
        f.groesse(c.form.width(), c.form.height());
        EXPECT_EQ(s.oldwidth(), c.form.width());
        EXPECT_EQ(label->geometry(), c.label);
        EXPECT_EQ(feld->geometry(), c.feld);
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), c.labelPunkte);
        EXPECT_DOUBLE_EQ(feld->font().pointSizeF(), c.feldPunkte);
        EXPECT_EQ(s.pos(), QPoint(c.form.width() - 13, c.form.height() - 13));
    }
    EXPECT_EQ(s.resizewidth(), 400);
    EXPECT_EQ(s.resizeheight(), 300);

    // without font sizing fonts keep their designed size
    s.setFontsizing(false);
    f.groesse(800, 600);
    EXPECT_EQ(label->geometry(), QRect(20, 40, 200, 60));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(feld->font().pointSizeF(), 9);
}

TEST(Sizer, ASizeAlreadyScaledToChangesNothing)
{
    Form f;
    auto *label = f.neu<QLabel>({10, 20, 100, 30});
    sizer s(f.form);
    label->move(77, 66); // the form moved it itself
    s.frmresize();        // still the designed size
    EXPECT_EQ(label->pos(), QPoint(77, 66));
    f.groesse(800, 600);
    label->move(1, 1);
    s.frmresize();
    EXPECT_EQ(label->pos(), QPoint(1, 1));
}

// The design is what the form holds when it is first shown, and what it lays
// out anew under an Entwurf once shown: neither change scales, and every later
// size scales from it and comes back to it.
TEST(Sizer, TheDesignIsWhatTheFormHoldsWhenShownOrLaidOutAnew)
{
    {
        // a window that sets its height after its sizer was made (a form's Init)
        QWidget form;
        form.resize(400, 300);
        auto *label = new QLabel(&form);
        label->setGeometry(10, 250, 100, 20);
        sizer s(&form);
        form.resize(400, 200);
        form.show();
        EXPECT_EQ(label->geometry(), QRect(10, 250, 100, 20)) << "shown at its design";
        EXPECT_EQ(QSize(s.resizewidth(), s.resizeheight()), QSize(400, 200));
        EXPECT_EQ(form.minimumSize(), QSize(200, 100));
        form.resize(800, 400);
        QApplication::processEvents();
        EXPECT_EQ(label->geometry(), QRect(20, 500, 200, 40));
    }
    {
        // a form shown, then laid out anew: wider, a label moved, one added
        Form f;
        auto *label = f.neu<QLabel>({10, 20, 100, 30});
        sizer s(f.form);
        f.groesse(800, 600);
        EXPECT_EQ(label->geometry(), QRect(20, 40, 200, 60)) << "scaled before the new layout";
        f.groesse(400, 300);
        QLabel *neu = nullptr;
        {
            const sizer::Entwurf entwurf(&s);
            const sizer::Entwurf innen(&s);
            f.groesse(500, 300);
            label->setGeometry(300, 20, 100, 30);
            neu = f.neu<QLabel>({10, 200, 80, 20});
            f.groesse(600, 400);
            s.frmresize();
            EXPECT_EQ(label->geometry(), QRect(300, 20, 100, 30)) << "nothing scales while laid out";
            EXPECT_EQ(s.resizewidth(), 400) << "not yet designed while an Entwurf is open";
        }
        EXPECT_EQ(QSize(s.resizewidth(), s.resizeheight()), QSize(600, 400));
        EXPECT_EQ(f.form->minimumSize(), QSize(300, 200));
        f.groesse(900, 200);
        EXPECT_EQ(label->geometry(), QRect(450, 10, 150, 15));
        EXPECT_EQ(neu->geometry(), QRect(15, 100, 120, 10));
        f.groesse(600, 400);
        EXPECT_EQ(label->geometry(), QRect(300, 20, 100, 30));
        EXPECT_EQ(neu->geometry(), QRect(10, 200, 80, 20));
    }
    {
        const sizer::Entwurf ohne(nullptr); // a form without a sizer lays itself out as it likes
    }
}

// Fonts shrink less than widths: a caption as wide as its text is cut at half
// the form's width, one as wide as textbreite stays whole down to its factor,
// a field with its frame and margins too.
TEST(Sizer, TextbreiteKeepsATextWholeDownToItsFactor)
{
    const QString text = QStringLiteral("Anwesend");
    const QString wert = QStringLiteral("-888,88");
    for (const double faktor : {0.5, 0.75}) {
        SCOPED_TRACE(faktor);
        Form f;
        punkte(f.form, 9);
        auto *knapp = f.neu<QLabel>({10, 10, 10, 20});
        knapp->setText(text);
        knapp->resize(knapp->sizeHint().width(), 20);
        auto *label = f.neu<QLabel>({10, 40, 10, 20});
        label->setText(text);
        label->resize(sizer::textbreite(label->font(), text, 0, faktor), 20);
        auto *feld = f.neu<QLineEdit>({10, 70, 10, 22});
        feld->setText(wert);
        const int rand = feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, feld) + 2;
        feld->resize(sizer::textbreite(feld->font(), wert, rand, faktor), 22);
        sizer s(f.form);
        for (QWidget *w : std::initializer_list<QWidget *>{knapp, label, feld})
            EXPECT_TRUE(vz::test::zeigtTextGanz(w)) << "designed";
        f.groesse(int(400 * faktor), 300);
        if (faktor == 0.5) {
            EXPECT_FALSE(vz::test::zeigtTextGanz(knapp)) << "as wide as its text: cut";
        }
        EXPECT_TRUE(vz::test::zeigtTextGanz(label));
        EXPECT_TRUE(vz::test::zeigtTextGanz(feld));
    }
}

// A window that opens larger than the available area is made as large as the
// area allows (its sizer scales it) and moved inside, as little as it must; a
// minimum size larger than the area puts it at the area's corner; a maximised
// window and a child are left alone.
TEST(Sizer, AWindowOpensWithinTheAvailableArea)
{
    const QRect flaeche(100, 0, 1000, 700);
    const struct {
        const char *fall;
        QRect fenster;
        QSize minimum;
        QRect danach;
    } faelle[] = {
        {"inside", {150, 50, 800, 600}, {}, {150, 50, 800, 600}},
        {"over the right edge", {500, 50, 800, 600}, {}, {300, 50, 800, 600}},
        {"left of the area, below it", {0, 300, 800, 600}, {}, {100, 100, 800, 600}},
        {"wider than the area", {300, 50, 1281, 600}, {}, {100, 50, 1000, 600}},
        {"larger than the area", {320, 180, 1281, 770}, {}, {100, 0, 1000, 700}},
        {"minimum larger than the area", {320, 180, 1281, 770}, {1100, 200}, {100, 0, 1100, 700}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        QWidget fenster;
        fenster.setGeometry(fall.fenster);
        if (fall.minimum.isValid())
            fenster.setMinimumSize(fall.minimum);
        vz::ui::inFlaecheEinpassen(fenster, flaeche);
        EXPECT_EQ(fenster.geometry(), fall.danach);
    }
    {
        // shown, its frame inside the area too; its sizer scales it to the area
        QWidget fenster;
        fenster.setGeometry(300, 200, 1200, 700);
        auto *label = new QLabel(&fenster);
        label->setGeometry(1000, 600, 100, 20);
        sizer s(&fenster);
        fenster.show();
        QApplication::processEvents();
        const QSize rahmen = fenster.frameGeometry().size() - fenster.size();
        vz::ui::inFlaecheEinpassen(fenster, QRect(QPoint(0, 0), QSize(600, 700) + rahmen));
        QApplication::processEvents();
        EXPECT_EQ(fenster.size(), QSize(600, 700));
        EXPECT_EQ(fenster.frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(label->geometry(), QRect(500, 600, 50, 20));
    }
    {
        QWidget fenster;
        fenster.setGeometry(0, 0, 1200, 900);
        fenster.setWindowState(Qt::WindowMaximized);
        const QRect vorher = fenster.geometry();
        vz::ui::inFlaecheEinpassen(fenster, flaeche);
        EXPECT_EQ(fenster.geometry(), vorher) << "maximised";
        QWidget kind(&fenster);
        kind.setGeometry(900, 800, 400, 300);
        vz::ui::inFlaecheEinpassen(kind, flaeche);
        EXPECT_EQ(kind.geometry(), QRect(900, 800, 400, 300)) << "a child";
    }
    // the area set for the windows wins over the screen's
    QWidget fenster;
    {
        const vz::ui::BildschirmflaecheSetzen klein(QRect(0, 0, 640, 480));
        EXPECT_EQ(vz::ui::verfuegbareFlaeche(fenster), QRect(0, 0, 640, 480));
        {
            const vz::ui::BildschirmflaecheSetzen noch(QRect(0, 0, 320, 200));
            EXPECT_EQ(vz::ui::verfuegbareFlaeche(fenster), QRect(0, 0, 320, 200));
        }
        EXPECT_EQ(vz::ui::verfuegbareFlaeche(fenster), QRect(0, 0, 640, 480)) << "the one before again";
    }
}

TEST(Sizer, SettingResizeDecidesWhetherAndWhenTheFormScales)
{
    {
        Form f;
        EXPECT_EQ(sizer::anlegen(f.form, QStringLiteral("0")), nullptr);
        EXPECT_EQ(f.form->minimumSize(), QSize(0, 0));
    }
    {
        Form f;
        auto *label = f.neu<QLabel>({10, 10, 100, 20});
        sizer *s = sizer::anlegen(f.form, QStringLiteral("1"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), f.form);
        f.groesse(800, 600);
        EXPECT_EQ(label->geometry(), QRect(20, 20, 200, 40));
    }
    {
        // another value: the sizer exists and fixes the minimum size, but the
        // form's size changes do not scale
        Form f;
        auto *label = f.neu<QLabel>({10, 10, 100, 20});
        sizer *s = sizer::anlegen(f.form, QStringLiteral("2"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(f.form->minimumSize(), QSize(200, 150));
        f.groesse(800, 600);
        EXPECT_EQ(label->geometry(), QRect(10, 10, 100, 20));
    }
}

TEST(Sizer, ThreeDLinesKeepTheirThickness)
{
    Form f;
    auto *waagerecht = f.neu<QFrame>({10, 100, 200, 2});
    waagerecht->setFrameShape(QFrame::HLine);
    waagerecht->setFrameShadow(QFrame::Sunken);
    auto *senkrecht = f.neu<QFrame>({300, 10, 2, 100});
    senkrecht->setFrameShape(QFrame::VLine);
    senkrecht->setFrameShadow(QFrame::Raised);
    auto *flach = f.neu<QFrame>({10, 200, 200, 2});
    flach->setFrameShape(QFrame::HLine);
    flach->setFrameShadow(QFrame::Plain);
    sizer s(f.form);
    f.groesse(800, 600);
    EXPECT_EQ(waagerecht->geometry(), QRect(20, 200, 400, 2));
    EXPECT_EQ(senkrecht->geometry(), QRect(600, 20, 2, 200));
    EXPECT_EQ(flach->geometry(), QRect(20, 400, 400, 4)); // not a 3D line: scales
}

TEST(Sizer, WidthcalcSpreadsBorderAndScrollBarOverTheColumns)
{
    struct Fall {
        const char *liste;
        double w;
        int spalten;
        const char *erwartet;
    };
    const QList<Fall> faelle = {
        {"50,0,250", 2, 3, "108,0,508"},   // c = 23 / 3
        {"50,0,250", 1, 3, "50,0,250"},    // factor 1: unchanged
        {"50,0,250", 2, 0, "50,0,250"},    // no columns: unchanged
        {"50,,250,", 2, 2, "112,512"},     // empty entries dropped, c = 23 / 2
        {"100", 0.5, 1, "39"},             // (100 + 23) * 0.5 - 23 = 38.5
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.liste);
        EXPECT_EQ(sizer::widthcalc(QString::fromLatin1(c.liste), c.w, c.spalten, 17), QString::fromLatin1(c.erwartet));
    }
}

TEST(Sizer, ThePrintStripPlacesItselfItsOtherContentsScale)
{
    Form f;
    auto *leiste = f.neu<QWidget>({5, 5, 100, 30}, nullptr, "tbDrucken");
    auto *drucken = f.neu<QPushButton>({0, 0, 30, 30}, leiste, "CMDDRUCKEN1");
    auto *zusatz = f.neu<QPushButton>({40, 0, 30, 30}, leiste, "cmdZusatz");
    auto *info = f.neu<QLabel>({200, 5, 80, 20}, nullptr, " labAwInfo ");
    const double infoPunkte = info->font().pointSizeF();
    sizer s(f.form);
    f.groesse(800, 600);
    EXPECT_EQ(leiste->geometry(), QRect(5, 5, 100, 30));
    EXPECT_EQ(drucken->geometry(), QRect(0, 0, 30, 30));
    EXPECT_EQ(zusatz->geometry(), QRect(80, 0, 60, 60));
    EXPECT_EQ(info->geometry(), QRect(200, 5, 80, 20));
    EXPECT_DOUBLE_EQ(info->font().pointSizeF(), infoPunkte);
    EXPECT_DOUBLE_EQ(zusatz->font().pointSizeF(), 18);
}

TEST(Sizer, FromFieldsTakeTheMeasuresOfTheFirstOne)
{
    Form f;
    auto *panel = f.neu<QWidget>({0, 100, 400, 30});
    auto *von = f.neu<QLineEdit>({170, 0, 100, 21}, panel, "getVonWasDenn");
    auto *bis = f.neu<QLineEdit>({300, 0, 50, 21}, panel, "getBisWasDenn");
    sizer s(f.form);
    f.groesse(600, 450);
    EXPECT_EQ(von->geometry(), QRect(255, 0, 150, 32));
    EXPECT_EQ(bis->geometry(), QRect(450, 0, 75, 32));
    EXPECT_EQ(s.suchen(), QRect(170, 0, 100, 21));

    // the panel replaces its fields; the new ones stand wherever it put them
    delete von;
    delete bis;
    auto *von2 = f.neu<QLineEdit>({5, 5, 40, 40}, panel, "GETVONWASDENN");
    f.groesse(800, 600);
    EXPECT_EQ(von2->geometry(), QRect(340, 0, 200, 42));
    EXPECT_EQ(s.suchen(), QRect(170, 0, 100, 21));
}

TEST(Sizer, ContainerFontsAndControlsAddedLaterScaleFromTheirDesignedMeasures)
{
    Form f;
    auto *gruppe = f.neu<QGroupBox>({10, 10, 200, 100});
    punkte(gruppe, 12);
    auto *innen = f.neu<QLabel>({10, 20, 80, 20}, gruppe); // the group's font
    sizer s(f.form);

    f.groesse(600, 450); // f = 1.5
    EXPECT_DOUBLE_EQ(gruppe->font().pointSizeF(), 18);
    EXPECT_DOUBLE_EQ(innen->font().pointSizeF(), 18);

    // added by the form at its designed place while the form is scaled
    auto *spaeter = f.neu<QLabel>({100, 20, 60, 20}, gruppe);
    f.groesse(800, 600); // f = 2
    EXPECT_DOUBLE_EQ(gruppe->font().pointSizeF(), 24);
    EXPECT_DOUBLE_EQ(innen->font().pointSizeF(), 24);
    EXPECT_DOUBLE_EQ(spaeter->font().pointSizeF(), 24);
    EXPECT_EQ(spaeter->geometry(), QRect(200, 40, 120, 40));

    f.groesse(400, 300);
    EXPECT_DOUBLE_EQ(innen->font().pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(spaeter->font().pointSizeF(), 12);
    EXPECT_EQ(innen->geometry(), QRect(10, 20, 80, 20));
}

TEST(Sizer, ListsScaleFontsKeepingTheFractionAndColumnsByWidth)
{
    Form f;
    auto *liste = f.neu<olelistbox>({10, 10, 380, 200});
    QFont schrift = liste->ListFont();
    schrift.setPointSizeF(8.25);
    liste->setListFont(schrift);
    liste->setHeaderFont(schrift);
    liste->setSubTextFont(schrift);
    liste->setColumnWidths(QStringLiteral("50,0,250"));
    sizer s(f.form);

    f.groesse(600, 360); // w 1.5, f 1.2
    EXPECT_EQ(liste->geometry(), QRect(15, 12, 570, 240));
    EXPECT_DOUBLE_EQ(liste->ListFont().pointSizeF(), 9.9);
    EXPECT_DOUBLE_EQ(liste->HeaderFont().pointSizeF(), 9.9);
    EXPECT_DOUBLE_EQ(liste->SubTextFont().pointSizeF(), 9.9);
    EXPECT_EQ(liste->ColumnWidths(), QStringLiteral("75,0,375"));

    // a column the form adds later keeps its width and scales from it
    liste->setColumnWidth(4, 80);
    f.groesse(800, 600);
    EXPECT_EQ(liste->ColumnWidths(), QStringLiteral("100,0,500,160"));

    f.groesse(400, 300);
    EXPECT_DOUBLE_EQ(liste->ListFont().pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(liste->HeaderFont().pointSizeF(), 8.25);
    EXPECT_EQ(liste->ColumnWidths(), QStringLiteral("50,0,250,80"));
}

TEST(Sizer, GridsScaleColumnsAndRowHeightOtherWidthListsByWidthcalc)
{
    Form f;
    auto *tabelle = f.neu<QTableWidget>({0, 0, 300, 200});
    tabelle->setColumnCount(3);
    tabelle->setRowCount(2);
    for (int c = 0; c < 3; ++c)
        tabelle->horizontalHeader()->resizeSection(c, 50 + 10 * c);
    tabelle->verticalHeader()->setMinimumSectionSize(1);
    tabelle->verticalHeader()->setDefaultSectionSize(20);
    auto *einfach = f.neu<QWidget>({0, 210, 300, 80});
    einfach->setProperty("ColumnWidths", QStringLiteral("50,0,250"));
    einfach->setProperty("ColumnCount", 3);
    sizer s(f.form);

    f.groesse(800, 450); // w 2, h 1.5
    EXPECT_EQ(tabelle->horizontalHeader()->sectionSize(0), 100);
    EXPECT_EQ(tabelle->horizontalHeader()->sectionSize(2), 140);
    EXPECT_EQ(tabelle->verticalHeader()->defaultSectionSize(), 30);
    EXPECT_EQ(einfach->property("ColumnWidths").toString(), sizer::widthcalc(QStringLiteral("50,0,250"), 2, 3));
    f.groesse(400, 300);
    EXPECT_EQ(tabelle->horizontalHeader()->sectionSize(1), 60);
    EXPECT_EQ(einfach->property("ColumnWidths").toString(), QStringLiteral("50,0,250"));
}

TEST(Sizer, TabPagesScaleByTheirPageAreaAndLayoutsKeepTheirPlaces)
{
    Form f;
    auto *reiter = f.neu<QTabWidget>({10, 10, 380, 280});
    auto *seite1 = new QWidget;
    auto *seite2 = new QWidget;
    reiter->addTab(seite1, QStringLiteral("Eins"));
    reiter->addTab(seite2, QStringLiteral("Zwei"));
    auto *feld1 = f.neu<QLineEdit>({10, 10, 100, 20}, seite1);
    auto *feld2 = f.neu<QLineEdit>({20, 40, 100, 20}, seite2); // on the hidden page
    auto *zeile = f.neu<QWidget>({0, 0, 10, 10});
    zeile->setGeometry(0, 290, 400, 10);
    auto *layout = new QHBoxLayout(zeile);
    auto *knopf = new QPushButton(QStringLiteral("Knopf"));
    layout->addWidget(knopf);
    sizer s(f.form);

    f.groesse(800, 600);
    EXPECT_EQ(reiter->geometry(), QRect(20, 20, 760, 560));
    for (QLineEdit *feld : {feld1, feld2}) {
        // the page area doubles less than the frame: the tabs keep part of it
        EXPECT_NEAR(feld->width(), 200, 12);
        EXPECT_NEAR(feld->height(), 40, 4);
    }
    EXPECT_DOUBLE_EQ(reiter->tabBar()->font().pointSizeF(), 18);
    EXPECT_DOUBLE_EQ(knopf->font().pointSizeF(), 18);

    f.groesse(400, 300);
    EXPECT_EQ(feld1->geometry(), QRect(10, 10, 100, 20));
    EXPECT_EQ(feld2->geometry(), QRect(20, 40, 100, 20));
    EXPECT_EQ(reiter->geometry(), QRect(10, 10, 380, 280));
}

// A window laid out by a layout gets its size from the layout only when it is
// first shown; that size is its designed one, so showing it scales nothing.
TEST(Sizer, AFormLaidOutByALayoutKeepsItsFontsWhenFirstShown)
{
    for (const QLayout::SizeConstraint art : {QLayout::SetFixedSize, QLayout::SetDefaultConstraint}) {
        SCOPED_TRACE(int(art));
        QWidget form;
        punkte(&form, 9);
        auto *layout = new QVBoxLayout(&form);
        auto *label = new QLabel(QStringLiteral("Benutzer"));
        auto *feld = new QLineEdit;
        auto *knopf = new QPushButton(QStringLiteral("Weiter"));
        for (QWidget *w : std::initializer_list<QWidget *>{label, feld, knopf})
            layout->addWidget(w);
        layout->setSizeConstraint(art);
        sizer s(&form);
        const QSize entworfen(s.resizewidth(), s.resizeheight());
        form.show();
        EXPECT_EQ(form.size(), entworfen);
        for (QWidget *w : std::initializer_list<QWidget *>{label, feld, knopf})
            EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 9) << w->metaObject()->className();
    }
}
