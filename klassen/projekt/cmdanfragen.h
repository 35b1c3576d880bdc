#pragma once

#include "klassen/glbutton/cmdbutton.h"

#include <QString>
#include <QWidget>

#include <functional>

// The request button: "Anfragen \<übernehmen". Its Click opens the request
// selection (toauanaw) with the own form and a status (2, the released
// requests, unless given) and keeps what that returns in cReturn: the chosen
// request's number, or "" when nothing was chosen. The forms that place it
// mostly give it a caption and a Click of their own and use it as a plain
// captioned button with a cReturn slot.
class cmdanfragen : public cmdbutton {
    Q_OBJECT
    Q_PROPERTY(QString cReturn MEMBER cReturn)

public:
    explicit cmdanfragen(QWidget *parent = nullptr);

    QString cReturn;

    // The class's Click with a status number.
    Q_INVOKABLE void Anfragen(int status = 2);
};

namespace vz::kl {

// The request selection as cmdanfragen opens it: called with the calling
// form and the status, it answers the chosen request's number ("" when
// cancelled or when it did not open). The requests subsystem installs its
// form here; without one the selection answers "" and shows nothing.
using AnfrageAuswahl = std::function<QString(QWidget *form, int status)>;
void setAnfrageAuswahl(AnfrageAuswahl auswahl);

} // namespace vz::kl
