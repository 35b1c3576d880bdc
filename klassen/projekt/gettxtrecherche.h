#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class gettext100;
class QLabel;

namespace vz::db {
class Cursor;
}

namespace vz::kl {

class filterpanel;

// The free-text search beside a filter panel: the box `getRecherche` narrows
// the panel's cursor (`cursorname`) to the rows in which some field holds the
// typed text T (trimmed, upper case):
//   - a field named like a key (..._NR, _NR1, _NR2) other than `keyspalte`
//     matches through the description of its key followed by the key
//     (bhBezErmitteln with the part of the name before "_" as the table);
//     a key whose description cannot be built does not match;
//   - texts and memos contain T; numbers written as whole numbers contain T;
//   - dates: T of 2 or 3 characters is the day; of 4 or 5 with a point, day
//     and month; of 10, the whole date dd.mm.yyyy; logical fields never match.
// A search first rebuilds the cursor through the panel (`suchenklasse`, a
// member of the same form) without a list refill, removes the rows that do not
// match in place and then runs the form's refill (`methodelistboxfuellen`).
// Typing searches (typ 1) on Enter, when the text is emptied or when it is
// longer than `minkeylength`.
class gettxtrecherche : public QWidget {
    Q_OBJECT

public:
    explicit gettxtrecherche(QWidget *parent = nullptr);

    gettext100 *getRecherche = nullptr;
    QLabel *lupe = nullptr;

    QString cursorname;
    QString suchenklasse;
    // "ListboxFuellen", "ListboxFuellen('A')", "MaskeFuellen('A')", ...
    QString methodelistboxfuellen;
    QString keyspalte;
    int typ = 1;
    int minkeylength = 0;
    bool lastkeyenter = false;
    // With two or more names only these fields are searched.
    QStringList mcnurfelder;

    // Replaces the description of keys (tests; empty: bhBezErmitteln). The
    // descriptions found are kept for the length of one search.
    static void setBeschreibung(std::function<QString(const QString &tabelle, const QString &schluessel)> beschreibung);

    // Narrows the cursor and (unless `keinFuellen`) refills the list; false
    // when the text is empty (after the unfiltered rebuild) or the cursor is
    // not open.
    bool returncursor(bool keinFuellen = false);
    // Whether the cursor's current row matches (true for an empty text);
    // false when the cursor is not open. Leaves the cursor selected.
    bool returnvalue(bool keinFuellen = false);
    // The typing rule.
    void InteractiveChange(bool keinFuellen = false);

    // The search text T.
    QString suchtext() const;
    // The panel the search works with; nullptr when the form has none.
    filterpanel *panel() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fuellen();
};

// The search's row test on a whole cursor: removes in place every row in which
// no field matches `t` (trimmed, upper case); false when a removal failed.
bool rechercheReduzieren(vz::db::Cursor &c, const QString &t, const QString &keyspalte,
                         const QStringList &nurFelder = {});

} // namespace vz::kl
