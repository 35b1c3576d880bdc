// Project controls without tables: the hours field in both modes, the time
// with its day flag, the day cells of the year grids with the range by mouse
// and by label clicks, and the request button.
#include "klassen/glbasis/aktiveform.h"
#include "klassen/projekt/cmdanfragen.h"
#include "klassen/projekt/getzeit.h"
#include "klassen/projekt/getzeitstdmindez.h"
#include "klassen/projekt/zsontag.h"
#include "klassen/glgetlab/labels.h"
#include "platform/ui/interaction.h"
#include "platform/ui/transienttext.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Makes a fresh environment and a recorder for transient messages current for one test. The tests
// declare it before their controls, so C++ destroys it after them and a control can read its
// settings right to the end.
struct Umgebung {
    projektumgebung env;
    vz::ui::RecordingTransientText texte;
    Umgebung()
    {
        setProjektUmgebung(&env);
        texte.install();
    }
    // The body runs before the members are destroyed, so the global setting is cleared while env
    // still exists.
    ~Umgebung() { setProjektUmgebung(nullptr); }
};

// A year-planning form: it writes down every range step and holds
// VonBisClick as the forms do.
class Jahresform : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int VonBisClick MEMBER VonBisClick)
public:
    // Alternates with the label clicks: at 0 the next click sets the start, at 1 it sets the end.
    // As a Qt property it can be read and written by name on a plain QWidget.
    int VonBisClick = 0;
    struct Schritt {
        QPoint punkt;
        int vonBis;
    };
    QList<Schritt> schritte;
    // Q_INVOKABLE lets a caller reach this by name through the meta-object without knowing the
    // class. vonBis is 1 for the start and 2 for the end; x and y are taken as coordinates of this
    // form.
    Q_INVOKABLE void VonBisDatum(int x, int y, int vonBis) { schritte.append({QPoint(x, y), vonBis}); }
    // the half-day a step's point lies on (labels over it aside)
    QString halbtagBei(const Schritt &s) const
    {
        // findChildren searches the whole tree, which is needed because the half-days sit inside
        // the day cells and are not direct children of the form.
        for (const zsonhalbtag *h : findChildren<zsonhalbtag *>())
            if (QRect(h->mapTo(this, QPoint(0, 0)), h->size()).contains(s.punkt))
                return h->objectName();
        // A point outside every half-day gives an empty name, so a comparison with an expected
        // cell name fails.
        return {};
    }
};

// Sends one mouse event straight to w, whatever widget lies under p, so p may lie outside w as in
// a real drag. knopf is the button that changed (none for a move), gehalten the buttons still down
// afterwards (none after a release).
void maus(QWidget *w, QEvent::Type typ, QPoint p, Qt::MouseButton knopf, Qt::MouseButtons gehalten)
{
    QMouseEvent e(typ, QPointF(p), QPointF(w->mapToGlobal(p)), knopf, gehalten, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Works as a scope guard: the active form is also reset when an ASSERT leaves the test early, so
// the next test does not start with this one's form.
struct AktiveFormZuruecksetzen {
    ~AktiveFormZuruecksetzen() { vz::kl::setAktiveForm(nullptr); }
};

} // namespace

// With the setting at "1" the two decimals are minutes: 7.59 means 7:59 and is the last valid
// minute, 7.60 the first refused. Such values have no exact binary form (7.59 - 7 is slightly
// below 0.59), so cutting off instead of rounding would misjudge the limits.
TEST(ProjektFelder, HoursAndMinutesModeChecksHourAndMinuteExactly)
{
    Umgebung u;
    u.env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, u"1"_s);
    struct Fall {
        double wert;
        QString meldung; // "" = accepted
    };
    const QList<Fall> faelle = {
        {7.59, u""_s},
        {7.30, u""_s},
        {0.0, u""_s},
        {23.59, u""_s},
        {7.60, u"ungültige Minutenangabe in Uhrzeit"_s},
        {12.99, u"ungültige Minutenangabe in Uhrzeit"_s},
        {24.00, u"ungültige Stundenangabe in Uhrzeit"_s},
        {99.00, u"ungültige Stundenangabe in Uhrzeit"_s},
    };
    for (const Fall &f : faelle) {
        getzeitstdmindez feld;
        EXPECT_EQ(feld.wert().toDouble(), 0.0);
        feld.setWert(f.wert);
        // The recorder collects over the whole loop, so an accepted value is proved by an
        // unchanged count, not by an empty list.
        const qsizetype vorher = u.texte.entries().size();
        EXPECT_EQ(feld.insFeldSchreiben(), f.meldung.isEmpty()) << f.wert;
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(u.texte.entries().size(), vorher) << f.wert;
            EXPECT_DOUBLE_EQ(feld.wert().toDouble(), f.wert) << "accepted unchanged";
        } else {
            EXPECT_EQ(u.texte.current(), f.meldung) << f.wert;
        }
    }
}

TEST(ProjektFelder, DecimalHoursAreRoundedToTheWholeMinute)
{
    Umgebung u;
    for (const QString &einstellung : {u"0"_s, u""_s}) {
        u.env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, einstellung);
        getzeitstdmindez feld;
        feld.setWert(7.60);
        EXPECT_TRUE(feld.insFeldSchreiben());
        EXPECT_DOUBLE_EQ(feld.wert().toDouble(), 7.6);

        feld.setWert(0.33);
        EXPECT_TRUE(feld.insFeldSchreiben());
        // twenty minutes exactly, shown with two places
        EXPECT_DOUBLE_EQ(feld.wert().toDouble() * 60.0, 20.0);
        EXPECT_DOUBLE_EQ(feld.property("Value").toDouble() * 60.0, 20.0);
        EXPECT_TRUE(feld.text().contains(u"0,33"_s)) << feld.text().toStdString();
        EXPECT_TRUE(u.texte.entries().isEmpty());

        // once the text changes, the value is the text's again
        feld.setWert(1.5);
        // The exact value kept for 0,33 must not survive a new entry, or the field would still
        // report twenty minutes here.
        EXPECT_DOUBLE_EQ(feld.wert().toDouble(), 1.5);
    }
}

// The mask "99.99" shows a decimal point and no thousands separator: a typed
// point is the decimal point, as the comma is, in both modes.
TEST(ProjektFelder, ATypedPointIsTheDecimalPointInBothModes)
{
    Umgebung u;
    struct Fall {
        const char *modus; // VEAUFTFFEingabeInStundenMinuten
        const char *getippt;
        double wert;
        const char *meldung; // "" = accepted
    };
    // The same keys mean different times by mode: 7.30 is seven hours thirty minutes under "1",
    // but 7.3 hours, or 438 minutes, under "0". In mode "1" the entry .5 is read as 0.50, fifty
    // minutes.
    const Fall faelle[] = {
        {"1", "7.30", 7.30, ""},
        {"1", "7,30", 7.30, ""},
        {"1", "23.59", 23.59, ""},
        {"1", "0.45", 0.45, ""},
        {"1", ".5", 0.5, ""},
        {"1", "12", 12.0, ""},
        {"1", "7.60", 7.60, "ungültige Minutenangabe in Uhrzeit"},
        {"1", "24.00", 24.0, "ungültige Stundenangabe in Uhrzeit"},
        {"0", "7.5", 7.5, ""},
        {"0", "7,5", 7.5, ""},
        {"0", "12.25", 12.25, ""},
        {"0", "0.33", 20.0 / 60.0, ""}, // twenty minutes exactly
        {"0", "7.30", 7.3, ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.modus) + " " + f.getippt);
        u.env.set(u"VEAUFTFFEingabeInStundenMinuten"_s, QString::fromLatin1(f.modus));
        getzeitstdmindez feld;
        // With everything selected, the first key replaces the preset content instead of being
        // inserted into it.
        feld.selectAll();
        QTest::keyClicks(&feld, QString::fromUtf8(f.getippt));
        // Blanks are removed before comparing, because the masked text may be padded with them.
        EXPECT_EQ(feld.text().remove(u' '), QString::fromUtf8(f.getippt)) << "every key typed";
        const qsizetype vorher = u.texte.entries().size();
        const bool angenommen = feld.insFeldSchreiben();
        if (*f.meldung == 0) {
            EXPECT_TRUE(angenommen);
            EXPECT_EQ(u.texte.entries().size(), vorher);
            EXPECT_NEAR(feld.wert().toDouble(), f.wert, 1e-9);
        } else {
            EXPECT_FALSE(angenommen);
            EXPECT_EQ(u.texte.current(), QString::fromUtf8(f.meldung));
        }
    }
}

// The joined text has six places: five for the time and one for the flag F, V or blank. The blank
// is kept on output, so "08:45" comes back as "08:45 ".
TEST(ProjektFelder, TimeWithDayFlagJoinsAndSplitsTheTimeText)
{
    Umgebung u;
    projekt::getzeit zeit;
    EXPECT_EQ(zeit.getFV->focusPolicy(), Qt::ClickFocus); // not a tab stop
    EXPECT_EQ(zeit.getFV->zeilenzahl(), 3);
    // List positions count from 1 here, so entry 1 is the blank flag and entries 2 and 3 are F and
    // V.
    EXPECT_EQ(zeit.getFV->listIndex(), 1); // the blank flag: the same day
    EXPECT_EQ(zeit.getFV->liste(2), u"F"_s);
    EXPECT_EQ(zeit.getFV->liste(3), u"V"_s);

    const QStringList texte = {u"07:30F"_s, u"23:15V"_s, u"06:00 "_s};
    for (const QString &t : texte) {
        zeit.setZeittext(t);
        EXPECT_EQ(zeit.Getzeit1->wert().toString(), t.left(5));
        EXPECT_EQ(zeit.zeittext(), t);
    }
    zeit.setZeittext(u"08:45"_s); // no flag: the same day
    EXPECT_EQ(zeit.zeittext(), u"08:45 "_s);
    EXPECT_EQ(zeit.zeittext().size(), 6);

    getzeitvf stempel;
    EXPECT_EQ(stempel.getFV->wert().toString(), u""_s);
    stempel.setZeittext(u"12:00F"_s);
    EXPECT_EQ(stempel.zeittext(), u"12:00F"_s);
}

namespace {

// A year-grid form with two day cells side by side.
struct Gitter {
    // The cells are Qt children of this form and are deleted with it, so tag1 and tag2 are plain
    // pointers that must not be deleted separately.
    Jahresform form;
    zsontag *tag1;
    zsontag *tag2;
    Gitter()
    {
        form.resize(200, 100);
        tag1 = new zsontag(&form);
        tag1->setGeometry(20, 30, 24, 18);
        tag1->setObjectName(u"tag1"_s);
        tag1->Zsonhalbtag1->setObjectName(u"t1v"_s);
        tag1->Zsonhalbtag2->setObjectName(u"t1n"_s);
        tag2 = new zsontag(&form);
        // The x position 44 is 20 + 24, so the second cell starts exactly where the first ends and
        // a drag crosses no gap.
        tag2->setGeometry(44, 30, 24, 18);
        tag2->Zsonhalbtag1->setObjectName(u"t2v"_s);
        tag2->Zsonhalbtag2->setObjectName(u"t2n"_s);
        // Just two half-days get a text. The others stay empty, which the drag test needs to see
        // the status text cleared.
        tag1->Zsonhalbtag1->cWerBinIch = u"Sa 07.03.2026 vormittags"_s;
        tag2->Zsonhalbtag2->cWerBinIch = u"So 08.03.2026 nachmittags"_s;
        form.show();
        vz::kl::setAktiveForm(&form);
    }
};

} // namespace

// One drag gives three steps: the press sets the start (1), the move sets the end (2) and the
// release sets the end again (2), both at the half-day under the pointer.
TEST(ProjektFelder, DraggingOverHalfDaysSetsStartAndEndThroughTheActiveForm)
{
    AktiveFormZuruecksetzen zurueck;
    vz::ui::ScriptedInteraction ui;
    ui.install();
    Gitter g;
    zsonhalbtag *start = g.tag1->Zsonhalbtag1;
    zsonhalbtag *ende = g.tag2->Zsonhalbtag2;
    const QPoint mitte(start->width() / 2, start->height() / 2);
    // the position of the last half-day, seen from the first (the events stay
    // with the half-day where the button went down)
    const QPoint dort = start->mapFromGlobal(ende->mapToGlobal(QPoint(ende->width() / 2, ende->height() / 2)));

    maus(start, QEvent::MouseButtonPress, mitte, Qt::LeftButton, Qt::LeftButton);
    maus(start, QEvent::MouseMove, dort, Qt::NoButton, Qt::LeftButton);
    // The text belongs to the half-day under the pointer, although the event was delivered to the
    // one where the drag began.
    EXPECT_EQ(ui.statusText(), u"So 08.03.2026 nachmittags"_s);
    maus(start, QEvent::MouseButtonRelease, dort, Qt::LeftButton, Qt::NoButton);

    ASSERT_EQ(g.form.schritte.size(), 3);
    EXPECT_EQ(g.form.schritte[0].vonBis, 1);
    EXPECT_EQ(g.form.halbtagBei(g.form.schritte[0]), u"t1v"_s);
    EXPECT_EQ(g.form.schritte[1].vonBis, 2);
    EXPECT_EQ(g.form.halbtagBei(g.form.schritte[1]), u"t2n"_s);
    EXPECT_EQ(g.form.schritte[2].vonBis, 2);
    EXPECT_EQ(g.form.halbtagBei(g.form.schritte[2]), u"t2n"_s);

    // moving without a button only shows the text (an empty one clears it)
    g.form.schritte.clear();
    maus(start, QEvent::MouseMove, mitte, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(ui.statusText(), u"Sa 07.03.2026 vormittags"_s);
    maus(g.tag1->Zsonhalbtag2, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(ui.statusText(), u""_s);
    EXPECT_TRUE(g.form.schritte.isEmpty());

    // no active form: nothing is called
    vz::kl::setAktiveForm(nullptr);
    maus(start, QEvent::MouseButtonPress, mitte, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(g.form.schritte.isEmpty());
}

// Clicks on a label covering the cell count for the half-day beneath it. The state lives in the
// form's VonBisClick, so two single clicks make one range and bring it back to 0.
TEST(ProjektFelder, LabelClicksAlternateStartAndEndAndADoubleClickSetsBoth)
{
    AktiveFormZuruecksetzen zurueck;
    Gitter g;
    g.tag1->labSaSo->show();
    EXPECT_EQ(g.tag1->labSaSo->caption(), u"Sa"_s);
    EXPECT_EQ(g.tag1->labFe->caption(), u"Fe"_s);
    EXPECT_FALSE(g.tag1->labFe->isVisible());
    QWidget *label = g.tag1->labSaSo;
    const QPoint p(3, 3);
    auto klick = [&] {
        maus(label, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        maus(label, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    };

    klick();
    EXPECT_EQ(g.form.VonBisClick, 1);
    klick();
    EXPECT_EQ(g.form.VonBisClick, 0);
    ASSERT_EQ(g.form.schritte.size(), 2);
    EXPECT_EQ(g.form.schritte[0].vonBis, 1);
    EXPECT_EQ(g.form.schritte[1].vonBis, 2);
    for (const auto &s : g.form.schritte)
        EXPECT_EQ(g.form.halbtagBei(s), u"t1v"_s); // a point of that cell

    // a double click: the click, then start and end, VonBisClick 1
    g.form.schritte.clear();
    klick();
    // Qt reports a double click as press, release, double-click, release. The first click adds one
    // step and the double-click event adds two, hence three in all.
    maus(label, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    maus(label, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.form.VonBisClick, 1);
    ASSERT_EQ(g.form.schritte.size(), 3);
    EXPECT_EQ(g.form.schritte[1].vonBis, 1);
    EXPECT_EQ(g.form.schritte[2].vonBis, 2);
}

TEST(ProjektFelder, RequestButtonKeepsWhatTheSelectionReturns)
{
    Umgebung u;
    QWidget form;
    auto *knopf = new cmdanfragen(&form);
    // Caption keeps the text with its \\< hotkey mark, while text() has Qt's & in the same place.
    EXPECT_EQ(knopf->Caption(), u"Anfragen \\<übernehmen"_s);
    EXPECT_EQ(knopf->text(), u"Anfragen &übernehmen"_s);

    // no selection installed: nothing chosen
    knopf->click();
    EXPECT_EQ(knopf->cReturn, u""_s);

    QList<std::pair<QWidget *, int>> aufrufe;
    // The selection is installed globally and captures local variables by reference, so it has to
    // be removed before the test returns.
    vz::kl::setAnfrageAuswahl([&](QWidget *f, int status) {
        aufrufe.append({f, status});
        return u"0000004711"_s;
    });
    knopf->click();
    EXPECT_EQ(knopf->cReturn, u"0000004711"_s);
    knopf->Anfragen(3);
    ASSERT_EQ(aufrufe.size(), 2);
    // A plain click asks with the button's parent form and status 2; Anfragen(3) passes on the
    // status it is given.
    EXPECT_EQ(aufrufe[0], (std::pair<QWidget *, int>{&form, 2}));
    EXPECT_EQ(aufrufe[1].second, 3);
    EXPECT_EQ(knopf->property("cReturn").toString(), u"0000004711"_s);

    // the forms give it a Click of their own
    knopf->cReturn.clear();
    // An own Click replaces the built-in one: the selection is not asked again and its call count
    // stays at 2.
    knopf->setClick([&](bool) { knopf->cReturn = u"eigen"_s; });
    knopf->click();
    EXPECT_EQ(knopf->cReturn, u"eigen"_s);
    EXPECT_EQ(aufrufe.size(), 2);
    vz::kl::setAnfrageAuswahl({});
}

#include "test_projektcontrols_felder.moc"
