#pragma once

#include "forms/berichte/berichtsformen.h"
#include "klassen/glforms/frmbasisform.h"

// The parameter form of the report "ARPO 110" (objects of an order), entered
// as `awauftobje` among the report forms: it takes the selection from setting
// `toRepoSeek` (and clears it), the order number, or with setting `lv` "O"
// the object number, and shows the objects' rows of the service catalogue
// (`karb` of kind "V") with the catalogue entry's layout (default
// `std_auftobje`) in the preview, without showing itself.
class awauftobje : public frmbasisform {
    Q_OBJECT
public:
    explicit awauftobje(const Berichtsformaufruf &aufruf, QWidget *parent = nullptr);
    ~awauftobje() override;

    // Prints and answers false, so that the form itself never shows.
    bool Init() override;
    // Whether the last Init put a report into the preview.
    bool gedruckt() const { return m_gedruckt; }

private:
    QString m_layout;
    bool m_gedruckt = false;
};
