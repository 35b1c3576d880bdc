// The main window's caption of the programs: the installation's name is left
// out with its separator when the installation has none.
#include "klassen/projekt/fensterueberschrift.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vz::kl::Fensterueberschrift;

TEST(Fensterueberschrift, TheNameAndItsSeparatorOnlyWhenThereIsAName)
{
    const QString version = u"     (Version 6.0.1)"_s;
    const QString jahr = QString(17, u' ') + u"2022"_s;
    struct Fall {
        Fensterueberschrift teile;
        QString erwartet;
    };
    const Fall faelle[] = {
        {{.titel = u"KORVA Vazido Planung"_s, .name = u"Bauhof Musterstadt"_s, .version = u"6.0.1"_s},
         u"KORVA Vazido Planung - Bauhof Musterstadt"_s + version},
        {{.titel = u"KORVA Vazido Planung"_s, .name = vz::kl::installationsname(u""_s, u"  "_s), .version = u"6.0.1"_s},
         u"KORVA Vazido Planung"_s + version},
        {{.titel = u"KORVA Vazido"_s, .name = vz::kl::installationsname(u" Bauhof "_s, u""_s)},
         u"KORVA Vazido - Bauhof "_s},
        {{.titel = u"KORVA Vazido"_s, .name = u""_s}, u"KORVA Vazido"_s},
        // after a year switch: title and data version, a blank, the name, the year
        {{.titel = u"KORVA Vazido 5.9.600"_s,
          .trenner = u" "_s,
          .name = u"Bauhof Nord"_s,
          .zusatz = jahr,
          .version = u"6.0.1"_s},
         u"KORVA Vazido 5.9.600 Bauhof Nord"_s + jahr + version},
        {{.titel = u"KORVA Vazido 5.9.600"_s, .trenner = u" "_s, .name = u" "_s, .zusatz = jahr, .version = u"6.0.1"_s},
         u"KORVA Vazido 5.9.600"_s + jahr + version},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(vz::kl::ueberschriftText(f.teile).toStdString(), f.erwartet.toStdString());
    EXPECT_EQ(vz::kl::installationsname(u" Bauhof "_s, u" Musterstadt "_s), u"Bauhof Musterstadt"_s);
}
