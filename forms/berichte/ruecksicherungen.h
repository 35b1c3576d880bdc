#pragma once

#include <QString>

#include <functional>

class QWidget;

// The three restore entries of the import form: the backup of the lists
// ("VR_Sicherung_Listen"), the data backup ("VR_Sicherung") and, in a test
// installation, the copy of another tenant ("MANDANTIMPORT"). Each chooses its
// own source and asks before anything changes; the work is the GUI-free
// restore of programs/syreorg (ruecksicherung.h). After a database was
// replaced the data folder is opened again as the year switch does it
// (vz::kl::datenordnerWechseln: database, installation memo, schema update,
// caption, the settings taken from the installation record).
namespace vz::berichte {

struct Ruecksicherungsaufruf {
    // The folder the file dialogs start in (the import form's import folder).
    QString importordner;
    // Closes the calling form's tables before the database is replaced, and
    // opens them again afterwards.
    std::function<void()> tabellenSchliessen;
    std::function<void()> tabellenOeffnen;
    // The installation's own name lines, kept when the import form started
    // (a tenant copy writes them into the copied data).
    QString name1;
    QString name2;
    QWidget *eltern = nullptr;
};

// Runs the entry of `key`; false for a key that is none of the three.
bool ruecksicherungAusfuehren(const QString &key, const Ruecksicherungsaufruf &aufruf);

} // namespace vz::berichte
