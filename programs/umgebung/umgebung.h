#pragma once

#include <QString>
#include <QVariant>

// The settings object of a running program (reached as oApp.ProjektUmgebung):
// every named setting with its class default, filled from the ini file, the
// installation memo and the user's memo. Names ignore case.
//
// Contract used by the other libraries (the implementation may add to it):
//   QString text(name)           the value as text ("" for false/empty; dates dd.mm.yyyy)
//   QVariant value(name)         the value as stored (text, QDate, double/int, bool)
//   void set(name, QVariant)     writes a value (a program step: keeps its kind)
//   bool has(name)               the setting exists
class umgebung {
public:
    umgebung();
    virtual ~umgebung();

    bool has(const QString &name) const;
    QVariant value(const QString &name) const;
    QString text(const QString &name) const;
    void set(const QString &name, const QVariant &value);
};

class projektumgebung : public umgebung {
public:
    projektumgebung();
};

// The settings object of the running program. Until a program (or a test)
// installs one, a default-filled object serves.
projektumgebung &ProjektUmgebung();
// Installs `settings` (not owned); nullptr restores the default-filled object.
void setProjektUmgebung(projektumgebung *settings);
