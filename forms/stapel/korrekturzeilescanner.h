#pragma once

#include "klassen/gluebersicht/frmstammdatendetail.h"
#include "programs/stapelutil/scaneinzelzeile.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QGroupBox;
class cmdbutton;
class geteingabefeld;
class getzeit;
class gettext10;
class labfuehrungstext;
class saytext;

namespace vz::db {
class Session;
}
namespace vz::kl {
class suchenfeld;
}

// What the three line forms of the batch corrections share: they run in the
// caller's session (the caller is the active form when they are opened by
// name) and never open a table set of their own. The master tables their
// lookups seek in are opened read only in that session where the caller has
// not opened them, and closed again when the form goes, so the caller's set is
// as it was.
class KorrekturzeileTabellen {
public:
    KorrekturzeileTabellen() = default;
    ~KorrekturzeileTabellen();
    KorrekturzeileTabellen(const KorrekturzeileTabellen &) = delete;
    KorrekturzeileTabellen &operator=(const KorrekturzeileTabellen &) = delete;
    // False (the message shown) when a table cannot be opened.
    bool oeffnen(const std::shared_ptr<vz::db::Session> &sitzung, const QStringList &tabellen);

private:
    std::shared_ptr<vz::db::Session> m_sitzung;
    QStringList m_eigene;
};

// Whether the session holds the caller's working cursor `alias` with every
// one of `felder` (a form opened without its caller finds none).
bool korrekturzeileAufrufer(const std::shared_ptr<vz::db::Session> &sitzung, const QString &alias,
                            const QStringList &felder);

// Form "Stapelkorrektur Einzeln" (`vemokoscanbe`): edits ("B"), copies ("K")
// or adds ("N") one line of the scanner batch the scanner batch correction
// holds in its working cursor `curStapel`; the line is the cursor's current
// row when the form opens. It shows the fields the installation's
// `Einzelzeilenregeln` open; what it checks and what it writes back is
// scaneinzelzeile.h. The changed or added row stays in the caller's cursor:
// the caller saves or books it with the batch. Its program name cut to ten
// characters is the scanner correction's, so it has that form's right.
class KorrekturZeileScanner : public frmstammdatendetail {
    Q_OBJECT

public:
    explicit KorrekturZeileScanner(QWidget *parent = nullptr);
    ~KorrekturZeileScanner() override;

    // ---- fields
    vz::kl::suchenfeld *getAuft = nullptr;
    saytext *sayAuftText = nullptr;
    vz::kl::suchenfeld *getAart = nullptr;
    labfuehrungstext *labObje = nullptr;
    vz::kl::suchenfeld *getObje = nullptr;
    labfuehrungstext *labAok = nullptr;
    gettext10 *getAok = nullptr;
    cmdbutton *butAok = nullptr;
    saytext *sayDatum = nullptr;
    geteingabefeld *getDauer = nullptr;
    saytext *sayMaximal = nullptr;
    labfuehrungstext *labVon = nullptr, *labBis = nullptr;
    getzeit *getVon = nullptr, *getBis = nullptr;
    QGroupBox *rahmenFahrzeuge = nullptr;
    std::array<vz::kl::suchenfeld *, 4> getFuma{};

    // ---- state
    vz::stap::Einzelzeilenregeln regeln;
    vz::stap::Einzelmodus modus = vz::stap::Einzelmodus::Bearbeiten;
    double maximum = 10.0;
    qint64 markiert = 0; // the caller's line (record number of curStapel)
    QDate datum;         // the line's date as shown

    bool Init() override;
    bool MaskeFuellen() override;
    bool MaskeInit() override;
    bool MaskeSpeichern() override;
    // The check with its messages; "Speichern" is enabled exactly when it passed.
    bool testen() override;

    // The order lookup's effects (text; for a new line activity, object and
    // the service directory).
    void auftragGewaehlt();
    // The AOK search button.
    void aokSuchen();
    // The duration of the clock times where the installation computes it.
    void zeitenrechnen();
    // The fields as they stand.
    vz::stap::Einzelzeile eingabe() const;

private:
    void anzeigen(const vz::stap::Einzelzeile &z);
    bool katalogWaehlen(const QString &auftNr);
    KorrekturzeileTabellen m_tabellen;
};

// Enters `vemokoscanbe`, `vemokoscanzkto` and `vemokomobbe` in the table of
// forms. `vemokoscanbe` and `vemokomobbe` take the mode as their one argument
// ("B", "K", "N"; the mobile form only "N").
void korrekturzeileAnmelden();
