#pragma once

#include "anwendung/application.h"
#include "anwendung/inidatei.h"

#include <QDate>
#include <QVariant>

// What both application classes of this system share: the schema update, the
// installation record and the order number pool.
class projektapplikationbasis : public application {
    Q_OBJECT

public:
    using application::application;

    // The schema update of the start (see setDatenbankUpdateFunktion). False
    // when the program cannot go on.
    bool DatenbankUpdate();

    // The order number pool (forwarded to the number procedures).
    QString NeueAuftragsnummer(const QString &pcWie = QStringLiteral("E"), const QString &pcNummer = QString());
    bool NeueAuftragsnummerVerwerfen(const QString &pcWie, const QString &pcAuftragsnummer);

    void minilesen(const QString &pcAlias = QString()) override;

    // The installation record as start-up read it.
    struct Info {
        QVariant plz;
        QDate vvdat;
        QString name1;
        QString name2;
        QString version;
        QVariant euro;
        QDate bvondatum;
        QDate jaabdatum;
        QString mini;
    };
    // Reads the one row of `info`; no value (after a German message) when it
    // cannot be read or holds no row.
    std::optional<Info> infoLesen();

    // The program version: the version the executable carries, else `info.version`.
    static QString programmVersion(const QString &infoVersion);

protected:
    // `aktujahr` = the end of the business year, `vorjahr` twelve months before.
    static void jahreSetzen(const QDate &jaabdatum);
    // The start-up housekeeping of the domain rules (bhaussenprogramme.h):
    // the database reorganisation when due and the time preprocessing up to
    // today, with the program code cExe.
    virtual void bhStartenReorg();
    virtual void bhStartenVorverarbeitung();
    // "name1 name2" of the record, each trimmed.
    static QString infoName(const Info &info);
    // The main menu cmainmenu of a program with a start mask on its main
    // window: installed on it unless cExe is "UPDATE" (DoMenu), and taken
    // down again once Destroy has ended the run.
    void hauptmenueInstallieren();
    void hauptmenueNachEndeZuruecksetzen();

    std::optional<Info> m_info;
};

// The planning program (program code VR_PLANUNG).
class projektapplikationplanung : public projektapplikationbasis {
    Q_OBJECT

public:
    explicit projektapplikationplanung(hauptfenster *fenster = nullptr, QObject *parent = nullptr);

    // pcPfad given: the tenant folder without asking (a program of the system
    // started this one); otherwise the tenant form when MANDANT.KV exists.
    bool Init(const QString &pcProgramm = QString()) override;
    bool Init(const QString &pcProgramm, const std::optional<QString> &pcPfad);
    // The start and, once a user is logged in, the event loop. `uebergabe`:
    // the user id and password handed over by the starting program.
    bool Do() override { return Do(std::nullopt); }
    bool Do(const std::optional<LoginUebergabe> &uebergabe);
    // The start without the event loop: true when a user is logged in.
    bool Starten(const std::optional<LoginUebergabe> &uebergabe = std::nullopt);

protected:
    LoginProgramm loginProgramm() const override;
    // Opens the planning form veplan; the form comes later.
    virtual void veplanOeffnen() {}
};

// The main and the system program (class projektapplikation).
class projektapplikation : public projektapplikationbasis {
    Q_OBJECT

public:
    explicit projektapplikation(hauptfenster *fenster = nullptr, QObject *parent = nullptr);

    bool Init(const QString &pcProgramm = QString()) override;
    bool Init(const QString &pcProgramm, const std::optional<QString> &pcPfad);
    bool Do() override { return Do(std::nullopt); }
    bool Do(const std::optional<LoginUebergabe> &uebergabe);
    bool Starten(const std::optional<LoginUebergabe> &uebergabe = std::nullopt);
    void DoMenu() override;

    // After the memo: an empty `mwst` becomes "0" and nine blanks.
    void minilesen(const QString &pcAlias = QString()) override;

    // The invoice number pool.
    qint64 neuerechnungsnummer();
    bool neuerechnungsnummerverwerfen(qint64 pnRechnungsnummer);

    // The first-install rewrite of the ini file's folder settings (marker
    // file "setini" in the working folder). False when the ini file cannot be
    // read or written.
    bool setini();
    // True when the database has the columns of this program version;
    // otherwise false after "Diese Programmversion ist mit dem Datenstand
    // nicht kompatibel." and the missing updates.
    bool VersionPruefen();

protected:
    QString standardToolbar() const override { return QStringLiteral("tbStandardVazido"); }
    LoginProgramm loginProgramm() const override;
    // The forms of the first install; they write their settings to the ini file.
    virtual void sypfadOeffnen();
    virtual void syoptionOeffnen();
    // The task form vetodo; it comes later.
    virtual void vetodoOeffnen() {}
};

// The lines of an ini file with the main program's folder keys rewritten to
// `basis` (see iniZeilenUmschreiben).
IniUmschreibung setiniZeilen(const QStringList &zeilen, const QString &basis);
