#pragma once

// What a form shows on the screen, as the layout tests look at it: the
// controls shown, whether one shows its text whole, which of them overlap.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <string>

namespace vz::test {

// The form's own controls that are shown (not the controls inside them).
inline QList<QWidget *> gezeigteSteuerelemente(const QWidget &form)
{
    QList<QWidget *> out;
    for (QObject *o : form.children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && w->isVisibleTo(&form))
            out << w;
    return out;
}

// Whether a label, a field or a button shows its whole text in its present
// font and size (a field its text as displayed, inside its frame and the two
// pixels a line edit keeps on either side).
inline bool zeigtTextGanz(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text().isEmpty()
            || QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->contentsRect().width() - 2 * l->margin();
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.rect = e->rect();
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QRect innen =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
        return QFontMetrics(e->font()).horizontalAdvance(e->displayText()) <= innen.width() - 4;
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text().isEmpty() || b->sizeHint().width() <= b->width();
    return true;
}

// "a over b" for every two of the controls whose rectangles overlap.
inline QList<std::string> ueberlappungen(const QList<QWidget *> &steuerelemente)
{
    const auto name = [](const QWidget *w) {
        const QString text = w->property("text").toString();
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
            + (text.isEmpty() ? QString() : QLatin1String(" \"") + text + QLatin1Char('"'));
    };
    QList<std::string> out;
    for (qsizetype i = 0; i < steuerelemente.size(); ++i)
        for (qsizetype j = i + 1; j < steuerelemente.size(); ++j)
            if (steuerelemente[i]->geometry().intersects(steuerelemente[j]->geometry()))
                out << (name(steuerelemente[i]) + QLatin1String(" over ") + name(steuerelemente[j])).toStdString();
    return out;
}

} // namespace vz::test
