// The quick entry's layouts by mask code as data: the controls each code
// shows and their tab order, the places the layouts give them, the template
// over the full layout (mandatory fields, kilometres 5 and 6, the quantity
// field, the form size, faulty and foreign lines) and the choice of the code.

#include "programs/buchutil/schnellerfassunglayouts.h"

#include "platform/ui/interaction.h"

#include <gtest/gtest.h>

using namespace vz::buch;

namespace {

// The enabled and visible controls that are no labels, in name order.
QStringList gezeigt(const Maskenlayout &l)
{
    QStringList out;
    for (const Steuerung &c : l.steuerungen)
        if (c.enabled && c.visible && c.hatTabstop)
            out.append(c.name);
    // Sorting here and in liste() makes the comparison independent of the order in which the
    // layout keeps its controls; the tab order is checked separately through tabfolge.
    out.sort();
    return out;
}
// A label is a control without hatTabstop. Only visibility is asked for here, so a disabled label
// would still be listed.
QStringList labels(const Maskenlayout &l)
{
    QStringList out;
    for (const Steuerung &c : l.steuerungen)
        if (!c.hatTabstop && c.visible)
            out.append(c.name);
    out.sort();
    return out;
}
// Skipping empty parts lets a list end with a blank, as kKopf does, or be wholly empty, as the
// labels of code 0 are, without producing an empty name.
QStringList liste(const char *text)
{
    QStringList l = QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
    l.sort();
    return l;
}

// The three fields expected for every code of the table. The blank at the end lets the further
// fields be appended directly.
const char *const kKopf = "getAart getAuft_Nr getVonDatum ";

TEST(SchnellerfassungLayouts, ControlsLabelsAndObjectColumnPerCode)
{
    struct Fall {
        const char *code;
        QString felder, labels;
        int objektspalte;
        const char *stunden;
    };
    const QString sechs = QStringLiteral("getAnzStd getFM1 getAnzStd1 getFM2 getAnzStd2 getFM3 getAnzStd3 getFM4 "
                                         "getAnzStd4 getFM5 getAnzStd5 getFM6 getAnzStd6");
    const QString zwei = QStringLiteral("getAnzStd getFM1 getAnzStd1 getFM2 getAnzStd2");
    const QString alleFuma = QStringLiteral("labDatum labDauer labFuma1 labFuma2 labFuma3 labFuma4 labFuma5 labFuma6");
    // Code 8 is the longest row: 13 names from sechs and 14 more give 27 fields, 30 with the three
    // of kKopf. Names are compared with case, so LabZeitBis needs its capital.
    const Fall faelle[] = {
        {"0", sechs, "", 170, "99.99"},
        {"**", sechs, "", 170, "99.99"},
        {"1", sechs, alleFuma, 0, "99.99"},
        {"2", zwei + " getObje_Nr", "labDatum labDauer labObjekt labFuma1 labFuma2", 170, "99.99"},
        {"3", zwei + " getObje_Nr getBisDatum", "labDatum labDatumBis labDauer labObjekt labFuma1 labFuma2", 170, "99.99"},
        {"4", zwei + " getObje_Nr", "labDatum labDauer labObjekt labFuma1 labFuma2", 170, "99.99"},
        {"5", zwei + " getObje_Nr getAnzKm1 getAnzKm2", "labDatum labDauer labObjekt labFuma1 labFuma2", 170, "99.99"},
        {"6", zwei + " getDisp_Text", "labDatum labDauer labText labFuma1 labFuma2", 0, "99.99"},
        {"99", sechs, alleFuma, 0, "99999.99"},
        {"8", sechs + " getZeitVon getZeitBis getPause getDisp_Text getObje_Nr getStra_Nr getOrts_Nr getKost_Nr "
                      "getAnzKm1 getAnzKm2 getAnzKm3 getAnzKm4 getAnzKm5 getAnzKm6",
         "labDatum labZeitVon LabZeitBis labPause labObjeStraOrtsKost labFZG1234 labFZGStd labFZGKM labDauer", 170,
         "99.99"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        const Maskenlayout l = maskenlayout(QString::fromLatin1(f.code), QStringLiteral("Gebäude"));
        // The temporary byte array lives until the end of the full expression, so constData()
        // stays valid while liste() reads it. Comparing whole lists also catches a field that is
        // shown without being expected.
        EXPECT_EQ(gezeigt(l), liste((kKopf + f.felder).toLatin1().constData()));
        EXPECT_EQ(labels(l), liste(f.labels.toLatin1().constData()));
        EXPECT_EQ(l.objektspalte, f.objektspalte);
        // The heading passed in comes back unchanged, also for codes 1, 6 and 99, whose object
        // column is 0.
        EXPECT_EQ(l.objektkopf, QStringLiteral("Gebäude"));
        EXPECT_EQ(l.stundenformat, QString::fromLatin1(f.stunden));
        EXPECT_EQ(l.kmformat, QStringLiteral("999"));
        // keyboard first: every field shown is a tab stop of the layout's order
        for (const QString &feld : gezeigt(l)) {
            // The three head fields are not demanded in the tab order. With code 8 they cannot be
            // in it: the 27 other fields shown and Getmenge already make up the 28 entries counted
            // in the next test.
            if (feld == QLatin1String("getAart") || feld == QLatin1String("getAuft_Nr")
                || feld == QLatin1String("getVonDatum"))
                continue;
            EXPECT_TRUE(l.tabfolge.contains(feld)) << feld.toStdString();
            EXPECT_TRUE(l[feld].tabstop) << feld.toStdString();
        }
        // The reverse check is weaker: a name in the tab order must exist as a control but need
        // not be shown. Code 8 lists Getmenge, which its row above does not expect to see.
        for (const QString &feld : l.tabfolge)
            EXPECT_TRUE(l.hat(feld)) << feld.toStdString();
    }
    EXPECT_EQ(maskenlayout(QStringLiteral("1"), {})[QStringLiteral("labFuma3")].caption,
              QStringLiteral("FZG/Maschine 3"));
}

TEST(SchnellerfassungLayouts, PlacesOfTheBaseVariantsAndFullLayout)
{
    // Code 0 supplies the measures for the other variants. Its date rectangle and the heights of
    // order and activity are reused below, so the expectations hold only while those head fields
    // stand at the same place in the layouts compared.
    const Maskenlayout b = maskenlayout(QStringLiteral("0"), {});
    const QRect datum = b[QStringLiteral("getVonDatum")].geo;
    const int auft = b[QStringLiteral("getAuft_Nr")].geo.y(), aart = b[QStringLiteral("getAart")].geo.y();
    // duration right-aligned under the date at the activity's height
    EXPECT_EQ(b[QStringLiteral("getAnzStd")].geo.right(), datum.right());
    EXPECT_EQ(b[QStringLiteral("getAnzStd")].geo.y(), aart);
    EXPECT_EQ(b[QStringLiteral("labDauer")].geo.topLeft(), b[QStringLiteral("getAnzStd")].geo.topLeft() - QPoint(0, 15));
    // slots 1 and 2 in the second column, 3 and 4 nine pixels right of hours 1
    EXPECT_EQ(b[QStringLiteral("getFM1")].geo.topLeft(), QPoint(datum.right() + 1 + 18, auft));
    // QRect::right() is the last pixel inside, x + width - 1, so + 1 gives the first free pixel
    // and the second number is the gap. A date at x 10 with width 80 has right() 89, and the
    // vehicle starts at 90 + 18 = 108.
    EXPECT_EQ(b[QStringLiteral("getFM2")].geo.topLeft(), QPoint(datum.right() + 1 + 18, aart));
    EXPECT_EQ(b[QStringLiteral("getAnzStd1")].geo.x(), b[QStringLiteral("getFM1")].geo.right() + 1 + 3);
    // The places form a chain: the date fixes vehicle 1, that fixes its hours, and these fix
    // vehicle 3. A change of one width moves everything to its right.
    EXPECT_EQ(b[QStringLiteral("getFM3")].geo.topLeft(), QPoint(b[QStringLiteral("getAnzStd1")].geo.right() + 1 + 9, auft));
    // The until date has the very rectangle of the date here. Code 0 does not show it, so the two
    // do not cover each other on the form.
    EXPECT_EQ(b[QStringLiteral("getBisDatum")].geo, datum);
    EXPECT_EQ(b[QStringLiteral("getObje_Nr")].geo.width(), 276);
    EXPECT_EQ(b[QStringLiteral("getObje_Nr")].namensbreite, 249);

    const Maskenlayout zwei = maskenlayout(QStringLiteral("2"), {});
    // With the object field shown, vehicle 1 is measured from that field's right edge with a gap
    // of 10, no longer from the date with a gap of 18.
    EXPECT_EQ(zwei[QStringLiteral("getFM1")].geo.topLeft(),
              QPoint(zwei[QStringLiteral("getObje_Nr")].geo.right() + 1 + 10, auft));
    EXPECT_EQ(zwei[QStringLiteral("getAnzStd2")].geo.x(), zwei[QStringLiteral("getAnzStd1")].geo.x());
    const Maskenlayout drei = maskenlayout(QStringLiteral("3"), {});
    // Code 3 puts the until date under the date, where code 0 has the duration, so the duration
    // moves to the second column at the same height.
    EXPECT_EQ(drei[QStringLiteral("getBisDatum")].geo.topLeft(), QPoint(datum.x(), aart));
    EXPECT_EQ(drei[QStringLiteral("getAnzStd")].geo.topLeft(), QPoint(datum.right() + 1 + 18, aart));
    const Maskenlayout vier = maskenlayout(QStringLiteral("4"), {});
    // Code 4 gives the place under the date to the object, and the duration goes to the second
    // column at the order's height.
    EXPECT_EQ(vier[QStringLiteral("getAnzStd")].geo.topLeft(), QPoint(datum.right() + 1 + 18, auft));
    EXPECT_EQ(vier[QStringLiteral("getObje_Nr")].geo.topLeft(), QPoint(datum.x(), aart));
    const Maskenlayout fuenf = maskenlayout(QStringLiteral("5"), {});
    EXPECT_EQ(fuenf[QStringLiteral("getFM2")].geo.topLeft(),
              QPoint(fuenf[QStringLiteral("getAnzKm1")].geo.right() + 1 + 10, aart));
    // Kilometres 1 follow hours 1 directly in the tab order, so a vehicle's entries are completed
    // before the focus moves on.
    EXPECT_EQ(fuenf.tabfolge.indexOf(QStringLiteral("getAnzKm1")), fuenf.tabfolge.indexOf(QStringLiteral("getAnzStd1")) + 1);
    const Maskenlayout n99 = maskenlayout(QStringLiteral("99"), {});
    // Here the duration fills the date's whole width; in code 0 only the right edges are required
    // to meet. This is also the code with the wider format 99999.99.
    EXPECT_EQ(n99[QStringLiteral("getAnzStd")].geo.x(), datum.x());
    EXPECT_EQ(n99[QStringLiteral("getAnzStd")].geo.width(), datum.width());

    const Maskenlayout v = maskenlayout(QStringLiteral("8"), {});
    const QRect stra = v[QStringLiteral("getStra_Nr")].geo, kost = v[QStringLiteral("getKost_Nr")].geo;
    EXPECT_EQ(v[QStringLiteral("getAnzStd")].geo.topLeft(),
              QPoint(v[QStringLiteral("getPause")].geo.right() + 1 + 6, datum.y()));
    // A QRect built from two points includes both corners, so right() and bottom() are passed
    // without + 1. The text reaches from the street's top to the cost centre's bottom.
    EXPECT_EQ(v[QStringLiteral("getDisp_Text")].geo,
              QRect(QPoint(datum.x(), stra.y()), QPoint(v[QStringLiteral("getAnzStd")].geo.right(), kost.bottom())));
    EXPECT_EQ(v[QStringLiteral("getObje_Nr")].geo, QRect(stra.x(), datum.y(), stra.width(), datum.height()));
    EXPECT_EQ(v[QStringLiteral("getFM4")].geo.y(), kost.y());
    EXPECT_EQ(v[QStringLiteral("getAnzStd1")].geo.y(), v[QStringLiteral("getFM1")].geo.y()) << "hours 1 beside its vehicle";
    // Starting k at i + 1 compares each pair once, 15 pairs for six fields, and never a field with
    // itself.
    for (int i = 1; i <= 6; ++i)
        for (int k = i + 1; k <= 6; ++k)
            EXPECT_FALSE(v[QStringLiteral("getAnzStd%1").arg(i)].geo.intersects(v[QStringLiteral("getAnzStd%1").arg(k)].geo))
                << i << " on " << k;
    EXPECT_EQ(v[QStringLiteral("getAnzKm3")].geo.x(), v[QStringLiteral("getAnzStd3")].geo.right() + 1 + 1);
    EXPECT_EQ(v.tabfolge.mid(0, 10),
              (QStringList{"getZeitVon", "getZeitBis", "getPause", "getAnzStd", "Getmenge", "getDisp_Text",
                           "getObje_Nr", "getStra_Nr", "getOrts_Nr", "getKost_Nr"}));
    // The ten names above are followed by 18 entries: vehicle, hours and kilometres for each of
    // six slots.
    EXPECT_EQ(v.tabfolge.size(), 10 + 18);
    EXPECT_FALSE(v.butZeitAktiv) << "the start time is a tab stop";
    EXPECT_TRUE(maskenlayout(QStringLiteral("1"), {}).butZeitAktiv);
    EXPECT_EQ(v[QStringLiteral("labObjeStraOrtsKost")].caption, QStringLiteral("Objekt/Straße/Ort/Kostenstelle"));
}

TEST(SchnellerfassungLayouts, TheTemplateOverTheFullLayout)
{
    // The scripted interaction must be installed before the first layout is built, because the
    // test counts the messages from then on.
    vz::ui::ScriptedInteraction boxen;
    boxen.install();
    // As the expectations below show, the numbers after the name are enabled, visible, tab stop
    // and mandatory, then the place beginning with x. Caption, tooltip and width follow further
    // back. Lines end with a carriage return alone.
    const QString vorlage = QStringLiteral(
        ";Objekt;Aktiv;Sichtbar\r"
        "FORMBREITE;1200;\rFORMHOEHE;700;\r"
        "MASKE;getKost_Nr;1;1;1;1;0;0;;;;;;\r"
        "MASKE;GETANZKM5;0;0;0;0;0;0;;;;;;\r"
        "MASKE;Getmenge;1;1;1;0;400;0;;;Menge;;;\r"
        "MASKE;getStra_Nr;0;1;1;0;0;0;;;;300;0;\r"
        "MASKE;getObje_Nr;1;0;1;0;0;0;;;;;;\r"
        "MASKE;labFuma5;1;1;0;0;0;0;;Gerät 5;;;;\r"
        "MASKE;getPerson;1;1;1;0;0;0;;;;;;\r"
        "MASKE;getZeitVon;1;1;0;0;0;0;;;;;;\r");
    const Maskenlayout l = maskenlayout(QStringLiteral("8"), {}, vorlage, true);
    // The line for getPerson is foreign but not faulty: it brings up no message and is handed back
    // in fremdeZeilen.
    EXPECT_TRUE(boxen.shown().isEmpty());
    EXPECT_EQ(l.pflichtfelder().contains(QStringLiteral("getKost_Nr")), true) << "mandatory at take-over";
    // kilometres 5 and 6 on whatever the template said
    EXPECT_TRUE(l[QStringLiteral("getAnzKm5")].enabled && l[QStringLiteral("getAnzKm5")].visible
                && l[QStringLiteral("getAnzKm5")].tabstop);
    EXPECT_EQ(l[QStringLiteral("getAnzKm5")].geo.x(), l[QStringLiteral("getAnzStd5")].geo.right() + 1 + 1);
    // the quantity field on: the text from the street's top, as high as district to cost centre
    EXPECT_TRUE(l[QStringLiteral("Getmenge")].enabled);
    EXPECT_EQ(l[QStringLiteral("Getmenge")].geo.x(), 400);
    EXPECT_EQ(l[QStringLiteral("Getmenge")].tooltip, QStringLiteral("Menge"));
    const QRect text = l[QStringLiteral("getDisp_Text")].geo;
    EXPECT_EQ(text.y(), l[QStringLiteral("getStra_Nr")].geo.y());
    // The + 1 turns the inclusive bottom into a height. With the district at y 50 and the cost
    // centre ending at pixel 95, the text is 95 + 1 - 50 = 46 high.
    EXPECT_EQ(text.height(), l[QStringLiteral("getKost_Nr")].geo.bottom() + 1 - l[QStringLiteral("getOrts_Nr")].geo.y());
    // a lookup switched off keeps its members on; one hidden shows its members
    EXPECT_FALSE(l[QStringLiteral("getStra_Nr")].enabled);
    EXPECT_TRUE(l[QStringLiteral("getStra_Nr")].mitgliederAktiv);
    EXPECT_EQ(l[QStringLiteral("getStra_Nr")].geo.width(), 300);
    EXPECT_FALSE(l[QStringLiteral("getObje_Nr")].visible);
    EXPECT_TRUE(l[QStringLiteral("getObje_Nr")].mitgliederSichtbar);
    EXPECT_EQ(l[QStringLiteral("labFuma5")].caption, QStringLiteral("Gerät 5"));
    EXPECT_TRUE(l.butZeitAktiv) << "the start time is no tab stop after the template";
    EXPECT_EQ(l.formbreite, 1200);
    EXPECT_EQ(l.formhoehe, 700);
    // One foreign line also means that GETANZKM5 was recognised in spite of its capitals. The
    // assertion stops the test before index 0 is read from an empty list.
    ASSERT_EQ(l.fremdeZeilen.size(), 1);
    EXPECT_EQ(l.fremdeZeilen[0].objektname, QStringLiteral("getPerson"));

    // the form size only when the settings let the template set it
    const Maskenlayout m = maskenlayout(QStringLiteral("8"), {}, vorlage, false);
    EXPECT_FALSE(m.formbreite);
    // a faulty line is reported once and not applied; a small layout ignores the template
    const Maskenlayout f = maskenlayout(QStringLiteral("7"), {}, QStringLiteral("MASKE;getKost_Nr;1;1;1;1;x;0;;;;;;\r"));
    // The count covers the whole test. No message came from the two layouts before, so this one
    // belongs to the x among the numbers, and code 7 must have read the template.
    ASSERT_EQ(boxen.shown().size(), 1);
    EXPECT_TRUE(boxen.shown()[0].box.text.contains(QLatin1String("VEAUFTFF"))) << boxen.shown()[0].box.text.toStdString();
    // The mandatory mark stands before the bad number in the line. That it is not set shows the
    // line is dropped as a whole.
    EXPECT_FALSE(f[QStringLiteral("getKost_Nr")].pflicht);
    EXPECT_TRUE(maskenlayout(QStringLiteral("2"), {}, vorlage).pflichtfelder().filter(QStringLiteral("Kost")).isEmpty());
}

TEST(SchnellerfassungLayouts, TheCodeByProgramInstallationAndSetting)
{
    EXPECT_EQ(maskencode(7), QStringLiteral("7"));
    EXPECT_EQ(maskencode(99), QStringLiteral("99"));
    EXPECT_EQ(maskencode(0), QStringLiteral("0"));
    // A number with three digits becomes the code **, which the table of the first test expects to
    // look like code 0.
    EXPECT_EQ(maskencode(100), QStringLiteral("**"));
    EXPECT_EQ(maskennummer(false, false, QStringLiteral("2")), 2);
    // An empty setting and one that is no number both lead to 0.
    EXPECT_EQ(maskennummer(false, false, QString()), 0);
    EXPECT_EQ(maskennummer(false, false, QStringLiteral("abc")), 0);
    // The first flag overrides the setting with 8; with the second flag set as well, the setting
    // counts again.
    EXPECT_EQ(maskennummer(true, false, QStringLiteral("2")), 8) << "the booking-only program";
    EXPECT_EQ(maskennummer(true, true, QStringLiteral("2")), 2) << "an installation with its own mask";
    // Equal codes are not enough for a template to apply: 8 with 8 is accepted, 2 with 2 is not.
    EXPECT_TRUE(vorlageGilt(QStringLiteral("8"), 8));
    EXPECT_FALSE(vorlageGilt(QStringLiteral("8"), 7));
    EXPECT_FALSE(vorlageGilt(QStringLiteral("2"), 2));
}

} // namespace
