/*
 * Runs a lookup field made of a text box, a hidden key box and a find button, whose behaviour per
 * class comes from a Suchbeschreibung instead of a subclass. Keys and clicks become a mode for
 * klicken, which tries a direct seek, then the selection form, and ends in treffer or leeren. A
 * seek leaves the cursor on the record found and the caption is read from there, so seeking comes
 * before treffer. Refresh works the other way, from the stored key to the caption. The text in
 * m_tag and a stored key together let klicken skip an unchanged field.
 */
#include "klassen/projekt/suchenfeld.h"

#include "klassen/glauswahl/frmauswahl.h"
#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glbasis/tastenpuffer.h"
#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/fokus_p.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchbeschreibungen_p.h"
#include "platform/db/cursor.h"
#include "platform/db/errors.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace vz::kl {

namespace {

const QString kToAwKey = QStringLiteral("ToAwKey");

QString standardTextTip()
{
    return QStringLiteral("Nummer+<ENTER> = Suchen nach Nummer,   Text+<STRG+ENTER> = Suchen nach Bezeichnung");
}

QString standardKnopfTip()
{
    return QStringLiteral("Linke Maustaste = Sortiert nach Nummer, Rechte Maustaste = Sortiert nach Bezeichnung");
}

const QList<Suchbeschreibung> &tabelle()
{
    // Built once at the first use and constant afterwards, so the pointers that suchbeschreibung
    // hands out stay valid. If two entries had the same class name, the first would win.
    static const QList<Suchbeschreibung> alle = [] {
        QList<Suchbeschreibung> t;
        t << personalSuchen() << organisationSuchen() << ortSuchen() << auftragSuchen() << fahrzeugSuchen()
          << partnerSuchen() << lagerSuchen() << buchungSuchen();
        return t;
    }();
    return alle;
}

// Sets one property on a member, as SetAll does.
void eigenschaftAnwenden(QWidget *w, const QString &eigenschaft, const QVariant &wert)
{
    // The trimmed lower-case name serves only to recognise the three built-in cases; any other
    // property is set under the name exactly as passed in.
    const QString name = eigenschaft.trimmed().toLower();
    if (name == QLatin1String("enabled"))
        w->setEnabled(wert.toBool());
    else if (name == QLatin1String("visible"))
        w->setVisible(wert.toBool());
    else if (name == QLatin1String("tooltiptext"))
        w->setToolTip(wert.toString());
    else
        w->setProperty(eigenschaft.toUtf8().constData(), wert);
}

} // namespace

// The hidden key box: a text or number box whose reading from its field (the
// form's Refresh) runs the lookup's Refresh.
class suchenfeld::Schluesselbox : public geteingabefeld {
public:
    // A number box is created with length 0, whatever laenge says; only a text box is limited by
    // it.
    Schluesselbox(suchenfeld *feld, Schluesselart art, int laenge)
        : geteingabefeld(feld, art == Schluesselart::Zahl ? Wertart::Zahl : Wertart::Text, {}, QStringLiteral("K"),
                         art == Schluesselart::Zahl ? 0 : laenge),
          m_feld(feld)
    {
    }
    void ausFeldLesen() override
    {
        // Only the main key box leads to Refresh; the second key box is of this class too and just
        // reads its field. Refresh reads the boxes through the qualified
        // geteingabefeld::ausFeldLesen, because a virtual call would come back here and never end.
        if (m_feld && m_feld->m_schluessel == this)
            m_feld->Refresh();
        else
            geteingabefeld::ausFeldLesen();
    }

private:
    suchenfeld *m_feld;
};

// ---- the table of classes ---------------------------------------------------------------

const Suchbeschreibung *suchbeschreibung(const QString &klasse)
{
    const QString name = klasse.trimmed();
    for (const Suchbeschreibung &b : tabelle())
        if (b.klasse.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QStringList suchenKlassen()
{
    QStringList out;
    for (const Suchbeschreibung &b : tabelle())
        out.append(b.klasse);
    out.sort();
    return out;
}

suchenfeld *suchenErzeugen(const QString &klasse, QWidget *parent, bool klassenInit)
{
    const Suchbeschreibung *b = suchbeschreibung(klasse);
    // An unknown class name gives a null pointer, which the caller has to test. The parent widget
    // owns the new field.
    return b ? new suchenfeld(*b, parent, klassenInit) : nullptr;
}

// ---- making the field -------------------------------------------------------------------

suchenfeld::suchenfeld(const Suchbeschreibung &beschreibung, QWidget *parent, bool klassenInit)
    : QWidget(parent), m_b(beschreibung)
{
    setObjectName(m_b.klasse);
    // the properties and their defaults
    setProperty(m_b.aliasEigenschaft.toUtf8().constData(), m_b.alias);
    // These defaults have to stand before endis and the layout run at the end of the constructor,
    // since both read MitNeu or GroesseAnpassen.
    for (const auto &[name, wert] : m_b.eigenschaften)
        setProperty(name.toUtf8().constData(), wert);

    auto *text = new getnummer(this);
    text->setObjectName(m_b.textfeld);
    text->setEnabled(true);
    text->setFormat(m_b.grossschrift ? QStringLiteral("K!") : QStringLiteral("K"));
    text->setMaxLaenge(m_b.textLaenge);
    text->setToolTip(m_b.textTip.value_or(standardTextTip()));
    m_text = text;
    if (!m_b.schluesselfeld.isEmpty()) {
        // The larger of the two lengths is taken, because schluessel pads a text key to breite and
        // the padded key has to fit.
        m_schluessel = new Schluesselbox(this, m_b.schluesselart, qMax(m_b.schluesselLaenge, m_b.breite));
        m_schluessel->setObjectName(m_b.schluesselfeld);
        // Gives the new box its empty value, blanks or 0. The second key box does not exist yet
        // and is set to 0 on its own below.
        schluesselLeeren();
    }
    if (!m_b.artfeld.isEmpty()) {
        m_art = new gettext10(this);
        m_art->setObjectName(m_b.artfeld);
    }
    if (!m_b.zweitesSchluesselfeld.isEmpty()) {
        m_zweites = new Schluesselbox(this, Schluesselart::Zahl, 0);
        m_zweites->setObjectName(m_b.zweitesSchluesselfeld);
        m_zweites->setWert(0);
    }
    auto *knopf = new cmdsuchen(this);
    knopf->setObjectName(m_b.knopf);
    knopf->setFocusPolicy(Qt::ClickFocus); // not in the tab order; a click takes the focus
    knopf->setToolTip(m_b.knopfTip.value_or(standardKnopfTip()));
    knopf->setClick([this](bool rechts) { knopfGeklickt(rechts); });
    knopf->setRightClick([this] { knopfGeklickt(true); });
    m_knopf = knopf;
    if (m_b.neuknopf != Neuknopf::Kein) {
        m_neu = new cmdneu(this);
        m_neu->setObjectName(QStringLiteral("butNeu"));
        m_neu->setFocusPolicy(Qt::ClickFocus);
        m_neu->setClick([this](bool) { neuAnlegen(); });
    }
    // Has to come after all boxes have been created, as it hides those it finds.
    versteckteFelderHalten();

    m_text->installEventFilter(this);
    connect(m_text, &geteingabefeld::interaktivGeaendert, this, [this] { textGeaendert(); });
    // a text that code sets counts as unchanged, as one on entry does
    connect(m_text, &geteingabefeld::programmatischGeaendert, this, [this] { m_tag = this->text(); });
    setFocusProxy(m_text);
    // one line high in a layout
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(330, 22);

    // The hooks run when the boxes, buttons and connections are complete, so they may use all of
    // them. aufbau runs for every field, init only if the caller asks for it.
    if (m_b.aufbau)
        m_b.aufbau(*this);
    if (klassenInit && m_b.init)
        m_b.init(*this);
    // endis returns early for a field without a new button, so the layout is done once more here
    // for all fields.
    endis();
    if (m_b.anordnen)
        m_b.anordnen(*this);
    else
        standardAnordnen();
    // Taken last, so that a size set by one of the hooks counts; minimumSizeHint works from it.
    m_entwurfsgroesse = size();
}

suchenfeld::~suchenfeld() = default;

QSize suchenfeld::minimumSizeHint() const
{
    // A field may shrink to four times its height but is not asked to grow beyond its design
    // width: 330 by 22 gives a minimum of 88 by 22.
    const int h = m_entwurfsgroesse.height();
    return {qMin(m_entwurfsgroesse.width(), 4 * h), h};
}

QWidget *suchenfeld::member(const QString &name) const
{
    // Only direct children are searched, so the boxes inside an embedded lookup are not mistaken
    // for members of this one.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

suchenfeld *suchenfeld::eingebettet(const QString &name) const
{
    return qobject_cast<suchenfeld *>(member(name));
}

void suchenfeld::versteckteFelderHalten()
{
    // A member called getBez is included if a class has one; a missing box is null here and is
    // passed over.
    for (geteingabefeld *f : {m_schluessel, m_art, m_zweites, qobject_cast<geteingabefeld *>(member(QStringLiteral("getBez")))}) {
        if (!f)
            continue;
        f->setEnabled(false);
        f->setFocusPolicy(Qt::NoFocus);
        f->hide();
    }
}

// ---- properties ------------------------------------------------------------------------

QVariant suchenfeld::eigenschaft(const QString &name) const
{
    // The exact spelling is tried first, then any spelling that differs only in case. An invalid
    // value means that the property does not exist, which the nTaste tests rely on.
    const QVariant v = property(name.toUtf8().constData());
    if (v.isValid())
        return v;
    for (const QByteArray &n : dynamicPropertyNames())
        if (QString::fromUtf8(n).compare(name, Qt::CaseInsensitive) == 0)
            return property(n.constData());
    return {};
}

QString suchenfeld::eigenschaftText(const QString &name) const
{
    return eigenschaft(name).toString();
}

void suchenfeld::setEigenschaft(const QString &name, const QVariant &wert)
{
    // An existing property keeps its spelling. Otherwise mitneu and MitNeu would become two
    // properties with different values.
    QByteArray n = name.toUtf8();
    for (const QByteArray &d : dynamicPropertyNames())
        if (QString::fromUtf8(d).compare(name, Qt::CaseInsensitive) == 0)
            n = d;
    setProperty(n.constData(), wert);
    if (m_neu && (n == "MitNeu" || n == "GroesseAnpassen")) {
        // Showing the button is done here because endis only ever hides it. endis then follows in
        // both cases and lays the members out again.
        if (n == "MitNeu" && wert.toBool()) {
            m_neu->setEnabled(true);
            m_neu->show();
        }
        endis();
    }
}

QString suchenfeld::suchAlias() const
{
    return eigenschaftText(m_b.aliasEigenschaft).trimmed();
}

QString suchenfeld::captionAlias() const
{
    // A class can read its caption from another cursor than the one it seeks in; without
    // captionEigenschaft both are the same.
    return m_b.captionEigenschaft.isEmpty() ? suchAlias() : eigenschaftText(m_b.captionEigenschaft).trimmed();
}

// ---- the state -------------------------------------------------------------------------

QString suchenfeld::text() const
{
    return m_text->text();
}

void suchenfeld::setText(const QString &text)
{
    m_text->setWert(text);
}

QVariant suchenfeld::schluessel() const
{
    // Without a key box the text itself is the key. Text keys are padded but not cut: with breite
    // 10, 4711 becomes 4711 and six blanks, while a longer text stays as it is.
    if (!m_schluessel)
        return m_b.breite > 0 ? text().leftJustified(m_b.breite, u' ') : text();
    if (m_b.schluesselart == Schluesselart::Zahl)
        return m_schluessel->wert().toDouble();
    return m_schluessel->wert().toString().leftJustified(m_b.breite, u' ');
}

QString suchenfeld::schluesselText() const
{
    return schluessel().toString();
}

bool suchenfeld::schluesselLeer() const
{
    // For a number key 0 stands for no key, so a record numbered 0 cannot be told from an empty
    // field.
    if (m_schluessel && m_b.schluesselart == Schluesselart::Zahl)
        return m_schluessel->wert().toDouble() == 0.0;
    return schluesselText().trimmed().isEmpty();
}

void suchenfeld::setSchluessel(const QVariant &schluessel)
{
    // A field without a key box stores its key in the visible text box.
    geteingabefeld *box = m_schluessel ? m_schluessel : m_text;
    QVariant wert = schluessel;
    if (m_schluessel && m_b.schluesselart == Schluesselart::Zahl)
        wert = schluessel.toDouble();
    else
        wert = schluessel.toString();
    // A box with a control source takes the value through wertSchreiben, an unbound one through
    // setWert. schluesselLeeren and leeren make the same distinction for the other boxes.
    if (box->controlSource().trimmed().isEmpty())
        box->setWert(wert);
    else
        box->wertSchreiben(wert);
}

void suchenfeld::schluesselLeeren()
{
    // The empty text key is made of blanks, not an empty string: breite 10 gives ten blanks, and
    // breite 0 takes schluesselLaenge instead.
    if (m_schluessel && m_b.schluesselart == Schluesselart::Zahl)
        setSchluessel(0);
    else
        setSchluessel(QString(m_b.breite > 0 ? m_b.breite : m_b.schluesselLaenge, u' '));
    if (m_zweites) {
        if (m_zweites->controlSource().trimmed().isEmpty())
            m_zweites->setWert(0);
        else
            m_zweites->wertSchreiben(0);
    }
}

void suchenfeld::textUndSchluessel(const QString &caption, const QVariant &schluessel)
{
    // Without a key box the key goes into the text box, so a caption written first would only be
    // overwritten.
    if (m_schluessel)
        setText(caption);
    setSchluessel(schluessel);
}

// ---- the session and seeking -----------------------------------------------------------

std::shared_ptr<vz::db::Session> suchenfeld::sitzung() const
{
    return sitzungVon(const_cast<suchenfeld *>(this));
}

vz::db::Cursor *suchenfeld::cursor(const QString &alias) const
{
    const auto s = sitzung();
    return s && !alias.trimmed().isEmpty() ? s->cursor(alias.trimmed()) : nullptr;
}

bool suchenfeld::suchenIn(const QString &alias, const QString &tag, const QVariant &wert)
{
    vz::db::Cursor *c = cursor(alias);
    if (!c)
        return false;
    const vz::db::TagDef *t = c->table().tag(tag);
    if (!t)
        return false;
    // a text longer than the key is no key of the table
    if (t->key.isText() && t->key.width() >= 0 && wert.typeId() == QMetaType::QString
        && wert.toString().size() > t->key.width())
        return false;
    // The order is changed only if needed and is not put back, so the cursor stays on this tag
    // after the seek.
    if (c->order().compare(tag, Qt::CaseInsensitive) != 0) {
        if (const vz::db::Status s = c->setOrder(tag); !s) {
            glDatenfehler(s.error());
            return false;
        }
    }
    // Two outcomes return false: an error, which is reported unless the value merely has the wrong
    // type, and a seek that worked but found no record.
    const auto gefunden = c->seek(wert, vz::db::SeekMode::Exact, false);
    if (!gefunden) {
        // a typed value that cannot be a key of the tag is simply not found
        if (gefunden.error().number != vz::db::errc::DataType)
            glDatenfehler(gefunden.error());
        return false;
    }
    return *gefunden;
}

bool suchenfeld::suchen(const QVariant &wert, const QString &tag)
{
    return suchenIn(suchAlias(), tag.isEmpty() ? m_b.tag : tag, wert);
}

QString suchenfeld::captionBilden() const
{
    // Reads the record on which the cursor stands and does not seek itself, so the caller must
    // have positioned the cursor before.
    const vz::db::Cursor *c = cursor(captionAlias());
    if (!c || !m_b.caption)
        return {};
    return m_b.caption(*this, *c);
}

QObject *suchenfeld::form() const
{
    return dynamic_cast<QObject *>(formDatenVon(const_cast<suchenfeld *>(this)));
}

void suchenfeld::initialAliasWaehlen()
{
    const QObject *f = form();
    const auto s = sitzung();
    if (!f || !s)
        return;
    // Without this property, or if the alias is not open in the session, the selected alias stays
    // as it is.
    const QString alias = f->property("InitialSelectedAlias").toString().trimmed();
    if (!alias.isEmpty() && s->cursor(alias))
        (void)s->select(alias); // open: it cannot be refused
}

suchenfeld *suchenfeld::bisFeld() const
{
    // Only a field named getVonWasDenn has a partner, and only a direct sibling named
    // getBisWasDenn is one. If that sibling is not a lookup field, the cast gives null and nothing
    // is copied.
    if (objectName().compare(QLatin1String("getVonWasDenn"), Qt::CaseInsensitive) != 0 || !parentWidget())
        return nullptr;
    for (QWidget *w : parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != this && w->objectName().compare(QLatin1String("getBisWasDenn"), Qt::CaseInsensitive) == 0)
            return qobject_cast<suchenfeld *>(w);
    return nullptr;
}

// ---- klicken ---------------------------------------------------------------------------

bool suchenfeld::standardUnveraendert() const
{
    // With a key width only that many characters are compared, so a change in the caption behind
    // the key does not count. With width 0 the whole text is compared.
    const int n = m_b.breite;
    const QString jetzt = n > 0 ? text().left(n) : text();
    const QString vorher = n > 0 ? m_tag.left(n) : m_tag;
    // unchanged only while a key is stored: a number typed again after the
    // text was emptied (which emptied the key), or set by code without its
    // key, is looked up, although it stood there when the field was entered
    return !jetzt.trimmed().isEmpty() && vz::db::trimRight(jetzt) == vz::db::trimRight(vorher) && !schluesselLeer();
}

bool suchenfeld::klicken(int pnModus)
{
    // A handler set on the single field replaces the class behaviour as a whole, including the
    // reset of m_gefunden.
    if (eigenesKlicken)
        return eigenesKlicken(pnModus);
    return klassenKlicken(pnModus);
}

bool suchenfeld::klassenKlicken(int pnModus)
{
    // Reset before the early returns below: an unchanged field or a class with its own klicken
    // leaves it false, whatever the return value is.
    m_gefunden = false;
    if (m_b.klicken)
        return m_b.klicken(*this, pnModus);
    projektumgebung &env = ProjektUmgebung();
    // 1 the unchanged test
    if (pnModus == 1 && (m_b.unveraendert ? m_b.unveraendert(*this) : standardUnveraendert()))
        return m_b.unveraendertErgebnis;
    env.set(kToAwKey, QString());
    if (m_b.vorSuche)
        m_b.vorSuche(*this, pnModus);
    // Read after vorSuche, which may have changed the text. The form gets the full text, the
    // direct seek only the part within the key width.
    const QString volltext = text();
    const QString textN = m_b.breite > 0 ? volltext.left(m_b.breite) : volltext;

    // 2 the direct hit
    Direktsuche direkt;
    // Only mode 1 seeks directly; every other mode goes straight to the form, as does mode 1 with
    // an empty text.
    if (pnModus == 1 && !textN.trimmed().isEmpty()) {
        // A class's own direkt replaces the seek. An answer that is neither Treffer nor Kein opens
        // no form and is handled as a miss.
        if (m_b.direkt)
            direkt = m_b.direkt(*this, textN);
        else if (suchen(textN))
            direkt = {Direktsuche::Treffer, textN};
    }
    bool gefunden = direkt.art == Direktsuche::Treffer;
    QString schluessel = direkt.schluessel;

    // 3 the selection form
    int modus = pnModus;
    if (direkt.art == Direktsuche::Kein) {
        // The mode chosen here also decides what a miss does: leerenModi is a bit mask, so mode 3
        // tests the bit of value 8, and if it is not set, text and key stay.
        modus = m_b.auswahlModus ? m_b.auswahlModus(*this, pnModus) : pnModus;
        // The local variable schluessel hides the method of the same name, hence this-> in the
        // call.
        const QVariantList argumente =
            m_b.argumente ? m_b.argumente(*this, modus, volltext, this->schluessel()) : QVariantList{modus, volltext};
        env.set(kToAwKey, QString());
        oeffneForm(m_b.auswahlform, argumente);
        QString ergebnis = auswahlErgebnis();
        if (m_b.ergebnisBreite > 0 && ergebnis.size() > m_b.ergebnisBreite)
            ergebnis = ergebnis.left(m_b.ergebnisBreite); // several keys: the first
        // An empty result means that nothing was chosen, so gefunden stays false and the miss is
        // handled below.
        if (!ergebnis.isEmpty()) {
            gefunden = m_b.ergebnis ? m_b.ergebnis(*this, ergebnis) : suchen(ergebnis);
            schluessel = ergebnis;
        }
    }

    // 4 to 6 the hit or the miss
    if (gefunden)
        treffer(schluessel, direkt.art == Direktsuche::Treffer);
    else if (m_b.leerenModi & (1 << modus))
        leeren();
    // 7
    initialAliasWaehlen();
    env.set(kToAwKey, QString());
    // Keeps the real outcome, because a class without gefundenAlsErgebnis returns true even after
    // a miss.
    m_gefunden = gefunden;
    return m_b.gefundenAlsErgebnis ? gefunden : true;
}

void suchenfeld::treffer(const QString &schluessel, bool direkt)
{
    // Built first, while the cursor still stands on the record found. Without a key box it is not
    // shown, as the text box holds the key, but the copy to the second field still gets it.
    const QString caption = m_b.caption ? captionBilden() : QString();
    if (m_schluessel && m_b.caption)
        setText(caption);
    // Runs after the caption was set: a class that shortens or changes the key on its way into the
    // box does so in uebernehmen, which then replaces setSchluessel.
    if (m_b.uebernehmen)
        m_b.uebernehmen(*this, schluessel);
    else
        setSchluessel(schluessel);
    if (m_b.tipBeimTreffer)
        m_text->setToolTip(text());
    if (m_b.kopie) {
        // The second field is filled directly and not by a lookup, so its own nachTreffer does not
        // run.
        if (suchenfeld *bis = bisFeld()) {
            if (m_b.kopieren) {
                m_b.kopieren(*this, *bis, caption);
            } else {
                bis->textUndSchluessel(caption, this->schluessel());
                if (m_art && bis->m_art)
                    bis->m_art->setWert(m_art->wert());
            }
        }
    }
    if (m_b.nachTreffer)
        m_b.nachTreffer(*this, direkt);
}

void suchenfeld::leeren()
{
    // Without a key box schluesselLeeren writes the blanks into the text box, so the text needs no
    // step of its own.
    if (m_schluessel)
        setText(QString());
    schluesselLeeren();
    if (m_art) {
        if (m_art->controlSource().trimmed().isEmpty())
            m_art->setWert(QStringLiteral(" "));
        else
            m_art->wertSchreiben(QStringLiteral(" "));
    }
    if (m_b.nachLeeren)
        m_b.nachLeeren(*this);
}

// ---- Refresh, SetAll, LostFocus, endis --------------------------------------------------

void suchenfeld::Refresh()
{
    if (!eigenesRefresh && m_b.vorRefresh)
        m_b.vorRefresh(*this);
    // what the platform refreshes itself: the hidden boxes from their fields
    for (geteingabefeld *f : {m_schluessel, m_art, m_zweites})
        if (f)
            f->geteingabefeld::ausFeldLesen();
    // Comes after the boxes have read their fields, so the handler already sees the current key.
    // vorRefresh was left out in this case.
    if (eigenesRefresh)
        eigenesRefresh();
    else
        klassenRefresh();
}

void suchenfeld::klassenRefresh()
{
    if (m_b.ohneRefresh)
        return;
    // A class with its own refresh does all of it, including tooltip and enabling, which are not
    // reached then.
    if (m_b.refresh) {
        m_b.refresh(*this);
        return;
    }
    if (schluesselLeer()) {
        setText(QString());
    } else {
        // A key without a record is kept; only the text shows fehltText in place of the caption,
        // so a refresh does not lose the stored value.
        const bool gefunden =
            m_b.refreshSuche ? m_b.refreshSuche(*this) : suchenIn(captionAlias(), m_b.tag, schluessel());
        setText(gefunden ? captionBilden() : QString::fromUtf16(fehltText));
        initialAliasWaehlen();
    }
    if (m_b.tipBeimRefresh)
        m_text->setToolTip(text());
    if (m_b.freigabe) {
        // WA_ForceDisabled is set only when the field itself was disabled. One that is inactive
        // just because its parent is disabled still has its members enabled and works again
        // together with the parent.
        const bool an = !testAttribute(Qt::WA_ForceDisabled);
        m_text->setEnabled(an);
        m_knopf->setEnabled(an);
    }
}

void suchenfeld::SetAll(const QString &eigenschaft, const QVariant &wert)
{
    // An embedded lookup passes the property on to its own members first and then takes it itself.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *eingebettet = qobject_cast<suchenfeld *>(w)) {
            eingebettet->SetAll(eigenschaft, wert);
            eigenschaftAnwenden(eingebettet, eigenschaft, wert);
        } else {
            eigenschaftAnwenden(w, eigenschaft, wert);
        }
    }
    // Setting visible or enabled for all members has just reached the key boxes too, so they are
    // hidden and disabled again.
    versteckteFelderHalten();
    const QString name = eigenschaft.trimmed().toLower();
    // Only a true value can have brought back a new button that MitNeu switches off; endis hides
    // it again.
    if (m_b.endisNachSetAll && wert.toBool() && (name == QLatin1String("enabled") || name == QLatin1String("visible")))
        endis();
}

void suchenfeld::LostFocus()
{
    if (eigenesLostFocus)
        eigenesLostFocus();
}

void suchenfeld::endis()
{
    if (eigenesEndis) {
        eigenesEndis();
        return;
    }
    if (!m_neu || (m_b.neuknopf != Neuknopf::MitNeu && m_b.neuknopf != Neuknopf::Partner))
        return;
    // MitNeu false hides the button; true changes nothing here, since setEigenschaft has shown it
    // already.
    if (!eigenschaft(QStringLiteral("MitNeu")).toBool()) {
        m_neu->setEnabled(false);
        m_neu->hide();
    }
    if (m_b.anordnen)
        m_b.anordnen(*this);
    else
        standardAnordnen();
}

QString suchenfeld::neuAnlegen()
{
    projektumgebung &env = ProjektUmgebung();
    env.set(kToAwKey, QString());
    // The entries have to stand before oeffneForm, as the opened form is meant to find them; this
    // one goes back to 0 whether or not the form opened.
    env.set(QStringLiteral("MaskeModalStarten"), QStringLiteral("1"));
    if (m_b.neuImNeumodus)
        env.set(QStringLiteral("StammDatenModus"), QStringLiteral("N"));
    // a form that is not part of this version takes no mode over
    if (!oeffneForm(m_b.neuform) && m_b.neuImNeumodus)
        env.set(QStringLiteral("StammDatenModus"), QString());
    env.set(QStringLiteral("MaskeModalStarten"), QStringLiteral("0"));
    // If no record was created the result is empty, and the field keeps its text and key.
    const QString neu = auswahlErgebnis();
    if (neu.isEmpty())
        return {};
    // Refresh finds the caption for the key just stored, so this order must stay.
    setSchluessel(neu);
    Refresh();
    return neu;
}

// ---- the layout ------------------------------------------------------------------------

void suchenfeld::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_b.anordnen)
        m_b.anordnen(*this);
    else
        standardAnordnen();
}

void suchenfeld::standardAnordnen()
{
    const int h = height();
    // isHidden tells whether the button was hidden on purpose. isVisible would be false for all
    // members as long as the window is not shown, and the layout would leave no room.
    const bool mitNeu = m_neu && !m_neu->isHidden();
    // This case uses fixed positions whatever the width of the field: text up to 303, then the
    // button from 305.
    if (m_b.neuknopf == Neuknopf::Partner && !mitNeu && eigenschaft(QStringLiteral("GroesseAnpassen")).toBool()) {
        m_text->setGeometry(0, 0, 303, h);
        m_knopf->setGeometry(305, 0, h, h);
        return;
    }
    // Worked from the right edge: at 330 by 22 without a new button the find button stands at 308
    // and the text is 306 wide. With one, they are 308 for the new button, 285 and 283.
    int rechts = width();
    if (mitNeu) {
        rechts -= h;
        m_neu->setGeometry(rechts, 0, h, h);
        rechts -= 1;
    }
    rechts -= h;
    m_knopf->setGeometry(rechts, 0, h, h);
    m_text->setGeometry(0, 0, qMax(0, rechts - 2), h);
}

// ---- keys, clicks and edits ------------------------------------------------------------

bool suchenfeld::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text) {
        if (event->type() == QEvent::KeyPress)
            return tasteGedrueckt(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::FocusIn && pruefenderFokusgrund(static_cast<QFocusEvent *>(event)->reason()))
            m_tag = text(); // When: the text on entry
        if (event->type() == QEvent::FocusOut && m_b.tasten == Tastenregel::Artikel
            && eigenschaft(QStringLiteral("lFreierArtikel")).toBool()) {
            schluesselLeeren();
            freienArtikelText(*this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool suchenfeld::tasteGedrueckt(QKeyEvent *taste)
{
    // Only fields that have nTaste take part. Each key sets it to false, and a lookup key on a
    // text that is not blank sets it to true further down.
    const bool mitNTaste = eigenschaft(QStringLiteral("nTaste")).isValid();
    if (mitNTaste)
        setEigenschaft(QStringLiteral("nTaste"), false);
    if (m_b.tasten == Tastenregel::Artikel && eigenschaft(QStringLiteral("lFreierArtikel")).toBool()) {
        schluesselLeeren(); // a free text: no article, and no key runs a lookup
        return false;
    }
    // The mask drops the keypad modifier, so Enter on the number pad counts as a plain Enter.
    const Qt::KeyboardModifiers mod = taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    const bool strgEnter = enter && mod == Qt::ControlModifier;
    const bool tab = taste->key() == Qt::Key_Tab && mod == Qt::NoModifier;
    if (!(enter && (mod == Qt::NoModifier || strgEnter)) && !tab)
        return false;
    if (m_b.tasten == Tastenregel::Taetigkeit)
        vornullenTaetigkeit(*this);
    if (mitNTaste && !text().trimmed().isEmpty())
        setEigenschaft(QStringLiteral("nTaste"), true);
    int modus = strgEnter ? 2 : 1;
    if (tab) {
        // Reached by Tab only: Enter always goes on to the lookup, even with an empty text. The
        // time account lets an empty field go without regard to pflichtfeld.
        switch (m_b.tasten) {
        case Tastenregel::Zeitkonto:
            if (text().trimmed().isEmpty())
                return false;
            break;
        case Tastenregel::Buchung: return false;
        default:
            // a field that may stay empty is left empty without a lookup; a value typed into it is looked up
            // as by Enter, so that no typed value stands in the field without its key
            if (!pflichtfeld && text().trimmed().isEmpty())
                return false;
        }
    }
    // Overrides the mode of all lookup keys, so Ctrl+Enter does the same as Enter here.
    if (m_b.tasten == Tastenregel::Beleg)
        modus = 3;
    // klicken can open a form and run handlers that delete this field. Afterwards no member may be
    // touched before self is tested, and the key counts as handled.
    const QPointer<suchenfeld> self(this);
    klicken(modus);
    if (!self)
        return true;
    // Stands before the mandatory test, so this rule lets the key work even if the field is still
    // empty.
    if (m_b.tasten == Tastenregel::Buchung)
        return false;
    if (pflichtfeld && text().trimmed().isEmpty())
        return true; // the focus stays
    // Ctrl+Enter has no ordinary effect that moves the focus, so the step to the next field is
    // made here.
    if (strgEnter) {
        focusNextPrevChild(true);
        return true;
    }
    return false; // the key's ordinary effect
}

void suchenfeld::knopfGeklickt(bool rechts)
{
    if (eigenschaft(QStringLiteral("nTaste")).isValid())
        setEigenschaft(QStringLiteral("nTaste"), false);
    int modus = 1;
    switch (m_b.knopfregel) {
    // With a stored key the left button opens the selection in mode 3. Without one it acts like
    // Enter, so that a typed number is tried directly first.
    case Knopfregel::Standard: modus = rechts ? 4 : (schluesselLeer() ? 1 : 3); break;
    case Knopfregel::Beleg: modus = 5; break;
    case Knopfregel::Buchung: modus = rechts ? 4 : 3; break;
    }
    const QPointer<suchenfeld> self(this);
    klicken(modus);
    if (!self || m_b.knopfregel == Knopfregel::Buchung)
        return;
    // Tests the key and not the text: a mandatory field whose text found nothing gets the focus
    // back.
    if (pflichtfeld && schluesselLeer())
        m_text->setFocus(Qt::OtherFocusReason);
    else
        keyboard(QKeyCombination(Qt::Key_Tab));
}

void suchenfeld::textGeaendert()
{
    if (m_b.tasten == Tastenregel::Artikel && eigenschaft(QStringLiteral("lFreierArtikel")).toBool())
        freienArtikelText(*this);
    // A text that is changed but not blank leaves the old key in place until the next lookup; only
    // emptying acts at once.
    if (!text().trimmed().isEmpty())
        return;
    switch (m_b.aenderung) {
    case Aenderungsregel::Standard:
        schluesselLeeren();
        if (!pflichtfeld)
            LostFocus();
        break;
    case Aenderungsregel::MitRefresh:
        schluesselLeeren();
        if (!pflichtfeld) {
            // Refresh comes before LostFocus, so the handler meets the field in its emptied state.
            Refresh();
            LostFocus();
        }
        break;
    case Aenderungsregel::Stern:
        schluesselLeeren();
        // A mandatory field does not run LostFocus but shows a star. As code sets that text, it
        // also becomes the new m_tag.
        if (!pflichtfeld)
            LostFocus();
        else
            setText(QStringLiteral("*"));
        break;
    case Aenderungsregel::NurFrei:
        // An emptied text keeps the stored key here, unless the field holds a free article.
        if (eigenschaft(QStringLiteral("lFreierArtikel")).toBool())
            schluesselLeeren();
        if (!pflichtfeld)
            LostFocus();
        break;
    }
}

} // namespace vz::kl
