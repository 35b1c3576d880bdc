#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class cmdsuchen;
class geteingabefeld;
class gettext10;

namespace vz::kl {

// A lookup field as the forms of the user administration place it: the
// visible text box (what the user types, after a hit the entity's caption),
// the hidden key box (the chosen key, or blanks of the key width when none is
// chosen) and the search button. The hosting form supplies the search itself
// (`klicken`), called with the lookup's mode:
//   1 Enter in the text box (also the button while no key is stored),
//   2 Ctrl+Enter,
//   3 a left click on the button while a key is stored,
//   4 a right click on the button.
// Tab and Shift+Tab leave the box without a lookup. Emptying the text by hand
// empties the key at once.
class Nachschlagefeld : public QWidget {
    Q_OBJECT

public:
    // `schluesselBreite`: the number of leading characters of the visible
    // text that form a key (10 for persons and stores).
    explicit Nachschlagefeld(int schluesselBreite, QWidget *parent = nullptr);

    geteingabefeld *getText = nullptr;
    gettext10 *getKey = nullptr;
    cmdsuchen *butSuchen = nullptr;

    int schluesselBreite() const { return m_breite; }

    // The search of the hosting form; answers whether something was found.
    std::function<bool(int modus)> klicken;
    // Runs the search with a mode (as the keys and the button do).
    bool suchen(int modus);

    // The visible text and the text it held when it last took the focus (or
    // when code last set it): the unchanged test of mode 1.
    QString text() const;
    QString textBeimEintritt() const;
    // True in mode 1 when the first key-width characters of the text are not
    // empty and equal those of the text on entry.
    bool unveraendert() const;

    // The stored key as held (padded with blanks to the key width).
    QString schluessel() const;
    // A hit: the caption and the key shown.
    void setTreffer(const QString &caption, const QString &schluessel);
    // Nothing chosen: empty text, key of blanks.
    void leeren();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_breite;
};

// The wording of the lookup field's caption for a person and for a store:
// the key as stored (its full width), a blank, then the names.
QString personenCaption(const QString &pers_nr, const QString &name1, const QString &name2);
QString lagerCaption(const QString &lage_nr, const QString &bez);

} // namespace vz::kl
