/*
 * Reads command entries into statements by recursive descent and turns a text back into a quoted
 * literal. One reader moves a position through the entry, and each level builds on the one below:
 * values, then arguments, argument lists, calls and whole statements. A level that cannot read its
 * part returns false, and that rejects the whole entry, so callers never get half of one. The
 * results are plain data; no command is carried out here.
 */
#include "platform/office/befehlstext.h"

#include <cmath>

namespace vz::office {

QString BefehlsWert::alsText() const
{
    switch (art) {
    case Art::Text: return text;
    // Up to 15 significant digits without trailing zeros: 0.1 gives "0.1", while 1e15 switches to
    // the exponent form "1e+15".
    case Art::Zahl: return QString::number(zahl, 'g', 15);
    case Art::Logisch: return logisch ? QStringLiteral("1") : QStringLiteral("0");
    case Art::Keiner: break;
    }
    return {};
}

std::optional<double> BefehlsWert::alsZahl() const
{
    switch (art) {
    case Art::Zahl: return zahl;
    case Art::Logisch: return logisch ? 1.0 : 0.0;
    case Art::Text: {
        bool ok = false;
        const double z = text.trimmed().toDouble(&ok);
        if (ok && std::isfinite(z))
            return z;
        return std::nullopt;
    }
    case Art::Keiner: break;
    }
    return std::nullopt;
}

// The pointer leads into `argumente` and is good only while that list stays unchanged. With
// duplicate names the first one wins. A flag yields a non-null pointer to a value of art Keiner,
// so callers must still look at the art.
const BefehlsWert *BefehlsAufruf::benannt(const QString &name) const
{
    for (const BefehlsArgument &a : argumente)
        if (!a.name.isEmpty() && a.name.compare(name, Qt::CaseInsensitive) == 0)
            return &a.wert;
    return nullptr;
}

bool BefehlsAufruf::hat(const QString &name) const
{
    for (const BefehlsArgument &a : argumente)
        if (!a.name.isEmpty() && a.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<BefehlsWert> BefehlsAufruf::positionen() const
{
    QList<BefehlsWert> out;
    // Flags carry a name too, so they do not count as positions.
    for (const BefehlsArgument &a : argumente)
        if (a.name.isEmpty())
            out.append(a.wert);
    return out;
}

namespace {

// The "." belongs to words so that "App.Minimize" stays whole; the same test rejects literals that
// run on into a word, such as "3abc".
bool wortZeichen(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

// A reader over one text; every function leaves the position after what it
// took, or where it was when it took nothing.
class Leser {
public:
    explicit Leser(const QString &text) : m_t(text) {}

    bool amEnde() const { return m_i >= m_t.size(); }
    // The null character at the end equals none of the literals compared with it, so callers can
    // test jetzt() without asking amEnde() first.
    QChar jetzt() const { return amEnde() ? QChar() : m_t[m_i]; }
    qsizetype pos() const { return m_i; }
    void setPos(qsizetype p) { m_i = p; }
    QString stueck(qsizetype von) const { return m_t.mid(von, m_i - von); }

    // Line breaks are not skipped, so one outside a quoted text makes the entry unreadable.
    void leer()
    {
        while (!amEnde() && (m_t[m_i] == u' ' || m_t[m_i] == u'\t'))
            ++m_i;
    }
    // `c` must not be the null character: jetzt() returns that at the end, and the position would
    // move past the text.
    bool nimm(QChar c)
    {
        leer();
        if (jetzt() == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    bool nimm(QLatin1String s)
    {
        leer();
        // Near the end mid() returns fewer characters, which cannot equal `s`, so no length check
        // is needed.
        if (m_t.mid(m_i, s.size()).compare(s, Qt::CaseInsensitive) == 0) {
            m_i += s.size();
            return true;
        }
        return false;
    }
    // A keyword followed by something that is not part of a word.
    bool schluesselwort(QLatin1String s)
    {
        leer();
        const qsizetype p = m_i;
        if (!nimm(s))
            return false;
        // Keeps a longer word from passing as the keyword: "iffy" starts with "if", but the "f"
        // after it sends the position back.
        if (!amEnde() && wortZeichen(jetzt())) {
            m_i = p;
            return false;
        }
        return true;
    }
    QString wort()
    {
        leer();
        const qsizetype p = m_i;
        if (amEnde() || !(jetzt().isLetter() || jetzt() == u'_'))
            return {};
        while (!amEnde() && wortZeichen(jetzt()))
            ++m_i;
        // A word never ends in "." ("App.Minimize" is one word).
        while (m_i > p + 1 && m_t[m_i - 1] == u'.')
            --m_i;
        return m_t.mid(p, m_i - p);
    }
    bool text(QString *out)
    {
        leer();
        if (jetzt() != u'"')
            return false;
        const qsizetype p = m_i;
        ++m_i;
        QString t;
        while (!amEnde()) {
            const QChar c = m_t[m_i++];
            if (c == u'"') {
                // The position already stands behind the first quote, so jetzt() shows whether a
                // second follows. "a""b" in quotes thus yields a"b, and a single quote ends the
                // text.
                if (jetzt() == u'"') {
                    t += u'"';
                    ++m_i;
                    continue;
                }
                *out = t;
                return true;
            }
            t += c;
        }
        // The closing quote is missing. `*out` has not been touched, and the position returns to
        // the opening quote.
        m_i = p;
        return false;
    }
    bool zahl(double *out)
    {
        leer();
        const qsizetype p = m_i;
        if (jetzt() == u'-' || jetzt() == u'+')
            ++m_i;
        // Marks the place behind the sign, so that a lone "-" is recognised below as having no
        // digits.
        const qsizetype ziffern = m_i;
        // isDigit() alone would also take the digits of other scripts.
        while (!amEnde() && jetzt().isDigit() && jetzt().unicode() < 128)
            ++m_i;
        if (jetzt() == u'.' && m_i + 1 < m_t.size() && m_t[m_i + 1].isDigit()) {
            ++m_i;
            while (!amEnde() && jetzt().isDigit() && jetzt().unicode() < 128)
                ++m_i;
        }
        // Since "." counts as a word character, this turns away "3." and "1.2.3" as well as "3abc"
        // and "1e5". ".5" fails because no digit stands before the point.
        if (m_i == ziffern || (!amEnde() && wortZeichen(jetzt()))) {
            m_i = p;
            return false;
        }
        bool ok = false;
        *out = m_t.mid(p, m_i - p).toDouble(&ok);
        if (!ok) {
            m_i = p;
            return false;
        }
        return true;
    }

private:
    const QString &m_t;
    qsizetype m_i = 0;
};

// Sets the art and the one field that goes with it; the other fields keep what they held, so
// callers pass a fresh value.
bool wert(Leser &l, BefehlsWert *out)
{
    QString t;
    double z = 0;
    if (l.text(&t)) {
        out->art = BefehlsWert::Art::Text;
        out->text = t;
        return true;
    }
    if (l.zahl(&z)) {
        out->art = BefehlsWert::Art::Zahl;
        out->zahl = z;
        return true;
    }
    for (const auto &[s, v] : {std::pair{QLatin1String(".T."), true}, std::pair{QLatin1String(".F."), false},
                               std::pair{QLatin1String(".Y."), true}, std::pair{QLatin1String(".N."), false}}) {
        const qsizetype p = l.pos();
        if (l.nimm(s)) {
            // ".T.abc" is not a logical value. After the step back, argument() reads it as the
            // flag "T.abc".
            if (!l.amEnde() && wortZeichen(l.jetzt())) {
                l.setPos(p);
                continue;
            }
            out->art = BefehlsWert::Art::Logisch;
            out->logisch = v;
            return true;
        }
    }
    return false;
}

// One argument; false when none stands here.
bool argument(Leser &l, BefehlsArgument *out)
{
    *out = {};
    // Literals come first because ".T." would otherwise be read as a flag. ".Name" is not caught
    // by ".N.", as its third character differs.
    if (wert(l, &out->wert))
        return true;
    const qsizetype p = l.pos();
    const bool punkt = l.nimm(u'.');
    const QString name = l.wort();
    if (name.isEmpty()) {
        l.setPos(p);
        return false;
    }
    out->name = name;
    // ":=" must be tried before ":", which would take the colon and leave "=" where the value
    // should start. A plain ":" is accepted only for names without a leading dot.
    if (l.nimm(QLatin1String(":=")) || l.nimm(u'=') || (!punkt && l.nimm(u':'))) {
        if (!wert(l, &out->wert)) {
            l.setPos(p);
            return false;
        }
        return true;
    }
    if (!punkt) {
        // A bare name is no value of this notation.
        l.setPos(p);
        return false;
    }
    out->nurName = true;
    return true;
}

// Arguments up to (not including) `ende` or the end of the text.
bool argumente(Leser &l, QList<BefehlsArgument> *out, QChar ende)
{
    bool erstes = true;
    for (;;) {
        l.leer();
        // The end of the text also counts as success, even if `ende` is ")". Callers that need the
        // closing character must take it themselves.
        if (l.amEnde() || l.jetzt() == ende)
            return true;
        // The comma is optional, so "1 2" equals "1, 2". Only one is taken, and an argument must
        // follow: "1,,2" and a trailing comma fail.
        if (!erstes)
            l.nimm(u',');
        BefehlsArgument a;
        if (!argument(l, &a))
            return false;
        out->append(a);
        erstes = false;
    }
}

bool aufruf(Leser &l, BefehlsAufruf *out, QChar ende)
{
    out->wort = l.wort();
    if (out->wort.isEmpty())
        return false;
    if (l.nimm(u'(')) {
        if (!argumente(l, &out->argumente, u')') || !l.nimm(u')'))
            return false;
    }
    // Arguments behind the parentheses are appended to the same list: Insert("a") 3 has the two
    // positions "a" and 3.
    return argumente(l, &out->argumente, ende);
}

bool anweisung(Leser &l, Anweisung *out, QChar ende)
{
    const qsizetype anfang = l.pos();
    if (l.schluesselwort(QLatin1String("if"))) {
        BefehlsAufruf b;
        b.wort = l.wort();
        if (b.wort.isEmpty())
            return false;
        // A condition takes arguments only in parentheses; without them, "=" or "then" must follow
        // its word directly.
        if (l.nimm(u'(') && (!argumente(l, &b.argumente, u')') || !l.nimm(u')')))
            return false;
        if (l.nimm(u'=')) {
            double z = 0;
            if (!l.zahl(&z))
                return false;
            out->vergleich = z;
        }
        if (!l.schluesselwort(QLatin1String("then")))
            return false;
        out->bedingung = b;
    }
    if (!aufruf(l, &out->befehl, ende))
        return false;
    // The reader stands before `ende` here, so the text holds the condition and the command but no
    // bracket.
    out->text = l.stueck(anfang).trimmed();
    return true;
}

} // namespace

bool befehleLesen(const QString &eintrag, QList<Anweisung> *anweisungen, QString *fehler)
{
    anweisungen->clear();
    Leser l(eintrag);
    l.leer();
    // Also drops statements already read: "[Bold 1][Bold" leaves the list empty.
    const auto unlesbar = [&] {
        anweisungen->clear();
        if (fehler)
            *fehler = QStringLiteral("Der Befehl \"%1\" kann nicht gelesen werden.").arg(eintrag.trimmed());
        return false;
    };
    if (l.amEnde())
        return unlesbar();
    if (l.jetzt() != u'[') {
        Anweisung a;
        // Without brackets the end mark is the null character, which jetzt() returns at the end. A
        // null character inside the entry stops the arguments too, and the amEnde() check below
        // then rejects it.
        if (!anweisung(l, &a, QChar()))
            return unlesbar();
        l.leer();
        if (!l.amEnde())
            return unlesbar();
        anweisungen->append(a);
        return true;
    }
    while (l.nimm(u'[')) {
        Anweisung a;
        // A "]" inside a quoted text does not end the statement, because the reader takes the text
        // as a whole.
        if (!anweisung(l, &a, u']') || !l.nimm(u']'))
            return unlesbar();
        anweisungen->append(a);
        l.leer();
    }
    // Something other than "[" follows a statement, as in "[Bold 1] x".
    if (!l.amEnde())
        return unlesbar();
    return true;
}

// On false, `*out` may hold the part read so far, so only the return value counts.
bool aufrufLesen(const QString &text, BefehlsAufruf *out)
{
    Leser l(text);
    *out = {};
    out->wort = l.wort();
    if (out->wort.isEmpty())
        return false;
    if (l.nimm(u'(')) {
        if (!argumente(l, &out->argumente, u')') || !l.nimm(u')'))
            return false;
    }
    l.leer();
    if (!l.amEnde())
        return false;
    // Named arguments and flags parse without error but are refused, so a successful call has
    // positions only.
    for (const BefehlsArgument &a : out->argumente)
        if (!a.name.isEmpty())
            return false;
    return true;
}

QString befehlsText(const QString &wert)
{
    QString t = wert;
    // Doubling must come before the outer quotes are added, or those would be doubled too. a"b
    // becomes "a""b", which Leser::text() turns back into a"b.
    t.replace(u'"', QLatin1String("\"\""));
    return u'"' + t + u'"';
}

} // namespace vz::office
