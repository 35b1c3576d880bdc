#pragma once

#include "klassen/glforms/frmbasisform.h"

#include <QVariantList>

class cmdbutton;
class getdatum;
class QLabel;
namespace vz::kl {
class suchenfeld;
}

// Form mobstapzu, "Stapel zuordnen ": gives a batch without person (status
// F) a person. It runs in its caller's open tables (the batch overview's);
// the argument is the batch number. Saving checks the person and writes the
// head and the batch's corrected lines in one level
// (vz::stap::stapelPersonZuordnen), then closes; a refusal keeps it open with
// its message. The caller reads the head again afterwards.
class mobstapzu : public frmbasisform {
    Q_OBJECT

public:
    explicit mobstapzu(const QVariantList &argumente = {}, QWidget *parent = nullptr);
    ~mobstapzu() override;

    QLabel *labStapel = nullptr;
    getdatum *getDatum = nullptr;
    vz::kl::suchenfeld *Suchenpers = nullptr;
    cmdbutton *butSpeichern = nullptr;
    cmdbutton *butAbbrechen = nullptr;

    bool Init() override;
    // The save button; false when refused (the form stays open).
    Q_INVOKABLE bool Speichern();

    qint64 stapel() const { return m_stapel; }

private:
    qint64 m_stapel = 0;
};

// Enters mobstapzu in the table of forms (names compare without case).
void mobstapzuAnmelden();
