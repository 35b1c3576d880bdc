#pragma once

#include "klassen/glgetlab/labels.h"

// The caption labels of the installation's own words: each shows, from its
// creation on, the text of its setting (labEhst, labAhst, labUhst, labAbam,
// labKund, labObje, labKost), so that an installation can rename the concept.

namespace vz::kl {

// The installation's word of a setting (`labUhst`, `labKost`, ...), trimmed;
// `standard` where the setting is empty.
QString installationsWort(const char *einstellung, const char *standard);

// A caption label whose caption is the text of a setting.
class Einstellungslabel : public labfuehrungstext {
    Q_OBJECT
public:
    Einstellungslabel(const QString &standard, const QString &einstellung, QWidget *parent);
};

} // namespace vz::kl

class labehst : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit labehst(QWidget *parent = nullptr);
};
class labahst : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit labahst(QWidget *parent = nullptr);
};
class labuhst : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit labuhst(QWidget *parent = nullptr);
};
class lababam : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit lababam(QWidget *parent = nullptr);
};
class labkund : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit labkund(QWidget *parent = nullptr);
};
class labobje : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit labobje(QWidget *parent = nullptr);
};
class labkost : public vz::kl::Einstellungslabel {
    Q_OBJECT
public:
    explicit labkost(QWidget *parent = nullptr);
};
