#pragma once

#include <QString>

// The order hand-over of a vehicle: the text the vehicle card leaves in
// setting `FahrzeugGleichAuftragFelder` before it opens the new-order menu,
// and that the order card opened from it takes over (the order number is the
// vehicle number). Fixed positions: kind (1), number (20), works (10), income
// budget post (20), office (10), expense budget post (20), then the trimmed
// designations 1 to 3 joined without separator to the end.
struct bhFahrzeugAuftrag {
    QString satzart;
    QString fuma_nr;
    QString firm_nr;
    QString ehst_nr;
    QString abam_nr;
    QString ahst_nr;
    QString bez; // the three designations, joined

    // The hand-over text: each field cut or padded with blanks to its width.
    QString text() const;
    // The fields of a hand-over text, each without its trailing blanks; a
    // shorter text gives empty fields where it ends.
    static bhFahrzeugAuftrag lesen(const QString &text);
    // The designations as the text joins them.
    static QString bezeichnung(const QString &bez1, const QString &bez2, const QString &bez3);
};
