#pragma once

#include "programs/glutil/glmaskensteuerung.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The layouts of the quick entry by mask code, as data: the designed
// geometry of the controls the layouts move, the base layout applied for
// every code, the small variants "1" to "6" and "99", and the full layout of
// "7", "8" and "9" refined by the installation's mask template (table `mast`,
// form "VEAUFTFF", read by glMastLesen). For each control name the result
// holds its geometry, whether it is enabled, visible, a tab stop and
// mandatory; the tab order behind the header fields; the object column of the
// day list; the entry formats of the hours and kilometre fields. The form
// applies it once when it is first shown. Keyboard first: every field a
// layout shows is a tab stop of its tab order (a template may take one out).
namespace vz::buch {

struct Steuerung {
    QString name;
    QRect geo;
    bool enabled = false, visible = false, tabstop = false, pflicht = false;
    bool vorn = false; // brought to the front
    // lookups: whether their members (text field, search button) are enabled
    // and shown, the width of the name field and the search button's x
    bool mitgliederAktiv = false, mitgliederSichtbar = false;
    int namensbreite = 0, knopfX = 0;
    QString caption, tooltip;
    bool hatTabstop = true; // labels have none
    bool hatPflicht = false; // only lookups have `pflichtfeld`
    bool hatCaption = false;
};

struct Maskenlayout {
    QString code;
    QMap<QString, Steuerung> steuerungen; // keyed by the name in lower case
    QStringList tabfolge;                 // behind the header fields
    int objektspalte = 170;               // width of column 6 of the day list
    QString objektkopf;                   // its header (setting `labObje`)
    QString stundenformat = QStringLiteral("99.99"); // duration and the six hours fields
    QString kmformat = QStringLiteral("999");
    bool butZeitAktiv = true;
    std::optional<int> formbreite, formhoehe;
    // The template lines for controls outside this table (the header, the
    // lists, the buttons): the form applies them to its controls through
    // maskeAnwenden (glMastSchreiben(0, 0, fremdeZeilen) keeps its size).
    QList<MastZeile> fremdeZeilen;

    // The control by name (any case); a default one for an unknown name.
    const Steuerung &operator[](const QString &name) const;
    Steuerung &s(const QString &name);
    bool hat(const QString &name) const;
    // The mandatory controls that are enabled (the take-over refuses them
    // empty).
    QStringList pflichtfelder() const;
};

// The mask code of the combo's number: the number in a field of two
// characters, trimmed ("7", "99", "0"); "**" when it does not fit.
QString maskencode(int zahl);
// The number the form puts into the combo: the setting `VEAUFTFFMaske` read
// as a number in the main and planning program and where the installation
// keeps its own mask in the booking-only program (`eigeneMaske`); 8 in the
// booking-only program otherwise.
int maskennummer(bool nurBuchen, bool eigeneMaske, const QString &einstellung);
// Whether a template row of number `maskNr` applies: only for the codes "7",
// "8" and "9", and only the row of that number.
bool vorlageGilt(const QString &code, int maskNr);

// The layout of the code: the base layout, then the code's variant; for the
// full layout the template (`vorlage`, none: the built-in layout stands)
// with the form size when `formgroesse` (setting `AlleMaskenMaximiert` "0").
// Faulty template lines are reported once (glMastFehlerText) and not applied.
Maskenlayout maskenlayout(const QString &code, const QString &labObje, const std::optional<QString> &vorlage = {},
                          bool formgroesse = true, int memobreite = 255);

} // namespace vz::buch
