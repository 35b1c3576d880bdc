#pragma once

#include <QString>

namespace vz::kl {

// Captions are stored as the forms and classes write them: the two characters
// "\<" stand before the letter that is underlined and that, together with
// Alt, presses the control ("\<Neu" shows "Neu" with N as access key).

// The caption for a Qt widget: the marker becomes "&" before the letter, and
// every "&" of the text itself is doubled so that it shows as written. Only
// the first marker counts; later ones are dropped. A marker at the very end
// marks nothing.
QString zugriffstaste(const QString &beschriftung);

// The caption as it reads, without any marker ("\<Neu" gives "Neu").
QString ohneZugriffstaste(const QString &beschriftung);

// True when the captions are to be English: setting `Sprache` is "E"
// (blanks and case aside). Any other value, or none, means German.
bool englischeBeschriftung();

} // namespace vz::kl
