#pragma once

#include "programs/buchutil/satzregeln.h"

// The installation programs of a staff booking run on a draft: the booking
// form's person part and the quick entry stage a person's day through
// personStagen with these hooks.
namespace vz::buch {

class Buchungsentwurf;

// The hooks of a staff booking on the draft: the person's rows of the day go
// into the staging cursor, the installation program (settings
// `case_vorsummen`, `CASE_Vepers_VorSaldo`) works on it by alias, and what the
// cursor then holds comes back. A setting left empty runs nothing.
class Entwurfshooks : public Personenhooks {
public:
    explicit Entwurfshooks(Buchungsentwurf &entwurf) : m_entwurf(entwurf) {}

    // Whether a hook is configured, so that the person's day must stand in
    // the staging cursor (personentageFuellen without `ohneAnzeige`).
    static bool tauschtTage();

    void vorSummen(Zeitwertliste &werte, const Personeneingabe &e) override;
    void vorSaldo(Zeitwertliste &werte, const Personeneingabe &e) override;

private:
    template <typename F>
    void tauschen(const QString &einstellung, Zeitwertliste &werte, const Personeneingabe &e, F programm);

    Buchungsentwurf &m_entwurf;
};

} // namespace vz::buch
