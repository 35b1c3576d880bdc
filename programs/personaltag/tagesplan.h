#pragma once

#include "programs/mtutil/mtkontext.h"

#include <QDate>
#include <QList>
#include <QString>

// The person day overview's changes of a day, without widgets: a day model
// planned for the day, the special days of its two halves with the credits
// they give, and the day's recalculation. They work in the caller's session
// (`zeitwert` on zeitwert_1, `zpla`, `pers`, `info` buffered; `mtPers`; the
// time master tables) and only stage; ptTagSpeichern with
// PtRechnung::Tagesuebersicht recalculates and saves them in one level.

// The target of a day model: begin and end ("HH:MM" and the day flag) of
// the fixed target, or of the band without one (`label` "Band"), the target
// hours and the pause of the model's rules in hours. A model that cannot be
// read gives "  :  " with blank flags and 0.
struct PtSoll {
    bool gefunden = false;
    QString label = QStringLiteral("Soll");
    QString beginn = QStringLiteral("  :   "), ende = QStringLiteral("  :   ");
    double stunden = 0, pause = 0;
    QString zpau_nr1, zpau_nr2;
    double minuten() const; // the target in whole minutes (T)
};
PtSoll ptSollFuellen(vz::mt::Kontext &kontext, const QString &pcZtag_nr, const QDate &pdDatum);

// The credits of the special days of a day's two halves for the target T
// (whole minutes): the first half takes ROUND(T/2), the second T less that,
// so the halves sum to T; the same kind in both halves credits its account
// T in one entry, two kinds with one account one entry of both. A kind not in
// `zson`, or without an account, gives nothing.
struct PtGutschrift {
    QString zkto_nr; // 10 characters
    double minuten = 0;
};
QList<PtGutschrift> ptGutschriften(vz::mt::Kontext &kontext, double pnSoll, const QString &pcZson1,
                                   const QString &pcZson2);

// What differs between the callers of ptSondertageAendern: the planning run
// whose range the day plan row keeps in `vondatum` and `bisdatum` (empty: the
// fields are left as they are), and whether the installation's customer rows
// follow the credits (the vacation calendar): installation 101 sets
// "ZEMINUS" and "SALDOZE" to −W beside a credit of account "0305" (W its
// minutes) and deletes both where such a credit is taken back; installation
// 102 sets on a Friday with a special day "ZEMINUS" W, "SALDOZE" −W and
// "5183" W (W the minutes of the last credit, 0 without one) and deletes
// "ZEMINUS" and "SALDOZE" where the special days are taken back ("5183"
// stays). One rule table keyed by the installation.
struct PtSondertagArt {
    QDate vondatum, bisdatum;
    bool kundenzeilen = false;
};

// The special days of the two halves changed (empty both: removed): the old
// credits taken back (a row of at most the credit goes, a larger one keeps the
// rest), the new ones set (the credit replaces a row's value, a missing row is
// inserted), the day plan row changed (deleted when it holds neither a
// planned model, an on-call day nor a special day any more, inserted when
// missing). Staged.
bool ptSondertageAendern(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum, double pnSoll,
                         const QString &pcZson1, const QString &pcZson2, const PtSondertagArt &art = {});

// A day model planned for the day: the target account (`zkto_soll`) takes
// T, the day plan row the model (inserted when missing). The credits of the
// special days stay as they were. Staged.
bool ptTagesmodellPlanen(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum,
                         const QString &pcZtag_nr, double pnSoll);

// The balance account of the day: `zkto_glsaldo` on a flexitime day of the
// person, else `zkto_saldo` (10 characters).
QString ptSaldoKonto(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdDatum);
// The running balances up to the day, in hours: the balance, and the second
// balance (0 without `zkto_saldo2`).
struct PtSaldi {
    double saldo = 0, saldo2 = 0;
};
PtSaldi ptSaldiBis(vz::mt::Kontext &kontext, const QString &pcPers_nr, const QDate &pdBis);
