#pragma once

#include "platform/uiwidgets/widgetformrunner.h"

class QPushButton;

// Form syoption (caption "Optionen"), opened by the first install after the
// path settings: the installation's options are set in the system program's
// options form, which comes later; here the form tells so and closes with
// "Weiter".
class syoption : public vz::ui::DialogForm {
    Q_OBJECT

public:
    explicit syoption(QWidget *parent = nullptr);

    QPushButton *butWeiter = nullptr;
};
