/*
 * Turns the parsed lines of a mask memo into changes on a form's widgets. maskeAnwenden has the
 * memo parsed, reports the faulty lines, then finds the widget for each good line and passes both
 * to anwenden, which sets state, position, texts and size. Framework controls are reached through
 * their declared properties, plain Qt widgets through casts. The form's own size comes last.
 */
#include "klassen/projekt/maskensteuerung.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbasis/beschriftung.h"
#include "klassen/projekt/suchenfeld.h"
#include "programs/glutil/glmaskensteuerung.h"
#include "programs/glutil/glmeldung.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>

namespace vz::kl {

namespace {

// The property of `name` in any case, or an invalid one.
QMetaProperty eigenschaft(const QWidget *w, const char *name)
{
    // Only properties declared in the class or its bases are searched; dynamic ones set by
    // setProperty are not in the meta object.
    const QMetaObject *mo = w->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (qstricmp(mo->property(i).name(), name) == 0)
            return mo->property(i);
    return {};
}

QWidget *control(QWidget &form, const QString &name)
{
    return kindNamens(&form, name);
}

// The focus policy the control was designed with, kept the first time the
// tab stop is changed, so that a later "1" gives it back.
constexpr const char *kEntworfenerFokus = "vz_entworfenerFokus";

// Works from the stored design policy, not the current one, so repeated calls do not add up. A
// StrongFocus control (tab, click) becomes ClickFocus when the tab stop is off and StrongFocus
// again when it is on. One designed without tab focus gets StrongFocus when switched on.
void tabstopSetzen(QWidget *w, bool tabstop)
{
    QVariant entworfen = w->property(kEntworfenerFokus);
    if (!entworfen.isValid()) {
        entworfen = int(w->focusPolicy());
        w->setProperty(kEntworfenerFokus, entworfen);
    }
    const auto politik = Qt::FocusPolicy(entworfen.toInt());
    if (politik == Qt::NoFocus)
        return; // a label or frame has no tab stop
    w->setFocusPolicy(tabstop ? (politik & Qt::TabFocus ? politik : Qt::StrongFocus)
                              : Qt::FocusPolicy(politik & ~Qt::TabFocus));
}

void captionSetzen(QWidget *w, const QString &caption)
{
    // A caption property gets the text unchanged; only the plain Qt widgets below need the access
    // key converted by zugriffstaste.
    if (const QMetaProperty p = eigenschaft(w, "caption"); p.isValid() && p.isWritable()) {
        p.write(w, caption);
        return;
    }
    if (auto *k = qobject_cast<QAbstractButton *>(w))
        k->setText(zugriffstaste(caption));
    else if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(zugriffstaste(caption));
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(zugriffstaste(caption));
}

void defaultSetzen(QWidget *w, const QString &wert)
{
    // The key has to be set before Refresh, which shows the record belonging to it.
    if (auto *s = qobject_cast<suchenfeld *>(w)) {
        s->setSchluessel(wert);
        s->Refresh();
        return;
    }
    if (const QMetaProperty p = eigenschaft(w, "Value"); p.isValid() && p.isWritable())
        p.write(w, wert);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(wert);
}

void anwenden(QWidget *w, const MastZeile &z, bool mitDefault, bool mitPflicht)
{
    w->setEnabled(z.enabled);
    w->setVisible(z.visible);
    tabstopSetzen(w, z.tabstop);
    if (const QMetaProperty p = eigenschaft(w, "pflichtfeld"); mitPflicht && p.isValid() && p.isWritable())
        p.write(w, z.pflicht);
    // Each axis counts on its own: x 120 and y 0 move a control at (10, 30) to (120, 30). Width
    // and height below follow the same rule.
    if (z.x != 0 || z.y != 0)
        w->move(z.x != 0 ? z.x : w->x(), z.y != 0 ? z.y : w->y());
    if (!z.caption.isEmpty())
        captionSetzen(w, z.caption);
    if (!z.tooltip.isEmpty())
        w->setToolTip(z.tooltip);
    if (z.breite != 0 || z.hoehe != 0)
        w->resize(z.breite != 0 ? z.breite : w->width(), z.hoehe != 0 ? z.hoehe : w->height());
    // Unlike caption and tool tip, an empty default is applied too, which clears a line edit.
    if (mitDefault)
        defaultSetzen(w, z.defaultwert);
}

} // namespace

MaskeAngewandt maskeAnwenden(QWidget &form, const QString &mini, const MaskenOptionen &optionen)
{
    const MastMaske maske = glMastLesen(mini, optionen.memobreite);
    MaskeAngewandt ergebnis;
    ergebnis.fehlerhaft = int(maske.fehler.size());
    if (!maske.fehler.isEmpty())
        glFehler(glMastFehlerText(optionen.mastNr, optionen.maskNr, maske.fehler));

    // Lines run in memo order, so if an object name occurs twice the later line overrides the
    // earlier one, and both are counted.
    for (const MastZeile &z : maske.steuerzeilen) {
        QWidget *w = control(form, z.objektname);
        if (!w) {
            ergebnis.unbekannt.append(z.objektname);
            continue;
        }
        const bool mitDefault = optionen.defaultNamen.contains(z.objektname, Qt::CaseInsensitive);
        anwenden(w, z, mitDefault, optionen.pflichtAnwenden);
        ++ergebnis.angewandt;
    }

    // A size of 0 (a line the editing form wrote with one field left 0)
    // would leave the form without room; it keeps the designed size.
    if (optionen.formgroesse) {
        // A missing width is treated like 0. Each side is set with the other's current value: a
        // form of 800 by 600 with width 1000 and height 0 becomes 1000 by 600.
        if (maske.formbreite.value_or(0) > 0)
            form.resize(*maske.formbreite, form.height());
        if (maske.formhoehe.value_or(0) > 0)
            form.resize(form.width(), *maske.formhoehe);
    }
    return ergebnis;
}

} // namespace vz::kl
