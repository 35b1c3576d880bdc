#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The person list of a text batch head (`stapko.pers`): one 30-character line
// per person-day, separated by a single CR, the last line without separator.
//   1-10  person number, left-aligned, blank-filled
//  11-20  date "TT.MM.JJJJ" ("  .  .    " for no date)
//  21-25  from "HH:MM"
//  26-30  to "HH:MM"
// Reading takes what other versions wrote as well: CR LF or LF between lines,
// lines whose trailing blanks were cut, blank lines (left out). A line that
// does not read is named with its reason and kept with its text, so a save
// writes it back unchanged and nothing is lost.
namespace vz::stap {

struct Personenlistentag {
    QString persNr;
    QDate datum;    // null: no date
    QString vonuhr; // five characters as stored ("  :  " for a person added by hand)
    QString bisuhr;
    bool operator==(const Personenlistentag &) const = default;
};

struct Personenlistenfehler {
    int zeile = 0;  // line number in the memo, from 1
    QString text;   // the line as stored
    QString grund;  // German reason
    bool operator==(const Personenlistenfehler &) const = default;
};

struct Personenliste {
    QList<Personenlistentag> tage;
    QList<Personenlistenfehler> fehler;
};

inline constexpr const char16_t kOhneUhrzeit[] = u"  :  ";

// One 30-character line; a person number over 10 characters is refused
// (answers "" and sets `grund`).
QString personenzeile(const Personenlistentag &tag, QString *grund = nullptr);

// The memo from the person-days in their order, the lines that did not read
// when it was loaded appended as they were. A person number too wide to be
// stored is an error naming it; nothing is written then.
struct Personenlistentext {
    QString text;
    QString fehler; // "" when the memo could be built
};
Personenlistentext personenlisteSchreiben(const QList<Personenlistentag> &tage,
                                          const QList<Personenlistenfehler> &unverstanden = {});

Personenliste personenlisteLesen(const QString &memo);

// "Personenliste Zeile n: reason" for each line not read, one per line ("" when none).
QString personenlistenMeldung(const Personenliste &liste);

} // namespace vz::stap
