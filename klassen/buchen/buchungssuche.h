#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <functional>

class cmdbutton;
class getdatumkalender;

namespace vz::kl {

class suchenfeld;

// The search area of a single booking form beside the header bar: the search
// date `getSuchenVonDatum` ("Suchen Datum", starting with setting
// `BuchungsPeriode`; the date field with its calendar button, whose pick only
// puts the date into the field) with its search button, the order search `getSuchenAuftrag`
// ("Auftrag") and the form's booking search field ("Buchungen", named and
// described by the form: `getSuchenAuftPers`, `getSuchenAuftArti`,
// `getSuchenAuftFuma`). Enter in the date and the button (left or right)
// search the bookings of the date; the two fields search by the lookup modes
// (1 Enter, 2 Ctrl+Enter, 3 left and 4 right button). Each search opens the
// selection form the form names with the arguments it builds; a key chosen
// (the first of several, `schluesselBreite` characters) empties both search
// texts and goes to `gewaehlt`, which asks the form's save question and shows
// the booking. Nothing chosen leaves texts and booking as they were.
class buchungssuche : public QWidget {
    Q_OBJECT
public:
    // Which search: the date's (mode 5), the order field's, the booking field's.
    enum class Feld { Datum, Auftrag, Buchung };
    // The selection form and its arguments for a search.
    struct Aufruf {
        QString form;
        QVariantList argumente;
    };
    using Aufrufbau = std::function<Aufruf(Feld feld, int modus, const QString &text, const QDate &datum)>;
    // What a form sets differently on the area.
    struct Optionen {
        // the buttons' tool tips; empty: the class's
        QString auftragKnopfTip{};
        QString buchungKnopfTip{};
        // the order field's left button searches in mode 1 while the field is empty (3 with text)
        bool auftragLeerAlle = false;
    };

    // `klasse`: the booking search field's class ("suchenauftpers", ...);
    // the tool tips replace the fields' when not empty.
    buchungssuche(const QString &buchungsfeld, const QString &klasse, const QString &auftragTip,
                  const QString &buchungTip, int schluesselBreite, Aufrufbau aufruf, QWidget *parent);
    buchungssuche(const QString &buchungsfeld, const QString &klasse, const QString &auftragTip,
                  const QString &buchungTip, int schluesselBreite, Aufrufbau aufruf, QWidget *parent,
                  const Optionen &optionen);

    getdatumkalender *getSuchenVonDatum = nullptr; // its field: getSuchenVonDatum->getDatum
    cmdbutton *butSuchenVonDatum = nullptr;
    suchenfeld *getSuchenAuftrag = nullptr;
    suchenfeld *getSuchenBuchung = nullptr;

    // The key chosen (trimmed of nothing, cut to its width); false: it was
    // not shown.
    std::function<bool(const QString &schluessel)> gewaehlt;

    // One search; true when a booking was chosen and shown.
    bool suchen(Feld feld, int modus);
    // Off in new-booking mode, on otherwise.
    void setAktiv(bool aktiv);
    // F3 puts the focus into the search date, Alt+F3 into the booking search
    // field (the form binds the keys in its F3SucheEin).
    void datumFokus();
    void buchungFokus();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    Aufrufbau m_aufruf;
    int m_breite;
};

} // namespace vz::kl
