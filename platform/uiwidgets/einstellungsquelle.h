#pragma once

#include <QString>

#include <functional>

namespace vz::ui {

// The settings of the running program as the widgets read them: the settings
// of the application object. The desktop programs install a source that reads
// the program's settings object (ProjektUmgebung().text), so that the widgets
// follow the ini file and the user's memo; tests install a source of their
// own. Without a source there is no application object: the widgets keep their
// own look.
using Einstellungsquelle = std::function<QString(const QString &name)>;

// Installs `quelle`; an empty function removes the source.
void setEinstellungsquelle(Einstellungsquelle quelle);
bool hatEinstellungsquelle();
// The setting's text from the source; "" without a source.
QString einstellung(const QString &name);

// Installs a source for the lifetime of the object and restores the previous
// one after (for tests and for programs that switch settings objects).
class EinstellungsquelleSetzen {
public:
    explicit EinstellungsquelleSetzen(Einstellungsquelle quelle);
    ~EinstellungsquelleSetzen();
    EinstellungsquelleSetzen(const EinstellungsquelleSetzen &) = delete;
    EinstellungsquelleSetzen &operator=(const EinstellungsquelleSetzen &) = delete;

private:
    Einstellungsquelle m_vorher;
};

} // namespace vz::ui
