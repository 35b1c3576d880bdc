#pragma once

#include <QWidget>

class cmdbutton;
class getcombobox;

// The filter bar of the user list: the choice `getcboOrgform` with the single
// entry "Alle" and the button "Suchen". CursorFuellen selects every row of
// `gluser` into the writable working cursor `curUser` of the form's session,
// in the table's stored order, and then calls the form's `listboxfuellen`.
// The user administration keeps the bar hidden and disabled.
class suchenuser : public QWidget {
    Q_OBJECT

public:
    explicit suchenuser(QWidget *parent = nullptr);

    getcombobox *getcboOrgform = nullptr;
    cmdbutton *butSuchen = nullptr;

    // False, after the refusal was reported, when the cursor cannot be made.
    bool CursorFuellen();
};
