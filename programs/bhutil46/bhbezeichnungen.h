#pragma once

#include <QString>
#include <QVariant>

// Descriptions of keys: the name of an entity beside its key. Each procedure
// seeks the key exactly as passed (texts at their stored width, trailing
// blanks aside; numbers as numbers; a match needs the whole key) in the
// caller's table of the name given, under the tag given, and builds its text
// from the row found; a key not found gives "". No table is opened: one that
// is not open in the current data session is reported (glDatenfehler) and
// gives "". The looked-up table stays on the row found (or past its end), its
// order and the selected table are as before. A field "as is" keeps its full
// stored width; "trimmed" is without leading and trailing blanks.

// arti / arti_1: `bez` as is.
QString bhArtibez(const QString &pcarti_nr);
// lort / lort_1: `bez` as is.
QString bhLortbez(const QString &pclort_nr);
// ortsteil / ortsteil_1 (a number): `bez` as is.
QString bhOrtsbez(double pnorts_nr);
// strasse / strasse_1: `bez` as is.
QString bhStrabez(const QString &pcstra_nr);
// obje / obje_1: `bez` as is; with a second argument, whatever its value,
// trimmed `bez` + " " + trimmed `objekey`.
QString bhObjebez(const QString &pcobje_nr);
QString bhObjebez(const QString &pcobje_nr, const QVariant &pnbeide);
// obje / obje_1: `objekey` as is.
QString bhObjekey(const QString &pcobje_nr);
// aart / aart_1: `bez` as is.
QString bhAartbez(const QString &pcaart_nr);
// firm / firm_1: `bez` as is.
QString bhFirmbez(const QString &pcfirm_nr);
// gluser / user_1: trimmed `anrede` + " " + trimmed `name1`.
QString bhUserbez(const QString &pcuser_nr);
// sako / sako_1: `bez` as is.
QString bhSakobez(const QString &pcsako_nr);
// hhst / hhst_1, type ("U", "E") followed by the post: `bez` as is.
QString bhhhstbez(const QString &pctyp, const QString &pchhst_nr);
// abam / abam_1: `bez` as is.
QString bhAbambez(const QString &pcabam_nr);
// lief / lief_1: `name1` as is.
QString bhLiefbez(const QString &pclief_nr);
// logp / logp_1: `bez` as is.
QString bhLogpbez(const QString &pclogp_nr);
// kost / kost_1: `bez` as is; with a second argument, whatever its value,
// trimmed `kost_nr` + " " + trimmed `bez`.
QString bhKostbez(const QString &pckost_nr);
QString bhKostbez(const QString &pckost_nr, const QVariant &pnbeide);
// fuma / fuma_1, kind followed by number: trimmed `bez1` + " " + trimmed `bez2`.
QString bhFumabez(const QString &pcsatzart, const QString &pcfuma_nr);
// fmgp / fmgp_1 (its whole key: kind followed by the group number): `bez` as is.
QString bhFmgpbez(const QString &pcfmgp_nr);
// kund / kund_1: trimmed `name1` + " " + trimmed `name2`.
QString bhkundname(const QString &pckund_nr);
// kund / kund_1: the address on one line: trimmed `name1`, then, each only when
// not empty, ", " + trimmed `name2`, ", " + trimmed `strasse`, and ", " + the
// postal code right-aligned in five positions + " " + trimmed `ort` (the town
// only with a postal code).
QString bhKundbez(const QString &pckund_nr);
// tepekopf / tepekopf_1: `bez` as is.
QString bhTepebez(const QString &pctepe_nr);
// tefmkopf / tefmkopf_1: `bez` as is.
QString bhTefmbez(const QString &pctefm_nr);
// pers / pers_1: trimmed `name1` + " " + trimmed `name2`.
QString bhpersname(const QString &pcpers_nr);
// `bez` of the first row of `artieinh` (in record order) whose `artieinh_nr`
// is the number, read by a statement: the table need not be open, and an open
// `artieinh` keeps its record.
QString bheinheit(double pnkey);
// Always "".
QString bhMeinheitenbez(const QVariant &pnkey = {});

// The description of a key in the table named by a short name (compared whole,
// case ignored): "AUFT" auftkopf, "ORTS" ortsteil, "STRA" strasse, "UHST" and
// "EHST" hhst (the key after "U" or "E"), "AUGE" abam, "LIEFKOPF" liefkopf
// (tag liefkopf_2); any other name X the table open under the alias X with the
// number field X_nr and the tag X_1. Only a table open in the current data
// session under that name is read (nothing is opened, nothing reported; "" when
// it is not open or has no such tag). A text key on a numeric tag is read as
// the number it spells ("" when it spells none). Found: `bez` as is (without
// it ""); with `pnbeide` `bez`, else `name1` (+ " " + `name2`), else `text`,
// followed, when the table has the number field, by " " and the row's number
// (a text as stored, a number as a whole number without blanks).
QString bhBezErmitteln(const QVariant &pckey, const QString &pctabelle, bool pnbeide = false);
