#pragma once

// How the day book's procedures end a step that the data layer refused: the
// refusal's text is thrown and caught where the step's transaction level is
// rolled back.

#include "platform/db/result.h"

#include <QString>

#include <utility>

namespace vz::pt::intern {

class Abbruch {
public:
    QString text;
};

inline void pruefen(const vz::db::Status &st)
{
    if (!st)
        throw Abbruch{st.error().text};
}

template <class T>
T pruefen(vz::db::Result<T> r)
{
    if (!r)
        throw Abbruch{r.error().text};
    return std::move(r).value();
}

} // namespace vz::pt::intern
