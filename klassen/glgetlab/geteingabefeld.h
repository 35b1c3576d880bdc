#pragma once

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glgetlab/eingabeformat.h"

#include <QLineEdit>
#include <QVariant>

#include <functional>
#include <optional>

// The text-box family of the input controls. Base geteingabefeld: a text box
// bound to a field (ControlSource "alias.feld") whose value takes the kind of
// the field - text for C and memo fields, a number for N, I and B fields, a
// date for D fields, a moment for T fields; unbound, the kind its class
// names. The classes of the family differ in the input mask, the format
// flags and the maximum length:
//   - input mask (xBase): "9" a digit, "#" a digit, blank or sign, "X" any
//     character; for numbers "," and "." stand for the thousands separator
//     and the decimal point (setseparator, setpoint of the form's data
//     settings); other characters (":", "%", "€", "DM") are shown as written
//     and never stored;
//   - format flags: K selects the whole content when the field gets the
//     focus, ! turns letters into upper case, R shows the mask's characters
//     without storing them, D a date in the system's date format, L leading
//     zeros in a number.
//
// Leaving the field (Tab, Shift+Tab, Enter, a click elsewhere) runs
// insFeldSchreiben: the typed text is read after the kind (a date or number
// that is none gets the control's message as a transient text), the class's
// check and the form's Valid run, and the value is written into the field when
// it differs from the stored one. On any refusal the field keeps the focus
// and the typed text, and the field in the table keeps its stored value.
// Enter moves on to the next control once the entry passed; Ctrl+Enter (key
// code 10) runs strgEnter.
class geteingabefeld : public QLineEdit, public vz::kl::GebundenesFeld {
    Q_OBJECT
    Q_PROPERTY(QString controlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(QVariant Value READ wert WRITE setWert)
    Q_PROPERTY(bool lKeyFeld MEMBER lKeyFeld)
    Q_PROPERTY(bool pflichtfeld MEMBER pflichtfeld)
    Q_PROPERTY(QString maske READ maske WRITE setMaske)
    Q_PROPERTY(QString format READ format WRITE setFormat)

public:
    // The kind of value a class takes when it is not bound; WieGebunden: text
    // until code gives it a number or a date.
    enum class Wertart { Text, Zahl, Datum, Zeitpunkt, WieGebunden };

    explicit geteingabefeld(QWidget *parent = nullptr);

    // Marker properties read by the forms.
    bool lKeyFeld = false;
    bool pflichtfeld = false;

    // ---- the bound field
    QString controlSource() const override { return m_source; }
    void setControlSource(const QString &source);
    void ausFeldLesen() override;
    bool insFeldSchreiben() override;
    // The value of the text as typed; the text itself while it is no value of
    // the field's kind.
    QVariant wert() const override;

    // Code sets the value (shown, not stored; ProgrammaticChange).
    void setWert(const QVariant &wert);
    // Code sets the value and writes it into the field (no Valid: the code's
    // own change). False, with the message shown, when the field refuses it.
    bool wertSchreiben(const QVariant &wert);

    QString maske() const { return m_maske; }
    void setMaske(const QString &maske);
    QString format() const { return m_format; }
    void setFormat(const QString &format);
    // The class's maximum length in characters (0: none; a bound text field
    // is never longer than its field).
    void setMaxLaenge(int laenge);

    // The kind of value in force (after the bound field).
    Wertart wertartInKraft() const;
    // The text the field showed when it last got the focus, or when code last
    // set its value (a change that is not the user's).
    QString textBeimEintritt() const { return m_textBeimEintritt; }

    // The Valid of the control: the class's check (the time check of getzeit,
    // the IBAN check, ...), then the form's addition. False keeps the focus;
    // the step that refused has shown its message.
    virtual bool Valid();
    // Whether the field may be entered (the form's addition); false sends the
    // focus on.
    virtual bool When();

    // The form's additions to Valid and When of this instance.
    std::function<bool()> zusatzValid;
    std::function<bool()> zusatzWhen;

signals:
    // The user changed the text (InteractiveChange).
    void interaktivGeaendert();
    // Code set the value, or the field was read (ProgrammaticChange).
    void programmatischGeaendert();
    // An entry passed and was stored (after Valid).
    void bestaetigt();

protected:
    geteingabefeld(QWidget *parent, Wertart art, const QString &maske, const QString &format, int maxLaenge,
                   bool farbinit = true);

    // The check of the class, run first by Valid (may rewrite the text).
    virtual bool klassenpruefung() { return true; }
    // Ctrl+Enter.
    virtual void strgEnter() {}
    // Shows a validation message as a transient text.
    void melden(const QString &text);

    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool hatFlag(QChar flag) const;
    void darstellungEinrichten();
    void zeigen(const QVariant &wert);
    QVariant leererWert() const;
    std::optional<QVariant> lesen(QString *fehler) const;
    vz::kl::Zahlenbild zahlenbildInKraft() const;
    vz::kl::Zahlzeichen zahlzeichen() const;
    // Leaving by a key: true when the focus may go.
    bool verlassenPruefen();

    QString m_source;
    Wertart m_art = Wertart::Text;
    QString m_maske;
    QString m_format;
    int m_maxLaenge = 0;
    QVariant m_wert;
    QString m_textBeimEintritt;
    Wertart m_eingerichtet = Wertart::WieGebunden;
    QString m_eingerichteteMaske;
    vz::kl::Zahlvalidator *m_zahlvalidator = nullptr;
    QValidator *m_datumvalidator = nullptr;
    bool m_geprueft = false;
    bool m_imSchreiben = false;
};

// Text boxes of fixed length.
class gettext6 : public geteingabefeld {
    Q_OBJECT
public:
    explicit gettext6(QWidget *parent = nullptr);
};
class gettext10 : public geteingabefeld {
    Q_OBJECT
public:
    explicit gettext10(QWidget *parent = nullptr);
};
class gettext20 : public geteingabefeld {
    Q_OBJECT
public:
    explicit gettext20(QWidget *parent = nullptr);
};
class gettext30 : public geteingabefeld {
    Q_OBJECT
public:
    explicit gettext30(QWidget *parent = nullptr);
};
class gettext50 : public geteingabefeld {
    Q_OBJECT
public:
    explicit gettext50(QWidget *parent = nullptr);
};
class gettext100 : public geteingabefeld {
    Q_OBJECT
public:
    explicit gettext100(QWidget *parent = nullptr);
};

// Three and six digits ("999", "999999"), of the kind of the bound field.
class getnumerisch3 : public geteingabefeld {
    Q_OBJECT
public:
    explicit getnumerisch3(QWidget *parent = nullptr);
};
class getnumerisch6 : public geteingabefeld {
    Q_OBJECT
public:
    explicit getnumerisch6(QWidget *parent = nullptr);
};

// The key number of a master record: upper case, at most 10 characters, a
// key field (lKeyFeld), disabled when created.
class getnummer : public geteingabefeld {
    Q_OBJECT
public:
    explicit getnummer(QWidget *parent = nullptr);
};

// A date dd.mm.yyyy (empty date by default).
class getdatum : public geteingabefeld {
    Q_OBJECT
public:
    explicit getdatum(QWidget *parent = nullptr);
    QDate datum() const;
    void setDatum(const QDate &datum) { setWert(datum); }
};

// A time of day "HH:MM", checked when it is left (zeitPruefen): an hour
// outside 0 to 23 gives "ungültige Stundenangabe in Uhrzeit", a minute
// outside 0 to 59 "ungültige Minutenangabe in Uhrzeit"; blanks become zeros
// first, and the empty time "  :  " passes unchanged.
class getzeit : public geteingabefeld {
    Q_OBJECT
public:
    explicit getzeit(QWidget *parent = nullptr);
    // True when the time text is acceptable (it may rewrite the text first).
    bool testen();

protected:
    bool klassenpruefung() override { return testen(); }
};

// Signed hours and minutes "-9999:99".
class getstdmin : public geteingabefeld {
    Q_OBJECT
public:
    explicit getstdmin(QWidget *parent = nullptr);
};

// A percentage "###.## %".
class getproz : public geteingabefeld {
    Q_OBJECT
public:
    explicit getproz(QWidget *parent = nullptr);
};

// A quantity with four decimals "##########.####".
class getmenge : public geteingabefeld {
    Q_OBJECT
public:
    explicit getmenge(QWidget *parent = nullptr);
};

// Amounts: "###,###.##", the euro amount "###,###.## €" and the amount in the
// former currency "###,###.## DM" (the currency is shown, not stored).
class getbetrag : public geteingabefeld {
    Q_OBJECT
public:
    explicit getbetrag(QWidget *parent = nullptr);
};
class geteuro : public geteingabefeld {
    Q_OBJECT
public:
    explicit geteuro(QWidget *parent = nullptr);
};
class getdm : public geteingabefeld {
    Q_OBJECT
public:
    explicit getdm(QWidget *parent = nullptr);
};

// The German bank code, eight digits.
class getblz : public geteingabefeld {
    Q_OBJECT
public:
    explicit getblz(QWidget *parent = nullptr);
};

// The BIC: 11 characters, letters in upper case; an entry must be empty or a
// BIC of 8 or 11 characters ("Ungültige BIC - 8 oder 11 Stellen").
class getbic : public geteingabefeld {
    Q_OBJECT
public:
    explicit getbic(QWidget *parent = nullptr);

protected:
    bool klassenpruefung() override;
};

// The IBAN: two letters and twenty digits, letters in upper case; an entry
// must be empty or complete with correct check digits (ibanFehler).
class getiban : public geteingabefeld {
    Q_OBJECT
public:
    explicit getiban(QWidget *parent = nullptr);

protected:
    bool klassenpruefung() override;
};

// A display-only field: disabled when created, drawn in the platform's
// disabled colours (no colour init).
class saytext : public geteingabefeld {
    Q_OBJECT
public:
    explicit saytext(QWidget *parent = nullptr);
};

// The text box of the start masks: a plain text box.
class getstartmaske : public QLineEdit {
    Q_OBJECT
public:
    explicit getstartmaske(QWidget *parent = nullptr);
};
