// The order hand-over text of a vehicle: its fixed positions byte for byte,
// fields cut at their widths, and the parser giving back what the writer put.

#include "programs/bhutil46/bhfahrzeugauftrag.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Fills an order record, writes it with text() and reads it back with lesen(), so writer and
// parser are held to the same fixed positions. The second test covers the edges: values wider than
// their field, and a text that ends early.
TEST(BhFahrzeugAuftrag, TheTextHoldsEachFieldAtItsPositionAndTheDesignationsToTheEnd)
{
    bhFahrzeugAuftrag a;
    a.satzart = u"M"_s;
    a.fuma_nr = u"BAGGER-7"_s;
    a.firm_nr = u"BH"_s;
    a.ehst_nr = u"1.2300.1"_s;
    a.abam_nr = u"66"_s;
    a.ahst_nr = u"1.2300.5"_s;
    // Each part is trimmed and joined without a separator; the empty one adds nothing.
    a.bez = bhFahrzeugAuftrag::bezeichnung(u" Bagger  "_s, u"Kettenlaufwerk "_s, u""_s);
    const QString t = a.text();
    EXPECT_EQ(t.toStdString(), "M"
                               "BAGGER-7            "
                               "BH        "
                               "1.2300.1            "
                               "66        "
                               "1.2300.5            "
                               "BaggerKettenlaufwerk");
    // 1 + 20 + 10 + 20 + 10 + 20 = 81 for the fixed part, then 20 characters of designation.
    EXPECT_EQ(t.size(), 81 + 20);
    const bhFahrzeugAuftrag b = bhFahrzeugAuftrag::lesen(t);
    EXPECT_EQ(b.satzart, a.satzart);
    EXPECT_EQ(b.fuma_nr, a.fuma_nr);
    EXPECT_EQ(b.firm_nr, a.firm_nr);
    EXPECT_EQ(b.ehst_nr, a.ehst_nr);
    EXPECT_EQ(b.abam_nr, a.abam_nr);
    EXPECT_EQ(b.ahst_nr, a.ahst_nr);
    EXPECT_EQ(b.bez, u"BaggerKettenlaufwerk"_s);
}

TEST(BhFahrzeugAuftrag, OverlongFieldsAreCutAndAShortTextGivesEmptyFields)
{
    bhFahrzeugAuftrag a;
    a.satzart = u"FX"_s;
    a.firm_nr = u"12345678901"_s;
    const QString t = a.text();
    EXPECT_EQ(t.size(), 81);
    EXPECT_EQ(t.mid(0, 1), u"F"_s);
    // The field starts at 1 + 20 = 21; the eleventh digit is lost.
    EXPECT_EQ(t.mid(21, 10), u"1234567890"_s);
    // Six characters: one for satzart, five for fuma_nr.
    const bhFahrzeugAuftrag kurz = bhFahrzeugAuftrag::lesen(u"FLKW 1"_s);
    EXPECT_EQ(kurz.satzart, u"F"_s);
    EXPECT_EQ(kurz.fuma_nr, u"LKW 1"_s);
    EXPECT_TRUE(kurz.firm_nr.isEmpty());
    EXPECT_TRUE(kurz.bez.isEmpty());
}
