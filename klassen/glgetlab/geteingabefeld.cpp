/*
 * Implements a line edit that converts between its text and a typed value bound to a data field.
 * The kind in force (text, number, date or timestamp) selects mask, validator and length in
 * darstellungEinrichten, the display in zeigen and the parsing in lesen. Input leaves through Tab,
 * Enter or loss of focus into insFeldSchreiben, which reads, validates, stores and then emits
 * bestaetigt. Values from code enter through setWert or ausFeldLesen and emit
 * programmatischGeaendert. The flags m_geprueft and m_imSchreiben keep one departure from being
 * checked twice. The derived classes supply kind, mask, format flags and length, some also a
 * check.
 */
#include "klassen/glgetlab/geteingabefeld.h"

#include "klassen/glgetlab/bindung.h"
#include "klassen/glgetlab/farben.h"
#include "klassen/glgetlab/fokus_p.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/transienttext.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// Looks at the stored type, not the content: a string "12" is no number here, so a WieGebunden
// field given that string stays a text field.
bool istZahl(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The input mask of a text value in Qt's notation: "9" a digit, "#" a digit
// or sign, "X" (and "A", "N") a character, each optional so that blanks
// remain where nothing was typed; "!" one upper-case character; every other
// character literal.
QString qtMaske(const QString &maske, bool gross)
{
    // "99:99" becomes "00:00; ", and "X9" with `gross` becomes ">x0; ". Each mask character yields
    // exactly one display position, which lesen relies on when it compares the text with m_maske
    // by index.
    QString out;
    if (gross)
        out.append(u'>');
    for (QChar c : maske) {
        switch (c.unicode()) {
        case u'9': out.append(u'0'); break;
        case u'#': out.append(u'#'); break;
        case u'X':
        case u'x': out.append(u'x'); break;
        case u'A':
        case u'a': out.append(u'a'); break;
        case u'N':
        case u'n': out.append(u'n'); break;
        // With `gross` the leading ">" already covers the whole mask; a closing "!" here would end
        // the upper case for the characters that follow.
        case u'!': out.append(gross ? QStringLiteral("x") : QStringLiteral(">x!")); break;
        default:
            // These characters have a meaning in Qt's mask language and need a backslash to appear
            // as themselves.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\").contains(c))
                out.append(u'\\');
            out.append(c);
        }
    }
    out.append(QStringLiteral("; "));
    return out;
}

// Must list the same placeholders as the cases of qtMaske; one missing here would be dropped by
// lesen as a literal under the flag "R".
bool istEingabeplatz(QChar c)
{
    return QStringLiteral("9#XxAaNn!").contains(c);
}

} // namespace

geteingabefeld::geteingabefeld(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 0)
{
}

geteingabefeld::geteingabefeld(QWidget *parent, Wertart art, const QString &maske, const QString &format,
                               int maxLaenge, bool farbinit)
    : QLineEdit(parent), m_art(art), m_maske(maske), m_format(format.toUpper()), m_maxLaenge(maxLaenge)
{
    if (farbinit)
        vz::kl::farbInit(this);
    m_wert = leererWert();
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        // With an input mask the mask itself does the upper-casing. setText does not emit
        // textEdited, so this does not recurse, but it moves the cursor to the end, hence the
        // saved position. Listeners of interaktivGeaendert see the corrected text.
        if (hatFlag(u'!') && inputMask().isEmpty()) {
            const QString gross = vz::db::foldUpper(t);
            if (gross != t) {
                const int pos = cursorPosition();
                setText(gross);
                setCursorPosition(pos);
            }
        }
        emit interaktivGeaendert();
    });
    darstellungEinrichten();
    zeigen(m_wert);
}

bool geteingabefeld::hatFlag(QChar flag) const
{
    return m_format.contains(flag);
}

// Changes the binding and presentation but loads nothing; the stored value arrives with
// ausFeldLesen.
void geteingabefeld::setControlSource(const QString &source)
{
    m_source = source.trimmed();
    darstellungEinrichten();
}

void geteingabefeld::setMaske(const QString &maske)
{
    m_maske = maske;
    darstellungEinrichten();
    zeigen(m_wert);
}

void geteingabefeld::setFormat(const QString &format)
{
    m_format = format.toUpper();
    darstellungEinrichten();
    zeigen(m_wert);
}

void geteingabefeld::setMaxLaenge(int laenge)
{
    m_maxLaenge = qMax(0, laenge);
    darstellungEinrichten();
}

// The definition of the bound field wins over the class: a getbetrag bound to a character field
// works as text. Without a definition the class decides, and for WieGebunden the type of the value
// last held, with text as the fallback.
geteingabefeld::Wertart geteingabefeld::wertartInKraft() const
{
    if (const auto f = vz::kl::feldDefinition(const_cast<geteingabefeld *>(this), m_source)) {
        using vz::db::FieldType;
        switch (f->type) {
        case FieldType::Numeric:
        case FieldType::Integer:
        case FieldType::Double: return Wertart::Zahl;
        case FieldType::Date: return Wertart::Datum;
        case FieldType::DateTime: return Wertart::Zeitpunkt;
        default: return Wertart::Text;
        }
    }
    if (m_art != Wertart::WieGebunden)
        return m_art;
    if (istZahl(m_wert))
        return Wertart::Zahl;
    if (m_wert.typeId() == QMetaType::QDate)
        return Wertart::Datum;
    if (m_wert.typeId() == QMetaType::QDateTime)
        return Wertart::Zeitpunkt;
    return Wertart::Text;
}

// An empty number is 0.0, not an invalid variant, so a number field without a value shows and
// stores zero.
QVariant geteingabefeld::leererWert() const
{
    switch (wertartInKraft()) {
    case Wertart::Zahl: return 0.0;
    case Wertart::Datum: return QDate();
    case Wertart::Zeitpunkt: return QDateTime();
    default: return QString();
    }
}

// The session's characters come first, then the project settings. An empty setting leaves the
// default of Zahlzeichen in place.
vz::kl::Zahlzeichen geteingabefeld::zahlzeichen() const
{
    vz::kl::Zahlzeichen z;
    if (const auto s = vz::kl::sitzungVon(const_cast<geteingabefeld *>(this))) {
        z.punkt = s->settings().point;
        z.trenner = s->settings().separator;
    } else {
        const QString p = ProjektUmgebung().text(QStringLiteral("setpoint"));
        const QString t = ProjektUmgebung().text(QStringLiteral("setseparator"));
        if (!p.isEmpty())
            z.punkt = p.front();
        if (!t.isEmpty())
            z.trenner = t.front();
    }
    return z;
}

vz::kl::Zahlenbild geteingabefeld::zahlenbildInKraft() const
{
    int ganz = -1, dez = 0;
    if (const auto f = vz::kl::feldDefinition(const_cast<geteingabefeld *>(this), m_source)) {
        using vz::db::FieldType;
        if (f->type == FieldType::Numeric) {
            dez = f->decimals;
            // The field width includes the decimal point: width 8 with 2 decimals leaves 8 - 3 = 5
            // integer places, width 8 without decimals leaves all 8.
            ganz = f->width - (f->decimals > 0 ? f->decimals + 1 : 0);
        } else if (f->type == FieldType::Integer) {
            ganz = 11;
        } else {
            dez = f->decimals;
        }
    }
    return vz::kl::zahlenbild(m_maske, hatFlag(u'L'), ganz, dez);
}

// Runs on every setWert and ausFeldLesen, so mask, validator and alignment are rebuilt only when
// kind or mask has changed. The number format and the length are refreshed each time, because
// another bound field can alter them while the kind stays the same.
void geteingabefeld::darstellungEinrichten()
{
    const Wertart art = wertartInKraft();
    const QString maske = art == Wertart::Text && !m_maske.isEmpty() ? qtMaske(m_maske, hatFlag(u'!')) : QString();
    if (art != m_eingerichtet || maske != m_eingerichteteMaske) {
        const QString alt = text();
        setValidator(nullptr);
        setInputMask(maske);
        setAlignment(art == Wertart::Zahl ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (art == Wertart::Zahl) {
            // The validators are created once and kept as children of the widget;
            // setValidator(nullptr) detaches them without deleting them.
            if (!m_zahlvalidator)
                m_zahlvalidator = new vz::kl::Zahlvalidator(zahlenbildInKraft(), zahlzeichen(), this);
            setValidator(m_zahlvalidator);
        } else if (art == Wertart::Datum || art == Wertart::Zeitpunkt) {
            if (!m_datumvalidator)
                m_datumvalidator = new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9./\\- :]*")), this);
            setValidator(m_datumvalidator);
        }
        m_eingerichtet = art;
        m_eingerichteteMaske = maske;
        // Under a mask the old text is not put back, so the value has to be shown again
        // afterwards, as setMaske, setFormat, setWert and ausFeldLesen do with zeigen.
        if (maske.isEmpty())
            setText(alt);
    }
    if (m_zahlvalidator)
        m_zahlvalidator->setBild(zahlenbildInKraft(), zahlzeichen());
    // The length: the class's, never more than a bound text field holds.
    int laenge = m_maxLaenge;
    if (art == Wertart::Text && maske.isEmpty()) {
        // The smaller limit counts: class length 30 on a field of width 20 gives 20, and class
        // length 0 means no limit of its own and also gives 20.
        if (const auto f = vz::kl::feldDefinition(this, m_source); f && f->type == vz::db::FieldType::Character)
            laenge = laenge > 0 ? qMin(laenge, f->width) : f->width;
    } else if (art == Wertart::Datum) {
        laenge = 10;
    } else if (art == Wertart::Zeitpunkt) {
        laenge = 19;
    } else {
        laenge = 0;
    }
    // A masked text takes its length from the mask. Numbers arrive with 0 and get 32767,
    // QLineEdit's own default, so the class length does not bind them.
    if (maske.isEmpty())
        setMaxLength(laenge > 0 ? laenge : 32767);
}

// Changes the text alone; m_wert stays and no signal of this class is emitted. A value that does
// not convert to a number is shown as zero.
void geteingabefeld::zeigen(const QVariant &wert)
{
    switch (wertartInKraft()) {
    case Wertart::Zahl: {
        bool ok = false;
        const double d = wert.toDouble(&ok);
        setText(vz::kl::zahlText(ok ? d : 0.0, zahlenbildInKraft(), zahlzeichen()));
        break;
    }
    case Wertart::Datum: {
        const QDate d = wert.toDate();
        setText(d.isValid() ? vz::datumText(d) : QString());
        break;
    }
    case Wertart::Zeitpunkt: setText(vz::kl::zeitpunktText(wert.toDateTime())); break;
    default: {
        const QString t = wert.toString();
        // Trailing padding is cut in a plain text, but under a mask blanks hold positions and must
        // stay.
        setText(inputMask().isEmpty() ? vz::db::trimRight(t) : t);
        break;
    }
    }
}

// Returns nothing when a number, date or timestamp cannot be parsed; text can always be read.
// `fehler` may be null, as wert passes it.
std::optional<QVariant> geteingabefeld::lesen(QString *fehler) const
{
    switch (wertartInKraft()) {
    case Wertart::Zahl: {
        const auto d = vz::kl::zahlLesen(text(), zahlenbildInKraft(), zahlzeichen(), fehler);
        if (!d)
            return std::nullopt;
        // An integer field takes a whole number.
        if (const auto f = vz::kl::feldDefinition(const_cast<geteingabefeld *>(this), m_source);
            f && f->type == vz::db::FieldType::Integer)
            return QVariant(static_cast<qlonglong>(*d));
        return QVariant(*d);
    }
    case Wertart::Datum: {
        const auto d = vz::kl::datumLesen(text());
        if (!d) {
            if (fehler)
                *fehler = QString::fromUtf8(vz::kl::ungueltigesDatum);
            return std::nullopt;
        }
        return QVariant(*d);
    }
    case Wertart::Zeitpunkt: {
        const auto t = vz::kl::zeitpunktLesen(text());
        if (!t) {
            if (fehler)
                *fehler = QString::fromUtf8(vz::kl::ungueltigesDatum);
            return std::nullopt;
        }
        return QVariant(*t);
    }
    default: break;
    }
    // text() drops the blanks of a mask, which would shift the characters: "1 :30" would become
    // "1:30". displayText keeps every position.
    QString t = inputMask().isEmpty() ? text() : displayText();
    // With the flag "R" only the characters at placeholders count: mask "99:99" showing "12:30"
    // gives "1230".
    if (!inputMask().isEmpty() && hatFlag(u'R')) {
        QString nurEingabe;
        for (qsizetype i = 0; i < m_maske.size() && i < t.size(); ++i)
            if (istEingabeplatz(m_maske[i]))
                nurEingabe.append(t[i]);
        t = nurEingabe;
    }
    // Text set by code did not pass through the textEdited handler, so upper case is enforced
    // again on reading.
    if (hatFlag(u'!'))
        t = vz::db::foldUpper(t);
    return QVariant(t);
}

// Gives the value of the text as it stands, confirmed or not, and the raw text when it cannot be
// parsed; m_wert keeps the last accepted value.
QVariant geteingabefeld::wert() const
{
    if (const auto w = lesen(nullptr))
        return *w;
    return text();
}

void geteingabefeld::setWert(const QVariant &wert)
{
    if (m_art == Wertart::WieGebunden && !vz::kl::feldDefinition(this, m_source))
        m_wert = wert; // the kind follows the value given
    // Must follow the assignment above: an unbound WieGebunden field derives its kind from m_wert,
    // and the previous value would otherwise decide mask and conversion.
    darstellungEinrichten();
    switch (wertartInKraft()) {
    case Wertart::Zahl: {
        bool ok = false;
        const double d = wert.toDouble(&ok);
        m_wert = ok ? d : 0.0;
        break;
    }
    case Wertart::Datum: m_wert = wert.toDate(); break;
    case Wertart::Zeitpunkt: m_wert = wert.toDateTime(); break;
    default: m_wert = wert.isValid() ? wert.toString() : QString(); break;
    }
    zeigen(m_wert);
    m_textBeimEintritt = text(); // code's value, not the user's change
    emit programmatischGeaendert();
}

bool geteingabefeld::wertSchreiben(const QVariant &wert)
{
    setWert(wert);
    // Writes the converted m_wert, not the argument. After a refusal the new value stays in the
    // display although the field did not take it.
    if (const auto fehler = vz::kl::feldSchreiben(this, m_source, m_wert)) {
        melden(fehler->text);
        return false;
    }
    return true;
}

void geteingabefeld::ausFeldLesen()
{
    if (m_source.isEmpty())
        return;
    darstellungEinrichten();
    const QVariant gespeichert = vz::kl::feldWert(this, m_source);
    m_wert = gespeichert.isValid() ? gespeichert : leererWert();
    zeigen(m_wert);
    m_textBeimEintritt = text();
    // Read-only follows the data at each read, and verlassenPruefen lets a read-only field go
    // without check or write.
    setReadOnly(vz::kl::feldNurLesen(this, m_source));
    emit programmatischGeaendert();
}

bool geteingabefeld::Valid()
{
    // The class's own check comes first; the form's addition runs only on input that has passed
    // it.
    if (!klassenpruefung())
        return false;
    return !zusatzValid || zusatzValid();
}

bool geteingabefeld::When()
{
    return !zusatzWhen || zusatzWhen();
}

void geteingabefeld::melden(const QString &text)
{
    vz::ui::transientText().show(text);
}

bool geteingabefeld::insFeldSchreiben()
{
    // Valid may move the focus or open a window, and the resulting focusOutEvent must not start a
    // second write. The nested call returns true without storing anything.
    if (m_imSchreiben)
        return true;
    m_imSchreiben = true;
    const auto ende = qScopeGuard([this] { m_imSchreiben = false; });
    QString fehler;
    // Unreadable input is refused before Valid runs, so the checks there work on a value that
    // could be parsed.
    if (!lesen(&fehler)) {
        melden(fehler);
        return false;
    }
    if (!Valid())
        return false;
    const auto neu = lesen(&fehler); // Valid may have rewritten the text
    if (!neu) {
        melden(fehler);
        return false;
    }
    // On a refusal m_wert keeps its old value and the typed text stays for correction.
    if (const auto abgelehnt = vz::kl::feldSchreiben(this, m_source, *neu)) {
        melden(abgelehnt->text);
        return false;
    }
    m_wert = *neu;
    if (wertartInKraft() != Wertart::Text)
        zeigen(m_wert); // the number or date in its own form again
    // Comes after storing, so listeners find field, m_wert and text in agreement. m_imSchreiben is
    // still set, so a listener calling insFeldSchreiben on this field gets true at once.
    emit bestaetigt();
    return true;
}

bool geteingabefeld::verlassenPruefen()
{
    if (isReadOnly())
        return true;
    return insFeldSchreiben();
}

bool geteingabefeld::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Tab is caught here because QWidget::event uses it to move the focus before keyPressEvent
        // would see it. With Ctrl or Alt it is left to Qt.
        const bool tab = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                         && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (tab) {
            if (!verlassenPruefen())
                return true; // the focus stays
            // The field is already checked and stored; the flag stops focusOutEvent from doing it
            // again while the focus moves.
            m_geprueft = true;
            const bool r = QLineEdit::event(e);
            m_geprueft = false;
            return r;
        }
    }
    return QLineEdit::event(e);
}

void geteingabefeld::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (e->modifiers() & Qt::ControlModifier) {
            strgEnter();
        } else if (verlassenPruefen()) {
            m_geprueft = true;
            focusNextChild();
            m_geprueft = false;
        }
        // Enter is accepted even when the check refuses it, so that it does not travel on to the
        // parent widget.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void geteingabefeld::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    m_textBeimEintritt = text();
    if (!vz::kl::pruefenderFokusgrund(e->reason()))
        return;
    if (!When()) {
        // A field whose When refuses passes the focus on in the direction it came from, backwards
        // after Shift+Tab.
        focusNextPrevChild(e->reason() != Qt::BacktabFocusReason);
        return;
    }
    if (hatFlag(u'K'))
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void geteingabefeld::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Skips departures already checked by Tab or Enter, those during a running write, and focus
    // reasons that do not call for a check.
    if (m_geprueft || m_imSchreiben || !vz::kl::pruefenderFokusgrund(e->reason()))
        return;
    if (!vz::kl::darfBeimVerlassenPruefen(this))
        return;
    if (!verlassenPruefen())
        vz::kl::fokusZurueckholen(this);
}

// ---- the family ---------------------------------------------------------------

gettext6::gettext6(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 6) {}
gettext10::gettext10(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 10) {}
gettext20::gettext20(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 20) {}
gettext30::gettext30(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 30) {}
gettext50::gettext50(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 50) {}
gettext100::gettext100(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K"), 100) {}

// Bound to a numeric field the mask serves as a number format; as long as the kind is text it
// becomes a Qt input mask. The same holds for the other WieGebunden classes with a mask.
getnumerisch3::getnumerisch3(QWidget *parent)
    : geteingabefeld(parent, Wertart::WieGebunden, QStringLiteral("999"), QStringLiteral("K"), 0)
{
}

getnumerisch6::getnumerisch6(QWidget *parent)
    : geteingabefeld(parent, Wertart::WieGebunden, QStringLiteral("999999"), QStringLiteral("K"), 6)
{
}

// Has no mask, so the upper case of "!" comes from the textEdited handler and from lesen. It
// starts disabled and has to be enabled before it takes input.
getnummer::getnummer(QWidget *parent) : geteingabefeld(parent, Wertart::Text, {}, QStringLiteral("K!"), 10)
{
    lKeyFeld = true;
    setEnabled(false);
}

getdatum::getdatum(QWidget *parent) : geteingabefeld(parent, Wertart::Datum, {}, QStringLiteral("DK"), 0) {}

// An empty field gives an invalid QDate, so callers test isValid before using the result.
QDate getdatum::datum() const
{
    return wert().toDate();
}

getzeit::getzeit(QWidget *parent)
    : geteingabefeld(parent, Wertart::Text, QStringLiteral("99:99"), QStringLiteral("K"), 0)
{
}

bool getzeit::testen()
{
    QString t = inputMask().isEmpty() ? text() : displayText();
    const vz::kl::Zeitpruefung p = vz::kl::zeitPruefen(t);
    // The check may have rewritten t; the corrected text is put back before the verdict and
    // therefore shows even when the time is refused.
    if (t != (inputMask().isEmpty() ? text() : displayText())) {
        const int pos = cursorPosition();
        setText(t);
        setCursorPosition(pos);
    }
    switch (p) {
    case vz::kl::Zeitpruefung::Stunde: melden(QString::fromUtf8(vz::kl::ungueltigeStunde)); return false;
    case vz::kl::Zeitpruefung::Minute: melden(QString::fromUtf8(vz::kl::ungueltigeMinute)); return false;
    case vz::kl::Zeitpruefung::Gut: break;
    }
    return true;
}

getstdmin::getstdmin(QWidget *parent)
    : geteingabefeld(parent, Wertart::WieGebunden, QStringLiteral("-9999:99"), QStringLiteral("K"), 8)
{
}

getproz::getproz(QWidget *parent)
    : geteingabefeld(parent, Wertart::WieGebunden, QStringLiteral("###.## %"), QStringLiteral("K"), 5)
{
}

getmenge::getmenge(QWidget *parent)
    : geteingabefeld(parent, Wertart::Zahl, QStringLiteral("##########.####"), QStringLiteral("K"), 15)
{
}

getbetrag::getbetrag(QWidget *parent)
    : geteingabefeld(parent, Wertart::Zahl, QStringLiteral("###,###.##"), QStringLiteral("K"), 0)
{
}

geteuro::geteuro(QWidget *parent)
    : geteingabefeld(parent, Wertart::Zahl, QStringLiteral("###,###.## €"), QStringLiteral("KR"), 0)
{
}

getdm::getdm(QWidget *parent)
    : geteingabefeld(parent, Wertart::Zahl, QStringLiteral("###,###.## DM"), QStringLiteral("KR"), 8)
{
}

getblz::getblz(QWidget *parent)
    : geteingabefeld(parent, Wertart::WieGebunden, QStringLiteral("99999999"), QStringLiteral("K"), 0)
{
}

getbic::getbic(QWidget *parent)
    : geteingabefeld(parent, Wertart::Text, QStringLiteral("XXXXXXXXXXX"), QStringLiteral("K!"), 11)
{
}

// The value is read under the mask with its blanks, so an eight-character BIC reaches bicFehler
// with three trailing blanks.
bool getbic::klassenpruefung()
{
    if (const QString f = vz::kl::bicFehler(wert().toString()); !f.isEmpty()) {
        melden(f);
        return false;
    }
    return true;
}

// The mask takes two characters followed by digits only, and "!" puts the letters in upper case.
getiban::getiban(QWidget *parent)
    : geteingabefeld(parent, Wertart::Text, QStringLiteral("XX99999999999999999999"), QStringLiteral("K!"), 22)
{
}

bool getiban::klassenpruefung()
{
    if (const QString f = vz::kl::ibanFehler(wert().toString()); !f.isEmpty()) {
        melden(f);
        return false;
    }
    return true;
}

// Takes any kind of value for display; the last argument skips farbInit, so the common field
// colours are not applied.
saytext::saytext(QWidget *parent)
    : geteingabefeld(parent, Wertart::WieGebunden, {}, QStringLiteral("K"), 0, false)
{
    setEnabled(false);
}

getstartmaske::getstartmaske(QWidget *parent) : QLineEdit(parent) {}
