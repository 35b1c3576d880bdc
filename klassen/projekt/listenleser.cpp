/*
 * Chooses the database session a control works with and runs its list queries there. A list read
 * before the form has its own session comes from the current one, and an event filter on the
 * control then repeats the read at the first show.
 */
#include "klassen/projekt/listenleser.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "platform/db/session.h"
#include "programs/glutil/gltable.h"

#include <QEvent>

namespace vz::kl {

namespace {

// Waits for the control's first show and reads its list again there.
class Nachleser : public QObject {
public:
    Nachleser(QWidget *control, std::function<void()> lesen) : QObject(control), m_lesen(std::move(lesen))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter comes off at the first show even if the form still has no session, so there
        // is at most one repeat. deleteLater is used because the object is still running its own
        // handler.
        if (event->type() == QEvent::Show && watched == parent()) {
            auto *control = static_cast<QWidget *>(parent());
            control->removeEventFilter(this);
            if (lesesitzung(control).eigene)
                m_lesen();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_lesen;
};

} // namespace

Lesesitzung lesesitzung(QWidget *control)
{
    if (glFormDaten *daten = formDatenVon(control))
        if (auto eigene = daten->datensitzung())
            return {eigene, true};
    return {vz::db::currentSession(), false};
}

std::shared_ptr<vz::db::Session> cursorsitzung(QWidget *control)
{
    if (glFormDaten *daten = formDatenVon(control))
        return daten->datensitzung();
    return vz::db::currentSession();
}

void listeLesenUndNachlesen(QWidget *control, std::function<void()> lesen)
{
    const bool eigene = lesesitzung(control).eigene;
    // The call must come before the move below, which empties the function. The helper is a child
    // of the control and is destroyed with it.
    lesen();
    if (!eigene)
        new Nachleser(control, std::move(lesen));
}

// An empty optional means no session or a refused query; a query that finds nothing gives an empty
// list, so callers can tell the two apart.
std::optional<QList<QList<QVariant>>> zeilenLesen(const std::shared_ptr<vz::db::Session> &sitzung,
                                                  const vz::db::Query &abfrage)
{
    if (!sitzung)
        return std::nullopt;
    auto r = sitzung->query(abfrage);
    if (!r) {
        glDatenfehler(r.error());
        return std::nullopt;
    }
    return r->rows;
}

} // namespace vz::kl
