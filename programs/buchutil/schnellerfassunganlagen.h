#pragma once

#include "programs/umgebung/installation.h"

#include <QString>

// What single installations (programs/umgebung/installation.h) do differently
// in the quick entry: one table, read once per form.
// The rules of the entry take these differences as plain parameters.
namespace vz::buch {

struct Schnellerfassungsanlage {
    vz::Installation installation = vz::Installation::Keine;
    // 130: the save writes its trace log.
    bool protokoll = false;
    // 131: closing lists the staff rows without person number.
    bool personlosePruefen = false;
    // 106: closing checks the dispositions for duplicate keys (the quick
    // entry, the material booking form).
    bool dispositionenPruefen = false;
    // 132, 133: the booking-only program takes its mask code from the setting
    // (every other installation: layout 8).
    bool leMaskeAusEinstellung = false;
    // 132: the tour button stays enabled in the booking-only program.
    bool leTourenAn = false;
    // 132, 133: the day overview button is disabled in the booking-only program.
    bool leTagAus = false;
    // 132, 134; 135 unless the installation is named
    // "Liegenschaftsmanagement": a user linked to a person may still book others.
    bool eigenePersonFrei = false;
    bool eigenePersonFreiAusserLiegenschaft = false;
    // 114, 115: no notice for more hours booked than stamped.
    bool ohneStempelhinweis = false;
    // 105, 119, 127, 137: the daily surcharges follow a take-over of the entry.
    bool zuschlagNachUebernahme = false;
    // 105: surcharges only for organisation group 3 "FORST" on outside orders.
    bool zuschlagNurForst = false;
    // 119, 127: a surcharge taken out of the entry is kept.
    bool zuschlagBehalten = false;
    // 119: material quantities with three decimals and five integer digits
    // (the material booking form).
    bool mengeDreiDezimalen = false;
    // 136: in change mode the duration is not copied into the vehicle slots.
    bool dauerNichtInFahrzeuge = false;

    // Whether a user linked to a person may book others here (`name1` the
    // installation's name).
    bool eigenePersonFreiFuer(const QString &name1) const;
};

// The installation's row of the table (all off for any other installation).
Schnellerfassungsanlage schnellerfassungsanlage(vz::Installation installation);
// The same for an installation's code as stored (`info.plz`: a number, or a
// text holding one; no number gives all off).
Schnellerfassungsanlage schnellerfassungsanlage(int code);
Schnellerfassungsanlage schnellerfassungsanlage(const QString &code);

} // namespace vz::buch
