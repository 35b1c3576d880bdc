#pragma once

// The dialogs beside the order cards, entered in the table of forms under
// their names: the catalogue choice `synake` (also installed as the
// order-number procedure's catalogue choice, bhSetKatalogAuswahl, with the
// years and catalogues as its two arguments), the numbers per budget post
// `synakeMolvaren` (kind, budget post), the objects of an order `veauftobje`,
// the extra posting fields `stdauftzusf` (order number), the order-number pool
// `stanum` and the service list `veleve` (order number, object number); and
// the report form `awauftobje` of "ARPO 110" among the report forms.
void auftragDialogeAnmelden();
// Removes them again (and the catalogue choice).
void auftragDialogeAbmelden();
