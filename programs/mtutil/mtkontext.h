#pragma once

#include "platform/db/result.h"
#include "platform/db/schema.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>

namespace vz::db {
class Cursor;
class Session;
} // namespace vz::db

class mtAussenZeiterfassung;

// The engine context of the time accounting: the records and lists that the
// procedures fill and read (day model, pause rules, time grid, special day,
// account list, stamp lists), the caller's data session, how messages are
// reported, and - for a run over many persons and days - the master rows read
// once. The caller owns it and passes it to every procedure; a form makes a
// fresh one per call.
namespace vz::mt {

// The day-model record (`mxZtag`): the 30 columns of a `ztag` row, in this
// order: 1 ztag_nr, 2 bez, 3 kbez, 4-8 vonsoll1, vonsollfv1, bissoll1,
// bissollfv1, sollzeit1, 9-13 the same of span 2, 14 zpau_nr1, 15 zpau_nr2,
// 16-20 vonkern, vonkernfv, biskern, biskernfv, kernzeit, 21-25 vonband,
// vonbandfv, bisband, bisbandfv, bandzeit, 26 zras_nr, 27 zkar_nr,
// 28 wiegebucht, 29 mehransoll, 30 rbzras_nr. `color` and `sollfeiert` are
// carried beside them (no column number).
struct Tagesmodell {
    bool gefuellt = false; // holds a day model (its 30 columns)
    QString ztag_nr, bez, kbez;
    QString vonsoll1, vonsollfv1, bissoll1, bissollfv1;
    double sollzeit1 = 0;
    QString vonsoll2, vonsollfv2, bissoll2, bissollfv2;
    double sollzeit2 = 0;
    QString zpau_nr1, zpau_nr2;
    QString vonkern, vonkernfv, biskern, biskernfv;
    double kernzeit = 0;
    QString vonband, vonbandfv, bisband, bisbandfv;
    double bandzeit = 0;
    QString zras_nr, zkar_nr;
    bool wiegebucht = false, mehransoll = false;
    QString rbzras_nr;
    QString color;
    bool sollfeiert = false;

    static constexpr int Spalten = 30;
    // Column 1 to 30; an invalid value outside them or while not filled.
    QVariant spalte(int n) const;
    // Sets column n (callers blank column 1 before a reader runs); false
    // outside 1 to 30 or for a value of the wrong kind.
    bool setSpalte(int n, const QVariant &wert);
    void leeren() { *this = Tagesmodell(); }
};

// A row of the pause-rule record (`mxZpau`), 27 columns: 1 zpau_nr, 2 bez,
// 3-6 vonpause, vonpausefv, bispause, bispausefv, 7 pausenzeit, 8 typ, 9-23
// vonmin, bismin, vbzeit of grades 1 to 5, 24-27 vonband, vonbandfv, bisband,
// bisbandfv.
struct Pausenregel {
    bool gefunden = false;
    QString zpau_nr, bez, vonpause, vonpausefv, bispause, bispausefv;
    double pausenzeit = 0;
    int typ = 0;
    struct Stufe {
        double vonmin = 0, bismin = 0, vbzeit = 0;
    };
    std::array<Stufe, 5> stufen{};
    QString vonband, vonbandfv, bisband, bisbandfv;

    static constexpr int Spalten = 27;
    QVariant spalte(int n) const;
};

// The pause-rule record: row 1 the first rule asked for, row 2 the second; a
// rule not given or not found leaves its row empty.
struct Pausenregeln {
    std::array<Pausenregel, 2> zeilen{};
    QVariant spalte(int zeile, int n) const;
    void leeren() { zeilen = {}; }
};

// The time-grid record (`mxZras`): 62 columns when a grid was read - 1
// zras_nr, 2 bez, for interval N (1 to 10) the columns 3 + 5 × (N − 1) to
// 7 + 5 × (N − 1) start time, start flag, end time, end flag, account, then
// 53 to 62 fest1 to fest10 - otherwise only the two first columns.
struct Zeitraster {
    struct Intervall {
        QString vonuhr, vonuhrfv, bisuhr, bisuhrfv, zkto_nr;
        bool fest = false;
        QString von() const; // time and flag joined
        QString bis() const;
    };
    QString zras_nr, bez;
    std::array<Intervall, 10> intervalle{};
    bool mitIntervallen = false;

    int spalten() const { return mitIntervallen ? 62 : 2; }
    QVariant spalte(int n) const;
    void leeren() { *this = Zeitraster(); }
};

// The special-day record (`mxZson`): 1 zson_nr, 2 bez, 3 zbez, 4 zkto_nr, 5
// proz, 6 color.
struct Sondertag {
    bool gefuellt = false;
    QString zson_nr, bez, zbez, zkto_nr, color;
    double proz = 0;
    QVariant spalte(int n) const;
};

// A row of the account list (`mxZktowert`): 1 the order key, 2 the account,
// 3 minutes, 4 bez, 5 kbez, 6 typ of the account.
struct Zeitkontozeile {
    QString auft_nr, zkto_nr;
    double minuten = 0;
    QString bez, kbez;
    int typ = 0;
    QVariant spalte(int n) const;
};

// The account list. Callers of the old arrays started it with one empty row
// and cleared it after use; here an empty list stands for that row.
struct Zeitkontenliste {
    QList<Zeitkontozeile> zeilen;
    int anzahl() const { return int(zeilen.size()); }
    // Row (from 1) and column (1 to 6); invalid outside the list.
    QVariant spalte(int zeile, int n) const;
    void leeren() { zeilen.clear(); }
};

// A stamp of a day's stamp list: 1 the stamped time with its flag, 2 the
// corrected time with its flag, 3 `wert`, 4 `status`.
struct Stempel {
    QString gestempelt, korrigiert;
    double wert = 0;
    int status = 0;
    QVariant spalte(int n) const;
};
using Stempelliste = QList<Stempel>;

// How the procedures report: shown at once (a form calls), or collected (a
// run inside its transaction) and shown after the commit, each distinct text
// once. No box is shown while a transaction level is open on the session's
// connection: shown messages are then collected too.
enum class Meldemodus { Anzeigen, Sammeln };

struct Meldung {
    enum class Art { Hinweis, Fehler, Datenfehler };
    Art art = Art::Hinweis;
    QString text;
    int nummer = 0; // Datenfehler: the error number glError shows
    bool operator==(const Meldung &) const = default;
};

class Kontext {
public:
    // A context on the caller's data session, which must outlive it.
    explicit Kontext(vz::db::Session &sitzung, Meldemodus modus = Meldemodus::Anzeigen);
    ~Kontext();
    Kontext(const Kontext &) = delete;
    Kontext &operator=(const Kontext &) = delete;

    vz::db::Session &sitzung() const { return *m_sitzung; }

    // ---- the records the procedures fill (the old shared arrays)
    Tagesmodell mxZtag;
    Pausenregeln mxZpau;
    Zeitraster mxZras;
    Sondertag mxZson;
    Zeitkontenliste mxZktowert;
    // the stamp lists of a day, by key: 1 Kommen, 2 Gehen, 3 Dienstgang,
    // 4 Wechsel, 5 Pause, 6 keine Pause
    Stempelliste mcKommen, mcGehen, mcDienst, mcKostAuft, mcPause, mcAbfrag;
    // the stamp list of a key (1 to 6); nullptr for any other key
    Stempelliste *stempelliste(int taste);
    // the vacation figures of a person and year (`mnUrlaub`): 1 entitlement,
    // 2 carry-over, 3 days taken, 4 days planned, 5 rest after taken, 6 rest
    // after planned
    std::array<double, 6> mnUrlaub{};

    // ---- messages
    Meldemodus meldemodus() const { return m_modus; }
    void setMeldemodus(Meldemodus modus) { m_modus = modus; }
    // An information message (glMeldung), an error message (glFehler), a
    // failure of the data layer (glError with its number): shown or
    // collected as the mode says.
    void hinweis(const QString &text);
    void fehler(const QString &text);
    void datenfehler(const vz::db::Error &fehler);
    // An error message reported only the first time in the context's life:
    // a run that keeps its context reports it once, a form at each call.
    void fehlerEinmal(const QString &text);
    // Whether a failure of the data layer was reported since the context was
    // made (or since vergessen()): a run does not save what it computed then.
    bool hatteDatenfehler() const { return m_datenfehler; }
    // The collected messages, each distinct one once, in the order of their
    // first report.
    const QList<Meldung> &gesammelt() const { return m_gesammelt; }
    // Shows the collected messages and forgets them (after the commit).
    void gesammelteZeigen();
    void vergessen();

    // ---- master rows
    // A run keeps the master rows it has read (day models, pause rules, grids,
    // special days, accounts, sum accounts, time models, on-call kinds,
    // holidays) for the rest of its life; a form reads them at every call.
    // Day tables (time values, day headers, stamps, day plan, staff) are never
    // kept (but for a run's window on one person's time values, below).
    void setStammzeilenMerken(bool merken);
    bool stammzeilenMerken() const { return m_merken; }
    // The day models of kept rows as records, by code (mtZtagLesen fills it
    // while master rows are kept; empty otherwise).
    QHash<QString, std::optional<Tagesmodell>> gemerkteTagesmodelle;
    // The grids of kept rows as records, by code (mtZrasLesen), likewise.
    QHash<QString, std::optional<Zeitraster>> gemerkteZeitraster;
    // The member lines of the sum accounts of kept rows, by code (the sums of
    // mtzeitwert.h), likewise.
    struct Summenglieder;
    std::shared_ptr<Summenglieder> gemerkteSummenglieder;
    // The validity of the accounts of kept rows (weekdays, holidays, season),
    // by code (mtGiltamZkto), likewise.
    struct Kontogueltigkeiten;
    std::shared_ptr<Kontogueltigkeiten> gemerkteKontogueltigkeiten;

    // ---- the running balances a run carries from one day of a person to the
    // next (mtVorverarbeitung): with carrying on, a day's balances are those
    // of the day before plus the day's rows, instead of a sum from the first
    // day of the open period, so a person-day costs the same on a run's last
    // day as on its first. Off by default (a form reads them anew).
    struct Laufsaldo {
        QString pers_nr;
        QDate datum;
        double saldo = 0, saldo2 = 0;
    };
    void setSaldenFortfuehren(bool an)
    {
        m_fortfuehren = an;
        laufsaldo.reset();
        laufsoll.reset();
    }
    bool saldenFortfuehren() const { return m_fortfuehren; }
    std::optional<Laufsaldo> laufsaldo;
    // With carrying on, the target time of the person's day (mtPerssoll's
    // minutes, before a holiday takes it) is carried too: the next day takes
    // it as the target time of its day before instead of resolving that day
    // again, and mtPerssoll takes the pause of the day's model from it as the
    // pause of its day before (`folgepause`, when known: not after a full
    // holiday). What it comes from stays as it was within a person's run (the
    // kept row, its day plans and holidays read ahead, the kept master rows;
    // no setting), so it is the value the resolution would give again. The
    // run drops it at each person's end.
    struct Laufsoll {
        QString pers_nr;
        QDate datum;
        double minuten = 0;
        bool folgepauseBekannt = false;
        std::optional<double> folgepause;
    };
    std::optional<Laufsoll> laufsoll;

    // ---- the day plans of one person and period read ahead
    // (mtTagesplaeneVorlesen, mttagesmodell.h): while set, the day-model
    // resolution takes a day plan of that person and period from here instead
    // of a seek per day; a day without a row here has none.
    struct Tagesplanvorrat {
        QString pers_nr; // as the key compares it
        QDate von, bis;
        QHash<QDate, vz::db::RowValues> zeilen;
    };
    std::optional<Tagesplanvorrat> tagesplanvorrat;

    // ---- the holidays of one period read ahead (mtFeiertageVorlesen,
    // mtstamm.h): while set, the holiday lookup of a date of that period
    // takes the calendar row from here instead of a seek; a date without a
    // row here is no holiday. Set for one call (a window's day models, a
    // person's run), like the day-plan store.
    struct Feiertagsvorrat {
        QDate von, bis;
        QHash<QDate, vz::db::RowValues> zeilen;
    };
    std::optional<Feiertagsvorrat> feiertagsvorrat;

    // ---- the master row of the person a run works on, read at the person's
    // start (mtVorverarbeitungslauf, through mtLaufpersonMerken): while set,
    // the resolution's lookup of that person in the second handle `mtPers`
    // takes it from here instead of a seek (the run writes none of the fields
    // the resolution reads), and `laufaufloesung` holds what the day-model
    // resolution reads of it as a typed record with the cycles of its time
    // models (mttagesmodell.cpp), which the resolution takes for that person's
    // row instead of its fields read by name at every day.
    std::optional<vz::db::RowValues> laufperson;
    struct Laufaufloesung;
    std::shared_ptr<Laufaufloesung> laufaufloesung;

    // ---- a run's window on several persons of one period (a tour booking:
    // each line books the same persons on the tour's day): per person what
    // `laufperson`, `laufaufloesung` and `tagesplanvorrat` hold for the
    // person of a run, read at the person's first use and put in place again
    // at each later one (mtFensterpersonWaehlen, mttagesmodell.h); dropped
    // with the context, by mtPersonenfensterVergessen, and when the caller's
    // cursors it was read through changed (a write, a rolled-back level).
    struct Personenfenster;
    std::shared_ptr<Personenfenster> personenfenster;

    // ---- the days of one person and period that have a day header, read at
    // the person's start of a run under those days' number locks
    // (mtTageskoepfeVorlesen, mtvorverarbeitung.h): while set, the daily
    // preprocessing knows from here whether a day of that period has its header
    // instead of seeking it, and notes the headers it adds.
    struct Tageskopfvorrat {
        QString pers_nr; // as a code
        QDate von, bis;
        QSet<QDate> tage;
    };
    std::optional<Tageskopfvorrat> tageskopfvorrat;

    // ---- one person's time values over a run's days, read at once
    // (mtTageswerteLesen, mtzeitwert.h); empty outside a run.
    struct Tageswerte;
    std::shared_ptr<Tageswerte> tageswerte;

    // ---- the outside time-clock tables (mtaussentabellen.h) of the folder
    // of setting `zedatpfad`, opened at their first use and kept while the
    // context lives (a run opens them once).
    mtAussenZeiterfassung &aussenZeiterfassung();

    // ---- reading (for the engine's procedures)
    // The caller's cursor open under `alias`; without one, a read-only cursor
    // of the context's own reading session on table `tabelle` (default: the
    // alias), which sees the stored rows and what the caller's open
    // transaction wrote. Nullptr, after the report, when the database lacks
    // the table; silently when `stillOhneTabelle`.
    vz::db::Cursor *tabelle(const QString &alias, const QString &tabelle = {}, bool stillOhneTabelle = false);
    // A read-only cursor of the context's own session on `tabelle` under
    // `alias`, opened anew (the second handles that see only stored rows);
    // closed with schliessen().
    vz::db::Cursor *eigeneTabelle(const QString &alias, const QString &tabelle, const QString &tag);
    void schliessen(const QString &alias);
    // The row of a master table whose tag `tag` holds exactly the key text
    // (trailing blanks ignored), through tabelle(); kept when master rows are
    // kept. Nothing when there is none (or after a reported failure).
    std::optional<vz::db::RowValues> stammzeile(const QString &tabelle, const QString &tag, const QString &schluessel,
                                                bool stillOhneTabelle = false);

private:
    void melden(const Meldung &meldung);
    vz::db::Session *eigeneSitzung();

    vz::db::Session *m_sitzung;
    Meldemodus m_modus;
    bool m_datenfehler = false;
    QList<Meldung> m_gesammelt;
    QList<QString> m_einmal;
    std::shared_ptr<mtAussenZeiterfassung> m_aussen;
    bool m_merken = false;
    bool m_fortfuehren = false;
    // kept master rows by table and tag (as the callers name them), then key
    QHash<std::pair<QString, QString>, QHash<QString, std::optional<vz::db::RowValues>>> m_stammzeilen;
    std::shared_ptr<vz::db::Session> m_eigene;
};

} // namespace vz::mt
