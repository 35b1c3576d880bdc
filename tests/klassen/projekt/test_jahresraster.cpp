// The year grid with synthetic mouse input: pressing, dragging and releasing
// over the day cells sets the range through the active form, backwards too;
// a point outside the labels does nothing; a day the month lacks is an empty
// date and has no cell; weekend and holiday marks of the fixed cells (a
// holiday on a weekend shows only "Fe"), and a click and a double click on a
// mark.

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/jahresraster.h"
#include "klassen/projekt/zsontag.h"
#include "platform/ui/interaction.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A planning form as the calendars are: the grid at an offset, the range
// ends as the grid's VonBisDatum sets them.
class Planungsform : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int VonBisClick MEMBER VonBisClick)
public:
    int VonBisClick = 0;
    int jahr = 2024;
    jahresraster *raster = new jahresraster(this);
    QDate von, bis;
    int schritte = 0;
    Planungsform()
    {
        raster->move(15, 40);
        resize(raster->width() + 30, raster->height() + 60);
    }
    Q_INVOKABLE void VonBisDatum(int x, int y, int vonBis)
    {
        const auto d = raster->datumBei(QPoint(x, y), this, jahr);
        if (!d)
            return;
        ++schritte;
        (vonBis == 1 ? von : bis) = *d;
    }
};

void maus(QWidget *w, QEvent::Type typ, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
{
    QMouseEvent e(typ, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, gehalten, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The point of `ziel`'s middle seen from `von`.
QPoint mitteVon(QWidget *von, QWidget *ziel)
{
    return von->mapFromGlobal(ziel->mapToGlobal(ziel->rect().center()));
}

struct Aufbau {
    vz::ui::ScriptedInteraction ui;
    Planungsform form;
    Aufbau()
    {
        ui.install();
        form.raster->jahrZeigen(form.jahr, {QDate(2024, 3, 31), QDate(2024, 3, 29)});
        form.show();
        vz::kl::setAktiveForm(&form);
    }
    ~Aufbau() { vz::kl::setAktiveForm(nullptr); }
};

TEST(Jahresraster, ZiehenUeberDieZellenSetztDenBereich)
{
    Aufbau a;
    struct Fall {
        int vonMonat, vonTag, bisMonat, bisTag;
        QDate von, bis;
    };
    for (const Fall &f : {Fall{3, 10, 3, 20, QDate(2024, 3, 10), QDate(2024, 3, 20)},
                          Fall{3, 20, 3, 10, QDate(2024, 3, 20), QDate(2024, 3, 10)}, // backwards: not put in order
                          Fall{1, 31, 2, 29, QDate(2024, 1, 31), QDate(2024, 2, 29)}, // a leap day
                          Fall{12, 1, 12, 1, QDate(2024, 12, 1), QDate(2024, 12, 1)}}) {
        SCOPED_TRACE(testing::Message() << f.vonMonat << "/" << f.vonTag << " - " << f.bisMonat << "/" << f.bisTag);
        a.form.von = a.form.bis = QDate();
        zsonhalbtag *start = a.form.raster->zelle(f.vonMonat, f.vonTag)->Zsonhalbtag1;
        zsonhalbtag *ende = a.form.raster->zelle(f.bisMonat, f.bisTag)->Zsonhalbtag2;
        const QPoint dort = mitteVon(start, ende);
        maus(start, QEvent::MouseButtonPress, start->rect().center(), Qt::LeftButton, Qt::LeftButton);
        maus(start, QEvent::MouseMove, dort, Qt::NoButton, Qt::LeftButton);
        maus(start, QEvent::MouseButtonRelease, dort, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(a.form.von, f.von);
        EXPECT_EQ(a.form.bis, f.bis);
    }
}

TEST(Jahresraster, PunkteAusserhalbUndTageDieDerMonatNichtHat)
{
    Aufbau a;
    jahresraster &r = *a.form.raster;
    const QPoint links = r.labMonat[2]->mapTo(&a.form, QPoint(2, 2)); // on "März", left of the day columns
    EXPECT_FALSE(r.datumBei(links, &a.form, 2024).has_value());
    const QPoint oben = r.labTag[4]->mapTo(&a.form, QPoint(2, 2)); // on "5", above the month rows
    EXPECT_FALSE(r.datumBei(oben, &a.form, 2024).has_value());
    const QPoint feb29 = mitteVon(&a.form, r.zelle(2, 29));
    EXPECT_EQ(r.datumBei(feb29, &a.form, 2024), QDate(2024, 2, 29));
    EXPECT_EQ(r.datumBei(feb29, &a.form, 2026), QDate()) << "no 29 February in 2026: an empty date";
    EXPECT_EQ(r.datumBei(mitteVon(&a.form, r.zelle(4, 31)), &a.form, 2024), QDate());

    for (const auto &[monat, tag] : {std::pair{2, 30}, std::pair{2, 31}, std::pair{4, 31}, std::pair{11, 31}})
        EXPECT_FALSE(r.zelle(monat, tag)->isVisible()) << monat << "/" << tag << " has no cell";
    EXPECT_TRUE(r.zelle(2, 29)->isVisible());
    r.jahrZeigen(2026, {});
    EXPECT_FALSE(r.zelle(2, 29)->isVisible());
}

TEST(Jahresraster, MarkenUndKlicksAufSie)
{
    Aufbau a;
    jahresraster &r = *a.form.raster;
    struct Fall {
        int tag;
        bool saSo;
        QString text;
        bool fe;
    };
    // March 2024: Friday 29 a holiday, Saturday 30, Sunday 31 a holiday, Monday 25
    for (const Fall &f : {Fall{29, false, {}, true}, Fall{30, true, u"Sa"_s, false}, Fall{31, false, {}, true},
                          Fall{24, true, u"So"_s, false}, Fall{25, false, {}, false}}) {
        SCOPED_TRACE(f.tag);
        zsontag *z = r.zelle(3, f.tag);
        EXPECT_EQ(z->labSaSo->isVisible(), f.saSo);
        if (f.saSo) {
            EXPECT_EQ(z->labSaSo->text(), f.text);
        }
        EXPECT_EQ(z->labFe->isVisible(), f.fe);
    }
    // a click on a mark sets the start, the next the end; a double click both
    QWidget *sa = r.zelle(3, 30)->labSaSo;
    QWidget *fe = r.zelle(3, 31)->labFe;
    maus(sa, QEvent::MouseButtonPress, sa->rect().center(), Qt::LeftButton, Qt::LeftButton);
    maus(sa, QEvent::MouseButtonRelease, sa->rect().center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(a.form.von, QDate(2024, 3, 30));
    EXPECT_EQ(a.form.VonBisClick, 1);
    maus(fe, QEvent::MouseButtonPress, fe->rect().center(), Qt::LeftButton, Qt::LeftButton);
    maus(fe, QEvent::MouseButtonRelease, fe->rect().center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(a.form.bis, QDate(2024, 3, 31));
    EXPECT_EQ(a.form.VonBisClick, 0);
    QWidget *so = r.zelle(3, 24)->labSaSo;
    maus(so, QEvent::MouseButtonDblClick, so->rect().center(), Qt::LeftButton, Qt::LeftButton);
    maus(so, QEvent::MouseButtonRelease, so->rect().center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(a.form.von, QDate(2024, 3, 24));
    EXPECT_EQ(a.form.bis, QDate(2024, 3, 24));
    EXPECT_EQ(a.form.VonBisClick, 1);
}

} // namespace

#include "test_jahresraster.moc"
