#pragma once

#include <QAnyStringView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The settings object of a running program (reached as oApp.ProjektUmgebung):
// every named setting with its class default, filled from the ini file, the
// installation memo and the user's memo. Names ignore case.
//
// Contract used by the other libraries (the implementation may add to it; a
// name is any string: "plz", u"plz", a QString):
//   QString text(name)           the value as text ("" for false/empty; dates dd.mm.yyyy)
//   QVariant value(name)         the value as stored (text, QDate, double/int, bool)
//   void set(name, QVariant)     writes a value (a program step: keeps its kind)
//   bool has(name)               the setting exists
//
// Filling order: class defaults (umgebung, then projektumgebung's changes),
// the ini file (Init / IniLesen), the installation memo and the user's memo
// (MemoLesen), then what start-up and login copy in with set(). Every value
// that an ini or memo line sets is stored as text, whatever kind the default
// had; dates, numbers and logicals are set only by the program.
class umgebung {
public:
    umgebung();
    virtual ~umgebung();

    bool has(QAnyStringView name) const;
    // The names of every setting (lower case, in no particular order).
    QStringList namen() const { return m_values.keys(); }
    QVariant value(QAnyStringView name) const;
    // Text of the value: text as it stands; a valid date as dd.mm.yyyy, an
    // empty date as ""; false as "" and true as "1"; numbers in C notation
    // ("1", "1.5"); an unknown name gives "".
    QString text(QAnyStringView name) const;
    // Writes a value with the kind given. An unknown name becomes a new setting.
    void set(const QString &name, const QVariant &value);
    // A number that changes whenever a value changes (set to another value or
    // kind, an ini or memo read, a setting taken out), unique among all
    // settings objects of the process: a reader may keep what it read while
    // the number stays.
    quint64 stand() const { return m_stand; }

    // Typed readers for the common kinds.
    // The switch convention: true exactly when the text is "1" (a logical
    // true reads as "1" too).
    bool flag(QAnyStringView name) const;
    // The same for the text without its surrounding white space: an ini line
    // "name = 1" switches on here, not for flag().
    bool trimmedFlag(QAnyStringView name) const;
    // A date setting as stored, or a text in the form dd.mm.yyyy; otherwise an
    // invalid date.
    QDate date(QAnyStringView name) const;
    // A number setting as stored, or a text holding a number (decimal point or
    // comma); otherwise 0.
    double number(QAnyStringView name) const;

    // Sets `inidatei` to `pcIni` when a name is given (a null or empty text
    // means none), then reads the ini file when `inidatei` is not empty.
    // Answers false when the file cannot be read. May be called again: the
    // file is then read over the current values, and settings it does not name
    // keep theirs.
    bool Init(const QString &pcIni = QString());

    // Reads the file named by `inidatei` (Windows-1252; a relative name is
    // taken from the working folder) into the settings. A missing file shows
    // its name followed by " nicht vorhanden !" as a notice and answers false.
    bool IniLesen();

    // Reads a settings memo (the installation's `info.mini`, a user's
    // `gluser.mini`, the mobile memo) into the settings with the rules of the
    // ini file, except that `setpath` and `datenpfad` get no backslash added and
    // an unknown key shows "Fehlerhafter Eintrag in Info: " and the key.
    void MemoLesen(const QString &memo);

    // The width at which a memo line wraps into several settings lines.
    static constexpr int MemoBreite = 255;

    // The lines of a memo as the memo width wraps them: CR LF, LF and a lone
    // CR end a line; a line longer than the width wraps at the last blank
    // within it (the blank ends the first piece), else by a hard cut.
    static QStringList MemoZeilen(const QString &memo);

protected:
    // Takes a setting out of the object (a settings class that lacks it): an
    // ini or memo line with its key is then a faulty entry, and reading it
    // gives "" as for any unknown name.
    void entfernen(const QString &name);

private:
    QHash<QString, QVariant> m_values; // keyed by the lower-cased name
    quint64 m_stand;
};

// The settings of this system: the base's settings with the system's own
// defaults where they differ (window caption, start-mask colours, resizing,
// mode label).
class projektumgebung : public umgebung {
public:
    projektumgebung();
};

// The settings object of the running program. Until a program (or a test)
// installs one, a default-filled object serves.
projektumgebung &ProjektUmgebung();
// Installs `settings` (not owned); nullptr restores the default-filled object.
void setProjektUmgebung(projektumgebung *settings);
