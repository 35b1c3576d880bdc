#pragma once

#include <QString>
#include <QStringView>

// The fixed-width result texts of the domain rules: several procedures hand
// their numbers back as one text of fixed fields that the callers cut by
// position (the staff and vehicle rate strings, the stock figures, the
// vehicle readings, ...). Each field is right-aligned and blank-padded on the
// left. These are the one formatter and parser of such fields; the typed
// records of the procedures (bhStdSaetze, bhFumaSatz, ...) build their texts
// with them.

// An amount or quantity in `breite` characters with two decimals and the
// decimal comma (the picture "#######.##" for 10): 1234,5 gives "   1234,50".
// A value too wide for the field fills it with asterisks.
QString bhFeldBetrag(double wert, int breite = 10);
// A whole number (rounded) in `breite` characters; all blanks for 0 when
// `nullLeer` is set.
QString bhFeldGanz(double wert, int breite, bool nullLeer = false);
// The numeric value of the field of `breite` characters from position `von`
// (counted from 1) of a result text, as the callers read it back: the digits
// with the decimal comma (or point); 0 for blanks or a text without a number.
double bhFeldWert(QStringView text, int von, int breite = 10);
