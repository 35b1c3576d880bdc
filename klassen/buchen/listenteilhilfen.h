#pragma once

#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"

#include <QString>

class butuebverloe;
class cmdbutton;
class olelistbox;
class QWidget;

// What the list parts of the booking masks share: the line-entry buttons'
// modes, the list's number pictures and fonts, and finding the staged row of
// a list key.
namespace vz::kl {

// The disposition staged is invoiced (status above 5).
bool dispositionFakturiert(const vz::buch::Buchungsentwurf &entwurf);

// The captions of the line-entry buttons with their access digits from
// `ersteZiffer` (take-over, discard, delete: 1 to 3 for persons, 4 to 6 for
// vehicles, 7 to 9 for material; 0: the plan variant's captions without
// digits). New mode: delete disabled, take-over enabled; change mode: on an
// invoiced disposition take-over and delete disabled, else delete enabled.
void zeilenknoepfeModus(butuebverloe &knoepfe, bool neu, int ersteZiffer, bool fakturiert);

// The controls the plan variant lacks: hidden and disabled.
void fehltImPlan(const QList<QWidget *> &controls);

// The plan variant's "Team" button (no tab stop): a left or right click opens
// the team selection `auswahlform` with mode 1 and an empty search text; the
// part takes nothing from it.
cmdbutton *teamknopf(QWidget *parent, const QString &auswahlform);

// A number in a list picture ("###.##").
QString listenbild(double wert, const char *bild);

// The list's fonts ("MS Sans Serif", 8.25, plain) and the list made visible.
void listenschriftKorrigieren(olelistbox &liste);

// The staged row (not deleted) whose row key is `schluessel`; nullptr when none.
const vz::buch::Entwurfszeile *gestagteZeile(const QList<vz::buch::Entwurfszeile> &zeilen,
                                             vz::buch::Listenteil teil, const QString &schluessel);

// Stages an entry: `neu` as a new row (its record into `satz`), else as a
// change of the row `satz` (none: nothing written). False, with the message
// shown, when the draft refuses it.
bool zeileStagen(vz::buch::Buchungsentwurf &entwurf, vz::buch::Staging s, bool neu, const vz::db::RowValues &werte,
                 qint64 &satz);
// Deletes the staged row `satz` through the draft; false, with the message
// shown, when refused.
bool zeileLoeschen(vz::buch::Buchungsentwurf &entwurf, vz::buch::Staging s, qint64 satz);

} // namespace vz::kl
