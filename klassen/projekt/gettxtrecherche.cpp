/*
 * Searches a cursor for typed text and removes the rows that do not hold it. A change in the box
 * or the Enter key leads to InteractiveChange, which decides whether to search; returncursor then
 * has the panel rebuild the cursor, lets rechercheReduzieren thin it out and calls the form's
 * refill. The row test itself lies in Suche, which settles the fields once and remembers key
 * descriptions while it lives. returnvalue applies the same test to the current row alone and
 * removes nothing.
 */
#include "klassen/projekt/gettxtrecherche.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbutton/bilder.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/filterpanel.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/bhutil46/bhbezeichnungen.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>

namespace vz::kl {

namespace {

// One function for the whole process, shared by all search boxes; while it is empty,
// beschreibungVon falls back to bhBezErmitteln.
std::function<QString(const QString &, const QString &)> &beschreibungsdienst()
{
    static std::function<QString(const QString &, const QString &)> d;
    return d;
}

// The description of a key followed by the key, as the domain rules build it.
QString beschreibungVon(const QString &tabelle, const QString &schluessel)
{
    if (beschreibungsdienst())
        return beschreibungsdienst()(tabelle, schluessel);
    return bhBezErmitteln(schluessel, tabelle, true);
}

bool istSchluesselfeld(const QString &name)
{
    const QString n = name.toUpper();
    return n.endsWith(u"_NR") || n.endsWith(u"_NR1") || n.endsWith(u"_NR2");
}

// Two leading characters as a number; -1 when they are none.
int zahlVon(QStringView t)
{
    // "07" gives 7, but "7." is no number and gives -1, which equals no day or month.
    bool ok = false;
    const int n = t.toString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The length of the text picks the comparison, and the day is read from the first two characters:
// "15." matches every 15th, "15.3" and "15.03" both match 15 March. Lengths without a branch, such
// as a single digit, match no date.
bool datumPasst(const QDate &d, const QString &t)
{
    if (!d.isValid())
        return false;
    if (t.size() == 2 || t.size() == 3)
        return zahlVon(QStringView(t).left(2)) == d.day();
    if ((t.size() == 4 || t.size() == 5) && t.contains(u'.')) {
        const qsizetype punkt = t.indexOf(u'.');
        return zahlVon(QStringView(t).left(2)) == d.day() && zahlVon(QStringView(t).mid(punkt + 1, 2)) == d.month();
    }
    if (t.size() == 10) {
        // An impossible date such as 31.02.2024 parses as invalid and matches nothing.
        const QDate g = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        return g.isValid() && g == d;
    }
    return false;
}

// One search: the fields to test and the descriptions found so far.
class Suche {
public:
    Suche(const vz::db::Cursor &c, const QString &t, const QString &keyspalte, const QStringList &nurFelder) : m_t(t)
    {
        const auto &felder = c.table().fields;
        for (int i = 0; i < felder.size(); ++i) {
            const vz::db::FieldDef &f = felder.at(i);
            if (f.name.startsWith(u"vz_"))
                continue;
            if (nurFelder.size() >= 2) {
                bool drin = false;
                for (const QString &n : nurFelder)
                    drin = drin || n.trimmed().compare(f.name, Qt::CaseInsensitive) == 0;
                if (!drin)
                    continue;
            }
            Feld feld{i, f.type, QString()};
            // A filled tabelle marks the field as a key: "firm_nr" gives "firm". The key column
            // itself keeps tabelle empty and is compared by its own type, without a description
            // lookup.
            if (istSchluesselfeld(f.name) && f.name.compare(keyspalte, Qt::CaseInsensitive) != 0)
                feld.tabelle = f.name.left(f.name.indexOf(u'_'));
            m_felder.append(feld);
        }
    }

    // Stops at the first matching field, so descriptions of later key fields are not built for
    // that row. The cursor must have the structure the constructor saw, because fields are
    // addressed by index, and the text must already be upper case.
    bool passt(const vz::db::Cursor &c)
    {
        for (const Feld &f : m_felder) {
            const QVariant v = c.value(f.index);
            if (!f.tabelle.isEmpty()) {
                if (beschreibung(f.tabelle, v.toString()).toUpper().contains(m_t))
                    return true;
                continue;
            }
            switch (f.typ) {
            case vz::db::FieldType::Character:
            case vz::db::FieldType::Memo:
                if (v.toString().toUpper().contains(m_t))
                    return true;
                break;
            case vz::db::FieldType::Numeric:
            case vz::db::FieldType::Integer:
                // Rounded to a whole number first, halves away from zero: 12.5 is searched as
                // "13", and a text with a decimal point finds no number.
                if (QString::number(std::llround(v.toDouble())).contains(m_t))
                    return true;
                break;
            case vz::db::FieldType::Date:
                if (datumPasst(v.toDate(), m_t))
                    return true;
                break;
            case vz::db::FieldType::DateTime:
                if (datumPasst(v.toDateTime().date(), m_t))
                    return true;
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    struct Feld {
        int index;
        vz::db::FieldType typ;
        QString tabelle; // key fields: the table word of their description
    };

    QString beschreibung(const QString &tabelle, const QString &schluessel)
    {
        // The line break keeps table and key apart, so that "ab" with "c" and "a" with "bc" do not
        // share an entry.
        const QString k = tabelle + u'\n' + schluessel;
        auto it = m_beschreibungen.constFind(k);
        if (it == m_beschreibungen.constEnd())
            it = m_beschreibungen.insert(k, beschreibungVon(tabelle, schluessel));
        return *it;
    }

    QString m_t;
    QList<Feld> m_felder;
    QHash<QString, QString> m_beschreibungen;
};

} // namespace

bool rechercheReduzieren(vz::db::Cursor &c, const QString &t, const QString &keyspalte, const QStringList &nurFelder)
{
    // One Suche serves the whole cursor, so a key that occurs in many rows is described once. The
    // predicate is negated because zeilenEntfernen takes the rows to remove.
    Suche suche(c, t, keyspalte, nurFelder);
    return zeilenEntfernen(c, [&](const vz::db::Cursor &z) { return !suche.passt(z); });
}

void gettxtrecherche::setBeschreibung(std::function<QString(const QString &, const QString &)> beschreibung)
{
    beschreibungsdienst() = std::move(beschreibung);
}

gettxtrecherche::gettxtrecherche(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gettxtrecherche"));
    getRecherche = new gettext100(this);
    getRecherche->setObjectName(QStringLiteral("getRecherche"));
    getRecherche->setGeometry(0, 0, 200, 21);
    // Lets eventFilter see the Enter key before the box handles it.
    getRecherche->installEventFilter(this);
    connect(getRecherche, &geteingabefeld::interaktivGeaendert, this, [this] { InteractiveChange(false); });
    lupe = new QLabel(this);
    lupe->setObjectName(QStringLiteral("lupe"));
    lupe->setPixmap(knopfBild(QStringLiteral("icon_lupe.jpg")).pixmap(18, 18));
    lupe->setGeometry(204, 1, 20, 20);
    resize(226, 22);
}

QString gettxtrecherche::suchtext() const
{
    return getRecherche->text().trimmed().toUpper();
}

filterpanel *gettxtrecherche::panel() const
{
    // Without this exit an empty name would match a panel that has no object name.
    if (suchenklasse.trimmed().isEmpty())
        return nullptr;
    for (filterpanel *p : window()->findChildren<filterpanel *>())
        if (p->objectName().compare(suchenklasse.trimmed(), Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

// Splits the configured call into a method name and at most one text argument: "MaskeFuellen('A')"
// calls MaskeFuellen with A, "ListboxFuellen" passes none. Quotes and closing parentheses are
// dropped, and a comma does not separate arguments.
void gettxtrecherche::fuellen()
{
    const QString m = methodelistboxfuellen.trimmed();
    if (m.isEmpty())
        return;
    const qsizetype klammer = m.indexOf(u'(');
    const QString name = klammer < 0 ? m : m.left(klammer).trimmed();
    QVariantList argumente;
    if (klammer >= 0) {
        QString arg = m.mid(klammer + 1);
        arg.remove(u')');
        arg = arg.trimmed();
        arg.remove(u'"');
        arg.remove(u'\'');
        if (!arg.isEmpty())
            argumente.append(arg);
    }
    rufeVerb(window(), name.toLatin1().constData(), argumente);
}

bool gettxtrecherche::returncursor(bool keinFuellen)
{
    filterpanel *p = panel();
    const QString t = suchtext();
    if (t.isEmpty()) {
        // With no text the panel rebuilds its rows with lbfuellen untouched, which undoes an
        // earlier narrowing.
        if (p)
            p->cursorfuellen();
        return false;
    }
    const auto s = p ? p->sitzung() : sitzungVon(this);
    if (!s || !s->cursor(cursorname))
        return false;
    if (p) {
        // The rebuild brings back rows that an earlier search removed, as when the text is
        // shortened. The list refill is held off meanwhile, since fuellen runs after the
        // narrowing. Without a panel the search works on the rows still in the cursor.
        p->lbfuellen = false;
        p->cursorfuellen();
        p->lbfuellen = true;
    }
    // Fetched again after the rebuild, which may have replaced the cursor object.
    vz::db::Cursor *c = s->cursor(cursorname);
    if (!c)
        return false;
    if (!rechercheReduzieren(*c, t, keyspalte, mcnurfelder))
        return false;
    if (!keinFuellen)
        fuellen();
    return true;
}

bool gettxtrecherche::returnvalue(bool)
{
    const QString t = suchtext();
    if (t.isEmpty())
        return true;
    filterpanel *p = panel();
    const auto s = p ? p->sitzung() : sitzungVon(this);
    vz::db::Cursor *c = s ? s->cursor(cursorname) : nullptr;
    if (!c)
        return false;
    (void)s->select(cursorname);
    if (!c->onRow())
        return false;
    Suche suche(*c, t, keyspalte, mcnurfelder);
    return suche.passt(*c);
}

void gettxtrecherche::InteractiveChange(bool keinFuellen)
{
    if (typ != 1)
        return;
    const QString t = getRecherche->text().trimmed();
    // With minkeylength 3, "Mei" waits and "Meie" searches; 0 searches on each change. Emptied
    // text always passes so that the full rows return.
    if (minkeylength == 0 || t.size() > minkeylength || t.isEmpty() || lastkeyenter)
        returncursor(keinFuellen);
}

bool gettxtrecherche::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == getRecherche && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Set before the call so that a short text passes the length test; the next other key
            // clears it, and typing obeys the minimum again.
            lastkeyenter = true;
            InteractiveChange();
            // Consumes the key, so the box does not process Enter as well.
            return true;
        }
        lastkeyenter = false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vz::kl
