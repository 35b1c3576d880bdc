#include "klassen/projekt/filterpanel.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/filterpanels_p.h"
#include "klassen/projekt/listenleser.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/fieldlist.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>

namespace vz::kl {
namespace {

const QHash<QString, Panelbeschreibung> &tafel()
{
    static const QHash<QString, Panelbeschreibung> t = [] {
        QHash<QString, Panelbeschreibung> out;
        for (const auto &liste : {personalPanels(), rahmenPanels(), stammPanels(), auftragPanels(), fahrzeugPanels(), rechnungPanels(), planPanels()})
            for (const Panelbeschreibung &b : liste)
                out.insert(b.klasse.toLower(), b);
        return out;
    }();
    return t;
}

QString gequotet(const QString &feld)
{
    return QLatin1Char('"') + feld + QLatin1Char('"');
}

// The first control of a container that takes the focus by Tab.
QWidget *fokusziel(QWidget *w)
{
    if (!w)
        return nullptr;
    if (w->focusPolicy() & Qt::TabFocus)
        return w;
    for (QWidget *k : w->findChildren<QWidget *>())
        if ((k->focusPolicy() & Qt::TabFocus) && !k->isHidden())
            return k;
    return w;
}

} // namespace

// ---- the trigger

class filterpanel::Knopf : public cmdbutton {
public:
    explicit Knopf(filterpanel *panel) : cmdbutton(panel), m_panel(panel) {}
    void weiter() { focusNextChild(); }

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        cmdbutton::focusInEvent(e);
        // the click that brought the focus has queried already
        m_panel->m_knopfHatAusgeloest = e->reason() == Qt::MouseFocusReason;
        m_panel->knopfWhen();
    }
    void paintEvent(QPaintEvent *e) override
    {
        if (m_panel->m_b.ausloeser != Ausloeser::Unsichtbar)
            cmdbutton::paintEvent(e);
    }

private:
    filterpanel *m_panel;
};

// ---- descriptions and factories

const Panelbeschreibung *panelbeschreibung(const QString &klasse)
{
    const auto it = tafel().constFind(klasse.toLower());
    return it == tafel().constEnd() ? nullptr : &*it;
}

QStringList panelKlassen()
{
    QStringList out;
    for (const Panelbeschreibung &b : tafel())
        out.append(b.klasse);
    out.sort(Qt::CaseInsensitive);
    return out;
}

filterpanel *panelErzeugen(const QString &klasse, QWidget *parent)
{
    const Panelbeschreibung *b = panelbeschreibung(klasse);
    return b ? new filterpanel(*b, parent) : nullptr;
}

QWidget *wertfeldErzeugen(const QString &klasse, QWidget *parent)
{
    const QString k = klasse.toLower();
    if (k == u"gettext6")
        return new gettext6(parent);
    if (k == u"gettext10")
        return new gettext10(parent);
    if (k == u"gettext20")
        return new gettext20(parent);
    if (k == u"gettext30")
        return new gettext30(parent);
    if (k == u"gettext100")
        return new gettext100(parent);
    if (k == u"getbetrag")
        return new getbetrag(parent);
    if (k == u"getdatumkalender")
        return new getdatumkalender(parent);
    if (k == u"getcombobox")
        return new getcombobox(parent);
    if (k == u"getcbovspe")
        return new getcbovspe(parent);
    if (k == u"getcbokopfstatus")
        return new getcbokopfstatus(parent);
    if (k == u"getcboauftragsart")
        return new getcboauftragsart(parent);
    if (k == u"getcbowiesatz")
        return new getcbowiesatz(parent);
    if (k == u"getnumerisch6")
        return new getnumerisch6(parent);
    return suchenErzeugen(klasse, parent);
}

// ---- comparison words

vz::db::Condition panelPraefix(const QString &feld, const QString &wert)
{
    if (wert.trimmed().isEmpty())
        return {};
    return vz::db::Condition::compare(feld, vz::db::CompareOp::BeginsWith, wert, true);
}

vz::db::Condition panelEnthaelt(const QString &feld, const QString &wert)
{
    if (wert.trimmed().isEmpty())
        return {};
    return vz::db::Condition::compare(feld, vz::db::CompareOp::Contains, wert, true);
}

Sqlteil panelGleich(const QString &feld, const QString &wert)
{
    QString w = wert;
    while (w.endsWith(QLatin1Char(' ')))
        w.chop(1);
    return {QStringLiteral("rtrim(COALESCE(%1, ''), ' ') = CAST(? AS VARCHAR)").arg(gequotet(feld)), {w}};
}

Sqlteil panelKurzGleich(const QString &feld, const QString &wert)
{
    const QString w = wert.trimmed();
    if (w.isEmpty())
        return {QStringLiteral("1 = 1"), {}};
    const QString t = QStringLiteral("trim(COALESCE(%1, ''))").arg(gequotet(feld));
    return {QStringLiteral("(length(%1) = 0 OR substr(%1, 1, length(CAST(? AS VARCHAR))) = CAST(? AS VARCHAR)"
                           " OR substr(CAST(? AS VARCHAR), 1, length(%1)) = %1)")
                .arg(t),
            {w, w, w}};
}

// ---- reductions

bool zeilenEntfernen(vz::db::Cursor &c, const std::function<bool(const vz::db::Cursor &)> &weg)
{
    QList<qint64> raus;
    for (vz::db::Status s = c.first(); s && !c.eof(); s = c.skip())
        if (weg(c))
            raus.append(c.recno());
    if (!c.removeRecords(raus)) {
        glFehler(QStringLiteral("Die Zeilen von %1 konnten nicht gefiltert werden.").arg(c.alias()));
        return false;
    }
    (void)c.first();
    return true;
}

bool zeilenVervielfachen(vz::db::Cursor &c, const std::function<int(const vz::db::Cursor &)> &anzahl,
                         const QStringList &felder)
{
    QList<qint64> alle;
    QList<vz::db::RowValues> kopien;
    for (vz::db::Status s = c.first(); s && !c.eof(); s = c.skip()) {
        alle.append(c.recno());
        const int n = anzahl(c);
        if (n <= 0)
            continue;
        vz::db::RowValues kopie;
        for (const QString &f : felder)
            kopie.insert(f, c.value(f));
        for (int i = 0; i < n; ++i)
            kopien.append(kopie);
    }
    bool gut = bool(c.removeRecords(alle));
    for (const vz::db::RowValues &k : std::as_const(kopien))
        gut = gut && bool(c.append(k));
    if (!gut) {
        glFehler(QStringLiteral("Die Zeilen von %1 konnten nicht gefiltert werden.").arg(c.alias()));
        return false;
    }
    (void)c.first();
    return true;
}

bool werkeFiltern(vz::db::Cursor &c, const QString &feld, bool ohneWerkBleibt)
{
    const QString liste = ProjektUmgebung().text(QStringLiteral("User_Firm_nr"));
    if (liste.trimmed() == u"*")
        return true;
    return zeilenEntfernen(c, [&](const vz::db::Cursor &z) {
        const QString werk = z.value(feld).toString();
        return !(ohneWerkBleibt && werk.trimmed().isEmpty()) && !listeEnthaelt(liste, werk);
    });
}

std::optional<Sqlteil> werkeBedingung(const QString &feld)
{
    QString liste = ProjektUmgebung().text(QStringLiteral("User_Firm_nr"));
    if (liste.trimmed() == u"*")
        return std::nullopt;
    liste.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QVariantList werke;
    for (const QString &zeile : liste.split(QLatin1Char('\r')))
        if (const QString w = vz::ohneRandBlanks(zeile); !w.isEmpty())
            werke.append(w);
    if (werke.isEmpty())
        return Sqlteil{QStringLiteral("1 = 0"), {}};
    QStringList marken;
    marken.fill(QStringLiteral("?"), werke.size());
    return Sqlteil{gequotet(feld) + QStringLiteral(" IN (") + marken.join(QLatin1Char(',')) + QLatin1Char(')'), werke};
}

bool aktuellGueltigReduzieren(vz::db::Cursor &c, const QString &besitzer)
{
    QList<qint64> raus;
    QSet<QString> gesehen;
    for (vz::db::Status s = c.last(); s && !c.bof(); s = c.skip(-1)) {
        const QString b = c.value(besitzer).toString();
        if (gesehen.contains(b))
            raus.append(c.recno());
        else
            gesehen.insert(b);
    }
    const QSet<qint64> menge(raus.begin(), raus.end());
    return zeilenEntfernen(c, [&](const vz::db::Cursor &z) { return menge.contains(z.recno()); });
}

bool markierteEntfernen(vz::db::Cursor &c, const QString &feld)
{
    return zeilenEntfernen(c, [&](const vz::db::Cursor &z) { return z.value(feld).toBool(); });
}

// ---- the panel

filterpanel::filterpanel(const Panelbeschreibung &beschreibung, QWidget *parent)
    : QWidget(parent), m_b(beschreibung), m_eigenschaften(beschreibung.eigenschaften)
{
    setObjectName(m_b.klasse);
    getcboOrgform = new getcombobox(this);
    getcboOrgform->setObjectName(QStringLiteral("getcboOrgform"));
    getcboOrgform->setSpaltenbreiten(QString::number(m_b.comboBreite));
    getcboOrgform->setGeometry(0, 0, m_b.comboBreite + 25, 21);
    m_wahl = m_b.ersteWahl;
    setWahlen(m_b.wahlen);
    // A confirmation of the box runs the choice handler when the choice
    // changed or was made explicitly (Enter, a pick in the list); leaving the
    // box with Tab confirms the same choice again and changes nothing.
    getcboOrgform->installEventFilter(this);
    connect(getcboOrgform, QOverload<int>::of(&QComboBox::activated), this, [this] { m_ausdruecklich = true; });
    connect(getcboOrgform, &getcombobox::bestaetigt, this, [this] {
        const bool ausdruecklich = m_ausdruecklich || m_perReturn;
        m_ausdruecklich = false;
        // leaving the box on a first choice that is no entry ("Standard")
        // keeps that choice
        const bool ersteBleibt = getcboOrgform->listIndex() == 0 && !m_wahl.isEmpty() && listenposition(m_wahl) == 0;
        if (!ersteBleibt && (ausdruecklich || getcboOrgform->listIndex() != m_gebautFuer))
            Valid();
        m_perReturn = false;
    });

    auto *knopf = new Knopf(this);
    butAktualisieren = knopf;
    butAktualisieren->setObjectName(QStringLiteral("butAktualisieren"));
    if (m_b.ausloeser == Ausloeser::Unsichtbar) {
        butAktualisieren->setCaption(QStringLiteral("\\<Aktualisieren"));
        butAktualisieren->setGeometry(m_b.comboBreite + 20, 0, 1, 1);
    } else {
        butAktualisieren->setCaption(QStringLiteral("\\<Suchen"));
        butAktualisieren->setGeometry(m_b.comboBreite + 20, 0, 80, 21);
    }
    butAktualisieren->setClick([this](bool) {
        if (m_knopfHatAusgeloest) {
            m_knopfHatAusgeloest = false;
            return;
        }
        if (m_b.ausloeser == Ausloeser::HaeltFokus && butAktualisieren->hasFocus())
            return;
        knopfWhen();
    });
    setFocusPolicy(Qt::NoFocus);
    // the focus entering the panel from outside enables the trigger again
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        if (neu && isAncestorOf(neu) && !(alt && isAncestorOf(alt)))
            GotFocus();
    });
    resize(butAktualisieren->geometry().right() + 1, 23);
    if (m_b.init)
        m_b.init(*this);
}

filterpanel::~filterpanel() = default;

QWidget *filterpanel::vonFeld() const
{
    return m_b.layout == Panellayout::Einzelfeld ? getWasDenn.data() : getVonWasDenn.data();
}

QString filterpanel::wahl() const
{
    return m_wahl;
}

const Panelwahl *filterpanel::gewaehlt() const
{
    if (m_wahl.isEmpty())
        return nullptr;
    for (const Panelwahl &w : m_b.wahlen)
        if (w.text == m_wahl)
            return &w;
    return nullptr;
}

int filterpanel::listenposition(const QString &text) const
{
    int position = 0;
    for (const Panelwahl &w : m_b.wahlen) {
        if (!w.imListe)
            continue;
        ++position;
        if (w.text == text)
            return position;
    }
    return 0;
}

void filterpanel::setWahl(const QString &text)
{
    getcboOrgform->setListIndex(listenposition(text));
    wahlAnwenden(text);
}

void filterpanel::setWahlOhneFelder(const QString &text)
{
    getcboOrgform->setListIndex(listenposition(text));
    m_gebautFuer = getcboOrgform->listIndex();
    m_wahl = text;
}

void filterpanel::setWahlen(const QList<Panelwahl> &wahlen)
{
    m_b.wahlen = wahlen;
    QList<QList<QVariant>> zeilen;
    for (const Panelwahl &w : wahlen)
        if (w.imListe)
            zeilen.append({w.text});
    getcboOrgform->setZeilen(zeilen);
    getcboOrgform->setListIndex(listenposition(m_wahl));
}

void filterpanel::felderEntfernen()
{
    for (QPointer<QWidget> *f : {&getWasDenn, &getVonWasDenn, &getBisWasDenn}) {
        if (*f) {
            (*f)->hide();
            (*f)->deleteLater();
            (*f)->setObjectName(QString());
        }
        *f = nullptr;
    }
    if (labBis) {
        labBis->hide();
        labBis->deleteLater();
        labBis->setObjectName(QString());
    }
    labBis = nullptr;
}

QWidget *filterpanel::feldAnlegen(const Panelwahl &w, const QString &name)
{
    QWidget *f = wertfeldErzeugen(w.feldklasse, this);
    if (!f) {
        glFehler(QStringLiteral("Das Feld %1 gibt es nicht.").arg(w.feldklasse));
        return nullptr;
    }
    f->setObjectName(name);
    if (auto *e = qobject_cast<geteingabefeld *>(f)) {
        if (w.maxLaenge > 0)
            e->setMaxLaenge(w.maxLaenge);
        if (!w.maske.isEmpty())
            e->setMaske(w.maske);
    }
    // a control without a width of its choice keeps its own (lookups: their designed width)
    int breite = w.breite;
    if (breite <= 0) {
        breite = qMax(f->width(), f->sizeHint().width());
        if (breite < 60)
            breite = 250;
    }
    f->resize(breite, 21);
    if (m_b.pflichtfeld)
        f->setProperty("pflichtfeld", true);
    if (w.einrichten)
        w.einrichten(*f, *this);
    return f;
}

void filterpanel::knopfPlatzieren()
{
    int links = m_b.comboBreite + 20;
    if (QWidget *bis = getBisWasDenn.data())
        links = bis->geometry().right() + 1 + 10;
    else if (QWidget *von = vonFeld())
        links = von->geometry().right() + 1 + 10;
    if (m_b.ausloeser != Ausloeser::Unsichtbar)
        butAktualisieren->move(links, 0);
    int rechts = butAktualisieren->geometry().right() + 1;
    for (QWidget *w : {vonFeld(), getBisWasDenn.data()})
        if (w)
            rechts = qMax(rechts, w->geometry().right() + 1);
    resize(qMax(width(), rechts), height());
}

bool filterpanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == getcboOrgform && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // the box moves the focus on by itself after Enter
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier))
            m_perReturn = event->type() == QEvent::KeyPress;
    }
    return QWidget::eventFilter(watched, event);
}

bool filterpanel::Init()
{
    if (m_b.start)
        m_b.start(*this);
    return true;
}

bool filterpanel::Valid()
{
    wahlAnwenden(getcboOrgform->listIndex() > 0 ? getcboOrgform->currentText() : QString());
    return true;
}

void filterpanel::wahlAnwenden(const QString &text)
{
    m_wahl = text;
    m_gebautFuer = getcboOrgform->listIndex();
    felderEntfernen();
    const Panelwahl *w = gewaehlt();
    if (w && !w->feldklasse.isEmpty()) {
        const bool einzeln = m_b.layout == Panellayout::Einzelfeld;
        QWidget *von = feldAnlegen(*w, einzeln ? QStringLiteral("getWasDenn") : QStringLiteral("getVonWasDenn"));
        if (von) {
            (einzeln ? getWasDenn : getVonWasDenn) = von;
            const QPoint vonOrt = m_b.vonOrt.value_or(QPoint(170, 0));
            von->setGeometry(vonOrt.x(), vonOrt.y(), von->width(), 21);
            von->show();
            QWidget::setTabOrder(getcboOrgform, fokusziel(von));
            QWidget *letzter = von;
            if (w->bereich) {
                QWidget *bis = feldAnlegen(*w, QStringLiteral("getBisWasDenn"));
                if (bis) {
                    getBisWasDenn = bis;
                    if (m_b.mitLabBis && !m_b.bisOrt) {
                        labBis = new labfuehrungstext(QStringLiteral("bis"), this);
                        labBis->setObjectName(QStringLiteral("labBis"));
                        labBis->move(170 + von->width() + 20, 2);
                        labBis->show();
                    }
                    const QPoint bisOrt = m_b.bisOrt.value_or(QPoint(170 + von->width() + m_b.bisAbstand, 0));
                    bis->setGeometry(bisOrt.x(), bisOrt.y(), bis->width(), 21);
                    bis->show();
                    QWidget::setTabOrder(letzter, fokusziel(bis));
                    letzter = bis;
                }
            }
            QWidget::setTabOrder(letzter, butAktualisieren);
        }
    } else {
        QWidget::setTabOrder(getcboOrgform, butAktualisieren);
    }
    knopfPlatzieren();
    butAktualisieren->setEnabled(true);
    if (w && w->sofort)
        cursorfuellen();
    if (m_b.tabNachWahl && !m_perReturn)
        keyboard(QKeyCombination(Qt::Key_Tab));
}

QVariant filterpanel::feldwert(QWidget *feld) const
{
    if (!feld)
        return QString();
    if (auto *s = qobject_cast<suchenfeld *>(feld)) {
        if (s->beschreibung().schluesselart == Schluesselart::Zahl)
            return s->schluessel();
        return s->schluesselText().trimmed();
    }
    if (auto *d = qobject_cast<getdatumkalender *>(feld))
        return d->getDatum->datum();
    if (auto *b = qobject_cast<getbetrag *>(feld))
        return b->wert().toDouble();
    if (auto *c = qobject_cast<getcombobox *>(feld))
        return c->wert();
    if (auto *e = qobject_cast<geteingabefeld *>(feld))
        return m_b.layout == Panellayout::Einzelfeld ? e->text() : e->text().trimmed();
    return QString();
}

Panelwerte filterpanel::werte() const
{
    return {feldwert(vonFeld()), feldwert(getBisWasDenn.data())};
}

std::shared_ptr<vz::db::Session> filterpanel::sitzung() const
{
    return cursorsitzung(const_cast<filterpanel *>(this));
}

vz::db::Cursor *filterpanel::ergebnis() const
{
    const auto s = sitzung();
    return s ? s->cursor(m_b.cursor) : nullptr;
}

std::optional<vz::db::Query> filterpanel::abfrage(bool mitVorauswahl, bool zaehlen) const
{
    const Panelwahl *w = gewaehlt();
    if (!w || !w->abfrage)
        return std::nullopt;
    std::optional<Panelabfrage> a = w->abfrage(*this, werte());
    if (!a)
        return std::nullopt;
    if (mitVorauswahl && w->vorauswahl)
        if (const std::optional<Sqlteil> t = w->vorauswahl(*this))
            a->teile.append(*t);
    QString spalten;
    if (zaehlen) {
        spalten = QStringLiteral("COUNT(*)");
    } else if (!m_b.spalten.isEmpty()) {
        spalten = m_b.spalten.join(QStringLiteral(", "));
    } else {
        const auto s = sitzung();
        const auto def = s ? s->tableDef(m_b.tabelle) : nullptr;
        if (!def)
            return std::nullopt;
        QStringList felder;
        for (const vz::db::FieldDef &f : def->fields)
            felder.append(a->verbund ? QStringLiteral("p.") + gequotet(f.name) : gequotet(f.name));
        spalten = felder.join(QStringLiteral(", "));
    }
    const Panelverbund *verbund = a->verbund ? &*a->verbund : nullptr;
    vz::db::Query q(QStringLiteral("SELECT %1 FROM {%2}").arg(spalten, m_b.tabelle));
    QList<Sqlteil> teile = a->teile;
    if (verbund) {
        q.append(QStringLiteral(" p JOIN {%1} z ON ").arg(verbund->tabelle));
        QStringList gleich;
        for (const auto &[eigen, zeile] : verbund->schluessel)
            gleich.append(QStringLiteral("z.%1 = p.%2").arg(gequotet(zeile), gequotet(eigen)));
        q.append(gleich.isEmpty() ? QStringLiteral("1 = 1") : gleich.join(QStringLiteral(" AND ")));
        teile += verbund->teile;
    }
    bool erste = true;
    auto und = [&] {
        q.append(erste ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "));
        erste = false;
    };
    if (!a->bedingung.isTrue()) {
        und();
        q.append(QStringLiteral("("));
        q.condition(a->bedingung, m_b.tabelle, verbund ? QStringLiteral("p") : QString());
        q.append(QStringLiteral(")"));
    }
    for (const Sqlteil &t : std::as_const(teile)) {
        und();
        q.append(QLatin1Char('(') + t.sql + QLatin1Char(')'), t.binds);
    }
    if (!a->ordnung.isEmpty() && !zaehlen)
        q.append(QStringLiteral(" ORDER BY ") + a->ordnung);
    return q;
}

bool filterpanel::cursorfuellen()
{
    if (eigenesCursorfuellen)
        return eigenesCursorfuellen();
    return klassenCursorfuellen();
}

bool filterpanel::klassenCursorfuellen()
{
    const Panelwahl *w = gewaehlt();
    if (!w)
        return true;
    if (w->pruefen) {
        const QString nein = w->pruefen(*this, werte());
        if (!nein.isEmpty()) {
            glMeldung(nein);
            return false;
        }
    }
    const std::optional<vz::db::Query> q = abfrage();
    if (!q)
        return true;
    const auto s = sitzung();
    if (!s)
        return false;
    const QString vorher = s->selectedAlias();
    if (s->cursor(m_b.cursor))
        s->close(m_b.cursor);
    QList<vz::db::FieldDef> felder;
    if (!m_b.felder.isEmpty()) {
        const auto liste = vz::db::parseFieldList(m_b.felder);
        if (!liste) {
            glDatenfehler(liste.error());
            return false;
        }
        felder = *liste;
    } else if (m_b.spalten.isEmpty()) {
        if (const auto def = s->tableDef(m_b.tabelle))
            felder = def->fields;
    }
    const auto c = s->createCursorFromQuery(m_b.cursor, *q, felder);
    m_letzte = q;
    bool gut = true;
    if (!c) {
        glDatenfehler(c.error());
        gut = false;
    } else {
        const auto gezaehlt = (*c)->count();
        m_zeilenDerWahl = gezaehlt ? *gezaehlt : 0;
        // a condition added ahead of the reduction: the choice's rows counted without it
        if (w->vorauswahl && w->vorauswahl(*this))
            if (const std::optional<vz::db::Query> zaehlen = abfrage(false, true)) {
                if (const auto r = s->query(*zaehlen); r && !r->rows.isEmpty())
                    m_zeilenDerWahl = r->rows.front().value(0).toLongLong();
            }
        if (w->nachAbfrage)
            gut = w->nachAbfrage(*this, **c);
        if (gut && m_b.nachAbfrage && !w->ohnePanelreduktion)
            gut = m_b.nachAbfrage(*this, **c);
        (void)(*c)->first();
    }
    if (!vorher.isEmpty() && s->cursor(vorher))
        (void)s->select(vorher);
    if (!gut)
        return false;
    if (!m_b.leerMeldung.isEmpty() && (*c)->eof())
        glMeldung(m_b.leerMeldung);
    if (!m_b.hostMethode.isEmpty() && (!m_b.hostNurMitLbfuellen || lbfuellen))
        rufeVerb(window(), m_b.hostMethode.toLatin1().constData(), m_b.hostArgumente);
    return true;
}

bool filterpanel::knopfWhen()
{
    cursorfuellen();
    switch (m_b.ausloeser) {
    case Ausloeser::Unsichtbar:
        butAktualisieren->setEnabled(false);
        return false;
    case Ausloeser::VerweigertFokus:
        if (butAktualisieren->hasFocus())
            static_cast<Knopf *>(butAktualisieren)->weiter();
        return false;
    case Ausloeser::HaeltFokus:
    case Ausloeser::Immer:
        return true;
    }
    return true;
}

void filterpanel::GotFocus()
{
    if (m_b.panelFokus)
        butAktualisieren->setEnabled(true);
}


QVariant filterpanel::eigenschaft(const QString &name) const
{
    for (const auto &[n, v] : m_eigenschaften)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QString filterpanel::eigenschaftText(const QString &name) const
{
    return eigenschaft(name).toString();
}

void filterpanel::setEigenschaft(const QString &name, const QVariant &wert)
{
    for (auto &[n, v] : m_eigenschaften)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = wert;
            return;
        }
    m_eigenschaften.append({name, wert});
}

} // namespace vz::kl

namespace vz::kl {

Panelbeschreibung panelGrundlage(const char *klasse, const char *cursor, const char *tabelle)
{
    Panelbeschreibung b;
    b.klasse = QString::fromLatin1(klasse);
    b.cursor = QString::fromLatin1(cursor);
    b.tabelle = QString::fromLatin1(tabelle);
    b.ersteWahl = QStringLiteral("Alle");
    return b;
}

Panelwahl bezeichnungBeginnt(const QString &ordnung)
{
    return feldWahl(QStringLiteral("Bezeichnung"), QStringLiteral("gettext100"),
                    [ordnung](const filterpanel &, const Panelwerte &w) {
                        Panelabfrage a;
                        a.bedingung = panelPraefix(QStringLiteral("bez"), w.vonText());
                        a.ordnung = ordnung;
                        return std::optional<Panelabfrage>(a);
                    },
                    150, 100);
}

Panelwahl sofortWahl(const QString &text,
                     std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)> abfrage)
{
    Panelwahl w;
    w.text = text;
    w.sofort = true;
    w.abfrage = std::move(abfrage);
    return w;
}

Panelwahl feldWahl(const QString &text, const QString &klasse,
                   std::function<std::optional<Panelabfrage>(const filterpanel &, const Panelwerte &)> abfrage,
                   int breite, int maxLaenge, const QString &maske, bool bereich)
{
    Panelwahl w;
    w.text = text;
    w.feldklasse = klasse;
    w.abfrage = std::move(abfrage);
    w.breite = breite;
    w.maxLaenge = maxLaenge;
    w.maske = maske;
    w.bereich = bereich;
    return w;
}

QString xMaske(int n)
{
    return QString(n, QLatin1Char('X'));
}

std::optional<Panelabfrage> alleZeilen(const QString &ordnung)
{
    Panelabfrage a;
    a.ordnung = ordnung;
    return a;
}

Sqlteil panelUnter(const QString &feld, const QString &innen, const QString &tabelle, const QString &schluessel,
                   const QVariant &wert)
{
    const Sqlteil gleich = panelGleich(QStringLiteral("u\".\"") + schluessel, wert.toString());
    return {QStringLiteral("rtrim(COALESCE(%1, ''), ' ') IN (SELECT rtrim(COALESCE(u.%2, ''), ' ') FROM {%3} u WHERE %4)")
                .arg(gequotet(feld), gequotet(innen), tabelle, gleich.sql),
            gleich.binds};
}

Sqlteil panelTextBereich(const QString &ausdruck, const QString &von, const QString &bis)
{
    return {QStringLiteral("(CAST(? AS VARCHAR) = '' OR substr(%1, 1, length(CAST(? AS VARCHAR))) >= CAST(? AS VARCHAR)) AND "
                           "(CAST(? AS VARCHAR) = '' OR substr(%1, 1, length(CAST(? AS VARCHAR))) <= CAST(? AS VARCHAR))")
                .arg(ausdruck),
            {von, von, von, bis, bis, bis}};
}

Sqlteil panelFeldBereich(const QString &feld, const QString &von, const QString &bis)
{
    return panelTextBereich(QStringLiteral("rtrim(COALESCE(%1, ''), ' ')").arg(gequotet(feld)), von, bis);
}

} // namespace vz::kl
