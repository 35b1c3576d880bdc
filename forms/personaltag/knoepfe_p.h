#pragma once

// The buttons of the staff day book's forms: a named button with its caption
// and action, and the framework's pair "Weiter"/"Abbrechen".

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace vz::pt::form {

inline cmdbutton *knopf(QWidget *form, const char *name, const QString &text, std::function<void()> tun)
{
    auto *b = new cmdbutton(form);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(text);
    b->setClick([tun = std::move(tun)](bool) { tun(); });
    return b;
}

// The pair, its buttons handed back; the group to place.
inline butweiterabbrechen *weiterAbbrechen(QWidget *form, cmdbutton *&weiter, cmdbutton *&abbrechen,
                                           std::function<void()> beiWeiter, std::function<void()> beiAbbrechen)
{
    auto *gruppe = new butweiterabbrechen(form);
    gruppe->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    weiter = gruppe->Command1;
    abbrechen = gruppe->Command2;
    weiter->setClick([w = std::move(beiWeiter)](bool) { w(); });
    abbrechen->setClick([a = std::move(beiAbbrechen)](bool) { a(); });
    return gruppe;
}

} // namespace vz::pt::form
